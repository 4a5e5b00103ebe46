// tramvel-cli --batch SHEET.csv --out FOLDER: the options of a batch, the writers it chooses from
// the table of outputs, and its progress on standard error.
#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "batch/batch_run.h"
#include "cli/cli_options.h"

namespace tramvel {

// The message of a summary that would be written over the sheet, followed by the summary's path.
inline constexpr std::string_view SummaryOverSheetMessage = "Sažetak bi prebrisao tablicu: ";

// The usage message for options that do not go together with --batch (or --out without it).
std::optional<std::string> CheckBatchOptions(const TCliOptions& o);

// The per-corbel writers of the chosen outputs: JSON, the report text, then the file outputs in
// the order of the table. Returns nothing and sets `error` for an output that is not built yet.
std::optional<std::vector<TBatchWriter>> BatchWriters(const std::vector<std::string>& outputs,
                                                      std::string& error);

// A batch shows its progress from this many rows up.
inline constexpr std::size_t ProgressMinRows = 6;

// Runs the batch of the options; the exit status of tramvel-cli.
int RunBatchCli(const TCliOptions& o, std::ostream& out, std::ostream& err);

} // namespace tramvel
