// The .kon input file: an INI file in code page 1250 with the section "Ulaz" and one key per
// input, holding the field texts exactly as typed (a decimal comma stays a comma), the concrete
// class index ("Beton", -1 = none) and the HEd option ("HMin", "1" or "0"). A new file holds
// the 21 field keys in registry order, then Beton and HMin, each line ending in CR LF.
//
// Encoding: editors also save such files as UTF-8. A file that begins with the UTF-8 byte-order
// mark, or whose bytes are valid UTF-8 with at least one multi-byte character, is read as UTF-8
// (text in code page 1250 with Croatian letters is practically never valid UTF-8); anything
// else is code page 1250. Saving keeps the encoding of the file saved into.
//
// Reading: lines end in CR LF, LF or a lone CR. A file with a UTF-16 byte-order mark or a NUL
// byte is not a text file, a file without the section [Ulaz] is not an input file, and one whose
// [Ulaz] names no input at all is not one either (it would design the default corbel as if it
// had been read); all three are refused. Every key has the current
// state of its input as default, so a missing key (or, for the window, a missing file) leaves
// that input as it was. When a key is repeated, its first line counts. Beton is an integer,
// 0..6 selects a class and anything else selects none; HMin is an integer, any value other than
// 0 checks the box; a Beton or HMin value that is not an integer counts as missing. Keys of the
// section that are no input are reported as unknown and stay in the file on saving. A key of
// another section ("Projekt" or "IfcStup" in [Ulaz], "FEd" in [Projekt], "Slucaj2" outside
// [Opterecenja]) is not read where it stands: it is reported with the section it belongs to,
// and a file whose [Ulaz] holds only such keys is refused with them named. Only the
// first section [Ulaz] is read: a repeated one, every other section with keys and keys before
// the first section are reported as not read (and stay in the file on saving too).
//
// The project's texts (project_data.h) live in a section [Projekt] of their own, after [Ulaz];
// a file without it reads as before, and saving writes it only when there is project data or
// the file has it. The load cases live in a section [Opterecenja] (kon_cases.h).
//
// Saving into an existing file replaces the keys that are there in place, adds the missing ones
// at the end of the section "Ulaz" (or the section at the end of the file) and keeps every other
// line. The whole file is written at once through a temporary file, so a failed save changes
// nothing.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "input/fields.h"
#include "input/ini_text.h"

namespace tramvel {

inline constexpr std::string_view KonSection = "Ulaz";
// A .kon file is a few hundred bytes; anything above this is not one.
inline constexpr std::size_t MaxKonFileSize = 1024 * 1024;

enum class TKonEncoding { Cp1250, Utf8, Utf8WithBom };

// The encoding of a file's bytes, by the rule above.
TKonEncoding DetectKonEncoding(std::string_view bytes);

// What reading a file found besides the field values.
struct TKonInfo {
    TKonEncoding Encoding = TKonEncoding::Cp1250;
    // Keys of [Ulaz] that are no input, in file order, then those of [Projekt] that are no
    // project data, as "Projekt/" + key, then those of [Opterecenja] that name no case.
    std::vector<std::string> UnknownKeys;
    std::size_t InputKeys = 0; // lines of [Ulaz] that name an input
    // Keys written more than once in a section that is read (only the first counts), as
    // "Section/key" for every section ("Ulaz/FEd", "Opterecenja/Slucaj2").
    std::vector<std::string> RepeatedKeys;
    // Keys of [Opterecenja] for a case beyond the limit ("Slucaj21"): the file is refused.
    std::vector<std::string> CaseKeysBeyondLimit;
    // The sections whose keys are not read, in file order (names as UTF-8).
    std::vector<TIniText::TSectionSummary> UnreadSections;
};

// One warning for each unknown key, each repeated key, then each section that is not read, in
// Croatian, with
// the text taken from the file as it is (the caller shows it through EscapeControls); each ends
// with a full stop.
std::vector<std::string> KonWarnings(const TKonInfo& info);
// Only those of the sections.
std::vector<std::string> UnreadSectionWarnings(const TKonInfo& info);

// Pure parts. `bytes` is the file's content. Applies what the section [Ulaz] holds.
TKonInfo ApplyKonContent(std::string_view bytes, TFieldTexts& fields);
// The new content of a file that held `existing` (empty for a new file, which gets
// `newFileEncoding`). On failure (a field text that the encoding cannot hold, or that holds a
// line break) returns the message and leaves `content` unchanged.
std::optional<std::string> BuildKonContent(const TFieldTexts& fields, std::string_view existing,
                                           std::string& content,
                                           TKonEncoding newFileEncoding = TKonEncoding::Cp1250);

enum class TMissingKon {
    IsError,    // the command line: "Datoteka ne postoji: " + path
    KeepFields, // the window: every read returns its default, no input changes
};

// Loads a .kon file into `fields`. Returns a Croatian message, with `fields` unchanged, when the
// file cannot be read, is larger than MaxKonFileSize, is not a text file, has no section [Ulaz]
// or no input in it, or is missing and `missing` is IsError. `info`, when given, receives the encoding and
// the unknown keys.
std::optional<std::string> LoadKonFile(const std::string& path, TFieldTexts& fields,
                                       TMissingKon missing = TMissingKon::IsError, TKonInfo* info = nullptr);

// Saves `fields` into the file at `path`, merging into an existing file (in its encoding; a new
// file gets `newFileEncoding`). Returns a Croatian message, with the file untouched, when a text
// cannot be written, the existing file cannot be read or is not a text file, or the file cannot
// be written ("Datoteka se ne može zapisati (REASON): " + path).
std::optional<std::string> SaveKonFile(const std::string& path, const TFieldTexts& fields,
                                       TKonEncoding newFileEncoding = TKonEncoding::Cp1250);

// The messages of a file that is not a text file, and of one without the section [Ulaz].
std::string NotTextFileMessage(const std::string& path);
std::string NotKonFileMessage(const std::string& path);
// The message of a file whose section [Ulaz] names no input.
std::string NoInputKeyMessage(const std::string& path);

} // namespace tramvel
