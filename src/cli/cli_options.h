// Command-line arguments of tramvel-cli.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace tramvel {

struct TCliOptions {
    std::string InputFile;                                 // empty: the default corbel
    std::vector<std::pair<std::string, std::string>> Sets; // --set KEY=TEXT, in order
    std::optional<char> DecimalSeparator;                  // --decimal-separator
    bool Json = false;
    bool Report = false;
    bool ReportLines = false;
    // File outputs: option name (without "--") and target path, in the order given.
    std::vector<std::pair<std::string, std::string>> Outputs;
};

// Parses the arguments after the program name. On a usage error returns nothing and sets
// `error` to a Croatian message.
std::optional<TCliOptions> ParseCliArgs(const std::vector<std::string>& args, std::string& error);

} // namespace tramvel
