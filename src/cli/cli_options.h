// Command-line arguments of tramvel-cli.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "cli/sizing_options.h"
#include "input/load_cases.h"

namespace tramvel {

struct TCliOptions {
    std::string InputFile;                                 // empty: the default corbel
    std::vector<std::pair<std::string, std::string>> Sets; // --set KEY=TEXT, in order
    std::vector<TCaseTexts> Cases;                         // --case "naziv;FEd;HEd": cases 2, 3, ...
    std::optional<char> DecimalSeparator;                  // --decimal-separator
    bool Json = false;
    bool Report = false;
    bool ReportLines = false;
    bool Help = false;    // --help: the usage text, nothing else
    bool Version = false; // --version
    // File outputs: option name (without "--") and target path, in the order given.
    std::vector<std::pair<std::string, std::string>> Outputs;
    // --batch SHEET --out FOLDER: every corbel of a sheet; the outputs are then options without
    // a value ("json", "report", "ifc", ...), in the order given.
    std::string BatchSheet;
    std::string OutFolder;
    std::vector<std::string> BatchOutputs;
    TSizingCliOptions Sizing; // --predlozi and the options of the search
};

// Whether two paths name the same file (or would, once written).
bool SameFile(const std::string& a, const std::string& b);

// The value after the option args[i] into `out`, with i moved onto it; false, with `error` set
// ("Opciji --x nedostaje vrijednost."), when the option is the last argument.
bool TakeOptionValue(const std::vector<std::string>& args, std::size_t& i, std::string& out,
                     std::string& error);

// Parses the arguments after the program name. On a usage error returns nothing and sets
// `error` to a Croatian message. At most one of --json, --report and --report-lines (they all
// print to standard output), and no file named twice: not an output as the input file, not two
// outputs into one file, not the batch's summary over its sheet. Such a clash of files is no
// misuse of the options: `fileConflict`, when given, says so (the usage text is not shown then).
// "--" ends the options; --version goes alone.
std::optional<TCliOptions> ParseCliArgs(const std::vector<std::string>& args, std::string& error,
                                        bool* fileConflict = nullptr);

} // namespace tramvel
