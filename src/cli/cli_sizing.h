// tramvel-cli --predlozi: the options of the search for proposed dimensions, its table on
// standard output and its JSON object.
#pragma once

#include <cstddef>
#include <nlohmann/json.hpp>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "cli/cli_options.h"
#include "cli/sizing_options.h"
#include "sizing/sizing.h"

namespace tramvel {

enum class TOptionParse { NotOurs, Taken, Error };

// Takes args[i] when it is an option of the search, with its value (i then points at the value).
// A value that cannot be used or an option given twice is an error, with `error` set.
TOptionParse ParseSizingOption(const std::vector<std::string>& args, std::size_t& i, TSizingCliOptions& o,
                               std::string& error);

// The usage message for options of the search that do not go with the others.
std::optional<std::string> CheckSizingOptions(const TCliOptions& o);

// The lines of the usage text about the search.
std::string SizingUsageText();

// The result as text: what was searched, the table of the best, the warnings they keep; or why
// nothing passes. Numbers with the decimal separator of numbers for people.
std::vector<std::string> SizingTextLines(const TUlaz& input, const TSizingResult& r);

// The whole result as one JSON object.
nlohmann::json SizingToJson(const TUlaz& input, const TSizingResult& r);

// Searches for the input and prints the table (or the JSON); the exit status of tramvel-cli: 0
// with a proposal, 1 when the input is refused or nothing passes, 2 when the output fails.
int RunSizingCli(const TSizingCliOptions& o, bool json, const TUlaz& input, std::ostream& out,
                 std::ostream& err);

} // namespace tramvel
