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

inline constexpr const char* CliUsage =
    "Upotreba: tramvel-cli [ULAZ.kon] [--set KLJUČ=TEKST]... [--decimal-separator , | .]\n"
    "                      [--json] [--report] [--report-lines]\n"
    "                      [--dxf DATOTEKA] [--ifc DATOTEKA] [--docx DATOTEKA]\n"
    "                      [--emf-model DATOTEKA] [--emf-drawing DATOTEKA]\n"
    "                      [--png-model DATOTEKA] [--png-drawing DATOTEKA] [--png-sketch DATOTEKA]\n";

// Parses the arguments after the program name. On a usage error returns nothing and sets
// `error` to a Croatian message.
std::optional<TCliOptions> ParseCliArgs(const std::vector<std::string>& args, std::string& error);

} // namespace tramvel
