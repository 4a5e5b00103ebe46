// File names made from element labels: legal on every common file system (Linux, Windows,
// macOS), never a path, and unique within one folder even where letter case is not told apart.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

namespace tramvel {

// The longest stem in bytes: room for a suffix, an extension and the temporary name of the
// atomic writer within the 255 bytes of a file name.
inline constexpr std::size_t MaxFileStemBytes = 100;

// A file name stem from a label: every character that a file system forbids or treats specially
// (/ \ : * ? " < > | and control characters) becomes "_", invisible format characters (bidi
// controls, zero-width characters) are dropped, blanks and dots at either end are
// dropped, a name reserved on Windows (CON, NUL, COM1, ...) gets a "_" appended, the text is cut
// to MaxFileStemBytes at a character boundary, and an empty result becomes "konzola".
std::string SafeFileStem(std::string_view label);

// The name a save dialog proposes for an element label: SafeFileStem of the label, or "Konzola"
// when the label is empty, followed by the extension (with its dot, e.g. ".dxf").
std::string PresetFileName(std::string_view label, std::string_view extension);

// Hands out stems that no earlier one equals when letter case and Unicode normalisation are
// ignored (names that differ only so are one file on some file systems): the first "K1" stays
// "K1", the next ones become "K1_2", "K1_3", ... Linear in the number of labels, however many
// are equal.
class TUniqueStems {
public:
    std::string Take(std::string_view label);

private:
    std::unordered_set<std::string> used_;                    // folded to lower case
    std::unordered_map<std::string, std::size_t> nextNumber_; // folded stem -> next suffix to try
};

} // namespace tramvel
