// The further load cases as typed: a name and the two forces of each case as texts, read as
// numbers only when calculating, like the input fields. One case is written as one text,
// "naziv;FEd;HEd" (the .kon file, --case, the window's table).
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tramvel {

struct TUlaz;

struct TCaseTexts {
    std::string Naziv;
    std::string FEd;
    std::string HEd;
    bool operator==(const TCaseTexts&) const = default;
};

// "naziv;FEd;HEd": the last two pieces are the forces, everything before them the name. The name
// may itself hold a semicolon, but not before a piece that could be a force: a name whose text
// after its last ";" is blank or reads as a number ("Kocenje;600" of "Kocenje;600;200;0") would
// turn a field too many into the name and design other loads, so it is refused
// (NameEndsInAField). Returns a Croatian message for a text without two semicolons or with
// such a name, the text and the expected form shown.
std::optional<std::string> ParseCaseText(std::string_view text, TCaseTexts& out);
// Whether a case's name holds a ";" followed by nothing but blanks or a number: written as one
// text it would not read back as that name.
bool NameEndsInAField(std::string_view naziv);
// The one-text form of a case.
std::string CaseText(const TCaseTexts& c);

// Reads the cases' texts into input.Slucajevi (case 2 onward). Returns a Croatian message that
// names the case and the force when a text is not a number, a name not clean text or a name
// that ends in a field (NameEndsInAField: the window's table and the batch's columns keep the
// rule of the one-text form). A case
// whose three texts are blank is no case (an empty row of the window's table, empty cells of a
// batch row) and is left out.
std::optional<std::string> ReadCases(const std::string& naziv1, const std::vector<TCaseTexts>& cases,
                                     TUlaz& input);

} // namespace tramvel
