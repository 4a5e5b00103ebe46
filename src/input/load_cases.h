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

// "naziv;FEd;HEd": the last two pieces are the forces, everything before them the name (which
// may itself hold a semicolon). Returns a Croatian message for a text without two semicolons.
std::optional<std::string> ParseCaseText(std::string_view text, TCaseTexts& out);
// The one-text form of a case.
std::string CaseText(const TCaseTexts& c);

// Reads the cases' texts into input.Slucajevi (case 2 onward). Returns a Croatian message that
// names the case and the force when a text is not a number or a name not clean text. A case
// whose three texts are blank is no case (an empty row of the window's table, empty cells of a
// batch row) and is left out.
std::optional<std::string> ReadCases(const std::string& naziv1, const std::vector<TCaseTexts>& cases,
                                     TUlaz& input);

} // namespace tramvel
