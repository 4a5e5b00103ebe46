// The project data of the documents (TProjekt): their keys, which name them in the .kon file's
// section [Projekt], in --set and in the columns of a batch sheet, and their captions.
//
// Typical use:
//   TFieldTexts fields;                                  // Project holds the texts as typed
//   SetFieldText(fields, "Izradio", "I. Horvat");        // through the keys of every input
//   TProjekt project;
//   if (auto err = ReadProject(fields.Project, project, DocumentTime())) ...
#pragma once

#include <array>
#include <ctime>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/project.h"

namespace tramvel {

class TIniText;

// What a project text holds: free text, a number (the position in the building), or an option
// given as an integer (0 = off).
enum class TProjectFieldKind { Text, Number, Flag };

struct TProjectFieldDef {
    std::string_view Key;        // key in [Projekt], --set and batch columns
    std::string_view Caption;    // label in the window, caption in the documents
    std::string TProjekt::*Text; // the text it holds
    TProjectFieldKind Kind = TProjectFieldKind::Text;
    std::string_view Unit = {};
    double Limit = 0; // a Number lies within -Limit..Limit
};

inline constexpr int ProjectFieldCount = 19;
// In the order of the window and of a new [Projekt] section.
extern const std::array<TProjectFieldDef, ProjectFieldCount> ProjectFields;

inline constexpr std::string_view ProjectSection = "Projekt";

// Index in ProjectFields of the key (ASCII letter case ignored), or -1.
int FindProjectField(std::string_view key);

// The date of a document as it is written: "16.12.2026." (local time).
std::string DocumentDate(std::time_t time);

// The project of the documents from the texts as typed: each refused (with the message
// "Neispravan tekst u polju: " + caption, and its key in failedKey) unless it is valid UTF-8
// without control characters; blanks at the ends dropped; an empty Datum is the day of `now`.
// The position in the building is read into Polozaj (an empty number is 0; one that does not
// read or lies beyond its limit is refused with a message naming the field) and the option
// IfcStup into IfcStup (empty keeps the column).
std::optional<std::string> ReadProject(const TProjekt& typed, TProjekt& project, std::time_t now,
                                       std::string* failedKey = nullptr);

// The section [Projekt] of a .kon file read into `project` (texts in code page 1250 unless
// utf8); a missing key leaves its text. Keys of the section that are no project data are added
// to `unknown` as "Projekt/" + key.
void ReadProjectSection(const TIniText& ini, bool utf8, TProjekt& project, std::vector<std::string>& unknown);

// The section [Projekt] written into `ini`: every key when some text is not empty or the file has
// the section already; nothing otherwise, so that a file without project data stays as it was.
// A text with a line break, or one that code page 1250 cannot hold (unless utf8), is refused
// with a message naming the field, and nothing is written.
std::optional<std::string> WriteProjectSection(TIniText& ini, bool utf8, const TProjekt& project);

} // namespace tramvel
