// Opening a .kon file as a whole input: what the command line designs and what the window shows
// after "Otvori ulaz" are read by this one function, so the two never differ.
#pragma once

#include <optional>
#include <string>

#include "input/fields.h"
#include "input/kon_file.h"

namespace tramvel {

// The input the file at `path` describes: every input, project text and load case the file
// names, and every one it lacks at its default (a new TFieldTexts), never a value from an input
// shown or read before. Returns LoadKonFile's Croatian message, with `fields` and `info`
// unchanged, when the file cannot be read or is no input file (a missing file included).
std::optional<std::string> OpenKonFile(const std::string& path, TFieldTexts& fields,
                                       TKonInfo* info = nullptr);

} // namespace tramvel
