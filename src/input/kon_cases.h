// The load cases in the .kon file: a section [Opterecenja] after [Ulaz], with the name of case 1
// ("Naziv1") and one key per further case, "Slucaj2", "Slucaj3", ..., each "naziv;FEd;HEd" as
// typed (a decimal comma stays a comma). Case 1's forces stay the fields FEd and HEd of [Ulaz],
// so a reader that knows only [Ulaz] designs case 1.
//
// Reading: the cases are the file's own. A file without the section has case 1 only, named
// "1"; the keys Slucaj2, Slucaj3, ... are read in their number's order (a missing number closes
// up); a text that is not of the form naziv;FEd;HEd is kept whole as the name with empty
// forces, so nothing typed is lost and the calculation names the case. Other keys of the section
// are reported as unknown.
//
// Writing: the section is written when there is more than one case, case 1 has a name of its
// own, or the file has it already; the keys of cases that are gone are removed.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "input/load_cases.h"

namespace tramvel {

class TIniText;

inline constexpr std::string_view CasesSection = "Opterecenja";
// The highest case key read and written: the last case the design takes (MaxLoadCases), the
// same limit as --set, a batch's columns and the window's table. A key beyond it is refused.
inline constexpr int MaxCaseKey = 20;

// Key of case i (2 and up): "Slucaj" + i.
std::string CaseKey(int i);

// Whether the key (any letter case) is one of this section: "Naziv1" or "Slucaj2" ... "Slucaj100".
bool IsCasesSectionKey(std::string_view key);

// Reads the section into the name of case 1 and the further cases (texts in code page 1250
// unless utf8). Keys that name no case are added to `unknown` as "Opterecenja/" + key, keys of a
// case beyond MaxCaseKey ("Slucaj21") to `beyondLimit` as written.
void ReadCasesSection(const TIniText& ini, bool utf8, std::string& naziv1, std::vector<TCaseTexts>& cases,
                      std::vector<std::string>& unknown, std::vector<std::string>& beyondLimit);

// Writes the section into `ini` by the rule above. A text with a line break, or one that code
// page 1250 cannot hold (unless utf8), is refused with a message naming the case.
std::optional<std::string> WriteCasesSection(TIniText& ini, bool utf8, const std::string& naziv1,
                                             const std::vector<TCaseTexts>& cases);

} // namespace tramvel
