// The .kon input file: an INI file in code page 1250 with the section "Ulaz" and one key per
// input, holding the field texts exactly as typed (a decimal comma stays a comma), the concrete
// class index ("Beton", -1 = none) and the HEd option ("HMin", "1" or "0"). A new file holds
// the 21 field keys in registry order, then Beton and HMin, each line ending in CR LF.
//
// Reading: every key has the current state of its input as default, so a missing key, a
// missing section or (for the window) a missing file leaves that input as it was. Beton is an
// integer, 0..6 selects a class and anything else selects none; HMin is an integer, any value
// other than 0 checks the box; a Beton or HMin value that is not an integer counts as missing.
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

#include "input/fields.h"

namespace tramvel {

inline constexpr std::string_view KonSection = "Ulaz";
// A .kon file is a few hundred bytes; anything above this is not one.
inline constexpr std::size_t MaxKonFileSize = 1024 * 1024;

// Pure parts. `cp1250` is the file's content as bytes.
void ApplyKonContent(std::string_view cp1250, TFieldTexts& fields);
// The new content of a file that held `existingCp1250` (empty for a new file). On failure (a
// field text that code page 1250 cannot hold, or that holds a line break) returns the message
// and leaves `content` unchanged.
std::optional<std::string> BuildKonContent(const TFieldTexts& fields, std::string_view existingCp1250,
                                           std::string& content);

enum class TMissingKon {
    IsError,    // the command line: "Datoteka ne postoji: " + path
    KeepFields, // the window: every read returns its default, no input changes
};

// Loads a .kon file into `fields`. Returns a Croatian message, with `fields` unchanged, when the
// file cannot be read, is larger than MaxKonFileSize, or is missing and `missing` is IsError.
std::optional<std::string> LoadKonFile(const std::string& path, TFieldTexts& fields,
                                       TMissingKon missing = TMissingKon::IsError);

// Saves `fields` into the file at `path`, merging into an existing file. Returns a Croatian
// message, with the file untouched, when a text cannot be written, the existing file cannot be
// read, or the file cannot be written ("Datoteka se ne može zapisati: " + path).
std::optional<std::string> SaveKonFile(const std::string& path, const TFieldTexts& fields);

} // namespace tramvel
