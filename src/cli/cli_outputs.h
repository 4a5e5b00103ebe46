// The file outputs of tramvel-cli in one table: the option, the writer and the line of the
// usage text. The option parser, the usage text and the run all read this table, so a new
// output is one new row.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/file_io.h"

namespace tramvel {

class TKonzola;
struct TFieldTexts;

struct TCliOutput {
    std::string_view Option; // without the leading "--"
    // Writes the output of a successful design to path; nullptr for an output that is not
    // built yet (its option is known but refused).
    TFileError (*Write)(const TKonzola& konzola, const std::string& path);
    std::string_view Usage; // what the file holds, for the usage text
    // Writes an output of the input alone (the sketch) to path, also when the design rejects
    // the input; nullptr for the outputs of a design.
    TFileError (*WriteInput)(const TFieldTexts& fields, const std::string& path) = nullptr;
    // What writing the output changes of the design's texts, as warnings for the user (the
    // writer's own); nullptr for an output that changes nothing.
    std::vector<std::string> (*Warnings)(const TKonzola& konzola) = nullptr;

    bool Built() const { return Write != nullptr || WriteInput != nullptr; }
};

// Every file output, those not built yet included, in the order of the usage text.
std::span<const TCliOutput> CliOutputs();

// The row of an option name (without "--"), or nullptr.
const TCliOutput* FindCliOutput(std::string_view option);

// The file outputs that a batch writes per corbel (beside --json and --report).
bool IsBatchFileOutput(std::string_view option);

// The usage text: the synopsis and one line per output that exists.
std::string CliUsageText();

} // namespace tramvel
