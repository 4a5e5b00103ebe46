// The batch: every corbel of a sheet designed in turn, the chosen outputs written per corbel into
// one folder, and a summary table of all rows.
//
// Typical use:
//   TSheet sheet;
//   if (auto error = LoadSheet("konzole.csv", sheet)) ...
//   TBatchOptions options{.OutFolder = "rezultati", .Writers = {{"ifc", WriteIfcFile}}};
//   const TBatchResult result = RunBatch(sheet, options); // writes rezultati/sazetak.csv too
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/file_io.h"
#include "batch/sheet_reader.h"

namespace tramvel {

class TKonzola;

// One output written per designed corbel: the file extension (without the dot) and the writer.
struct TBatchWriter {
    std::string Extension;
    TFileError (*Write)(const TKonzola& konzola, const std::string& path) = nullptr;
    // The writer's warnings about what it changed of the design's texts; may be null.
    std::vector<std::string> (*Warnings)(const TKonzola& konzola) = nullptr;
};

// Interrupted: the batch was stopped (Ctrl+C) before the row's turn.
enum class TBatchVerdict { Satisfies, Fails, Error, Interrupted };

// What became of one row of the sheet: the figures of the summary.
struct TBatchRowResult {
    std::size_t Line = 0; // line of the sheet where the row starts
    std::string Naziv;
    TBatchVerdict Verdict = TBatchVerdict::Error;
    // For Error the first error, for WriteFailed the write error: in plain text as made, ending
    // with a full stop; shown through EscapeControls (the summary, the command line's row line).
    std::string Message;
    bool WriteFailed = false; // designed (the verdict stands) but an output could not be written
    double MaxUtil = 0;
    std::string NoCapacity; // a check without capacity: what the summary shows for MaxUtil; empty = none
    std::string MainBars;   // "4 × Ø16"
    std::string HorLinks;   // "5 × Ø10", "-" for none
    std::string VertLinks;  // "3 × Ø8", "-" for none
    std::int32_t BrKom = 0;
    double SteelMassOne = 0;   // kg, one corbel
    double SteelMassAll = 0;   // kg, all BrKom corbels
    double ConcreteVolume = 0; // m3, all BrKom corbels
    std::size_t WarningCount = 0;
    std::vector<std::string> Files; // names of the files written, inside the output folder
};

struct TBatchOptions {
    std::string OutFolder; // made when missing; nothing is written outside it
    std::vector<TBatchWriter> Writers;
    // The sheet's file. No output may be it: a row whose file would be the sheet (the real
    // files compared, links followed, letter case as the file system has it) gets the next
    // unique name, and a summary that would be the sheet stops the batch before it writes.
    std::string SheetPath;
    // Asked before each row; true stops the batch there. The rows not designed then stand in the
    // summary as Interrupted, and the summary is written as always.
    std::function<bool()> Interrupted;
    // Called after each row with the number of rows done so far and the total.
    std::function<void(std::size_t done, std::size_t total, const TBatchRowResult& row)> Progress;
};

// The exit statuses of tramvel-cli --batch.
enum class TBatchStatus {
    AllDesigned = 0,  // every row designed and every output written
    SomeRejected = 1, // some row could not be read or its input was rejected
    Failed = 2,       // the output folder or a file could not be written
};

struct TBatchResult {
    TBatchStatus Status = TBatchStatus::AllDesigned;
    std::vector<TBatchRowResult> Rows; // every row of the sheet, once the folder was made
    std::string Error;                 // the first file that could not be written or the folder, when Failed
    bool Interrupted = false;          // stopped by Interrupted before the last row
};

inline constexpr std::string_view SummaryFileName = "sazetak.csv";

// Reads a row's cells into the corbel's input and project (exactly as --set reads them); the
// first error, shown safely, when one does not read.
std::optional<std::string> ReadSheetRow(const TSheet& sheet, const TSheetRow& row, TKonzola& k);

// Designs one row with the field texts of its cells (read exactly as --set reads them) and
// writes outputs to outFolder/stem.<extension>, each only after a successful design.
TBatchRowResult DesignSheetRow(const TSheet& sheet, const TSheetRow& row, const std::string& stem,
                               const std::string& outFolder, const std::vector<TBatchWriter>& writers);

// The whole batch. A row that cannot be read or is rejected never stops it. Rows that would be
// one corbel (job, label, place) are refused before any is designed, and two corbels on
// opposite faces of one column get a warning in the summary (FindRowConflicts). When the folder cannot
// be made (or the summary would be the sheet) nothing is written and Rows stays empty.
TBatchResult RunBatch(const TSheet& sheet, const TBatchOptions& options);

} // namespace tramvel
