/*
 * Runs a batch from the command line: chooses the writers, loads the sheet, has each row designed
 * while showing progress, and reports the outcome. Progress and messages go to the error stream
 * and the line of totals to the output stream, so the totals can be captured alone. RunBatchCli
 * does not repeat the tests of CheckBatchOptions, which must come before it. The exit status is
 * that of the interrupt if there was one, else that of the batch, unless usage, the sheet or the
 * output stream fails first.
 */
#include "cli/cli_batch.h"

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <iostream>

#include "base/markup.h"
#include "base/number_text.h"
#include "base/utf8.h"
#include "cli/cli_outputs.h"
#include "cli/cli_run.h"
#include "cli/interrupt.h"
#include "engine/konzola.h"
#include "ifc/ifc_model.h"
#include "report/design_json.h"
#include "report/report_view.h"

namespace tramvel {

namespace {

TFileError WriteJsonFile(const TKonzola& k, const std::string& path) {
    return WriteFileAtomically(path, DesignToJson(k).dump(1) + "\n");
}

TFileError WriteReportFile(const TKonzola& k, const std::string& path) {
    std::string text;
    for (const std::string& line : ReportTextLines(k.Report)) text += line + "\n";
    return WriteFileAtomically(path, text);
}

std::string_view VerdictWord(const TBatchRowResult& r) {
    switch (r.Verdict) {
    case TBatchVerdict::Satisfies:
        return "ZADOVOLJAVA";
    case TBatchVerdict::Fails:
        return "NE ZADOVOLJAVA";
    case TBatchVerdict::Interrupted:
        return "PREKINUTO";
    case TBatchVerdict::Error:
        break;
    }
    return "GREŠKA";
}

// "K3: GREŠKA - Neispravan broj u polju: ..." or "K1: ZADOVOLJAVA (99,1 %)", the label from the
// sheet shown safely.
std::string RowLine(const TBatchRowResult& r) {
    std::string s = EscapeControls(r.Naziv) + ": " + std::string(VerdictWord(r));
    // An error row has no utilisation to show, only its message. A row that was designed but not
    // written shows both.
    if (r.Verdict == TBatchVerdict::Error) return s + " - " + EscapeControls(r.Message);
    s += " (" + (r.NoCapacity.empty() ? FmtFixed(1, r.MaxUtil * 100) + " %" : r.NoCapacity) + ")";
    return r.WriteFailed ? s + " - " + EscapeControls(r.Message) : s;
}

// Progress as a bar redrawn in place on a terminal, and as one line per row elsewhere (a log).
class TProgress {
public:
    TProgress(std::ostream& err, bool terminal) : err_(err), terminal_(terminal) {}

    void Row(std::size_t done, std::size_t total, const TBatchRowResult& r) {
        if (total < ProgressMinRows) return;
        if (!terminal_) {
            err_ << done << "/" << total << " " << RowLine(r) << "\n";
            return;
        }
        constexpr std::size_t width = 30;
        // Integer division rounds down: 7 of 100 rows fill 2 of the 30 places. The bar is redrawn
        // only when this number changes, which spares the terminal in a long batch; the last row
        // is let through so that the closing line end is written.
        const std::size_t filled = done * width / total;
        if (filled == drawn_ && done != total) return;
        drawn_ = filled;
        err_ << "\r[" << std::string(filled, '#') << std::string(width - filled, '-') << "] " << done << "/"
             << total << (done == total ? "\n" : "") << std::flush;
    }
    // Tells the caller that Row has already written a line for each row, so that failed rows are
    // not listed a second time.
    bool ShowsRows(std::size_t total) const { return !terminal_ && total >= ProgressMinRows; }
    // Ends a bar that stopped short (an interrupted batch), so that the next line starts clean.
    void End(std::size_t done, std::size_t total) {
        // No line end is due if the bar was never drawn or if the last row has already ended it.
        if (terminal_ && total >= ProgressMinRows && done != total && drawn_ != static_cast<std::size_t>(-1))
            err_ << "\n";
    }

private:
    std::ostream& err_;
    bool terminal_;
    // A value no bar can have: it lets the first bar be drawn even with nothing filled, and tells
    // End whether there is a bar to close.
    std::size_t drawn_ = static_cast<std::size_t>(-1);
};

} // namespace

std::optional<std::string> CheckBatchOptions(const TCliOptions& o) {
    // Without a sheet there is no batch, and the only thing to refuse is an output folder that
    // would have no effect.
    if (o.BatchSheet.empty()) {
        if (!o.OutFolder.empty()) return "Opcija --out vrijedi samo uz --batch.";
        return std::nullopt;
    }
    // An output the batch does not write is named first: its file name, which the batch does not
    // take, would otherwise be reported as an input file.
    for (const std::string& name : o.BatchOutputs)
        if (name != "json" && name != "report" && !IsBatchFileOutput(name))
            return "Opcija --" + name +
                   " ne ide uz --batch (skupni proračun piše samo --json, --report, --ifc, "
                   "--dxf, --docx i --pdf).";
    if (o.ReportLines) return "Opcija --report-lines ne ide uz --batch.";
    if (o.OutFolder.empty()) return "Uz --batch treba i --out MAPA.";
    if (!o.Sets.empty()) return "Opcija --set ne ide uz --batch; ulazni podaci su u tablici.";
    if (!o.Cases.empty())
        return "Opcija --case ne ide uz --batch; slučajevi opterećenja su u stupcima FEd2, HEd2, Naziv2, ...";
    if (!o.InputFile.empty()) return "Uz --batch nema ulazne datoteke: " + o.InputFile;
    const std::string summary = (std::filesystem::path(o.OutFolder) / SummaryFileName).string();
    // The summary goes into the output folder under a fixed name; if the sheet is that very file,
    // the summary would replace the user's input.
    if (SameFile(o.BatchSheet, summary)) return std::string(SummaryOverSheetMessage) + summary;
    return std::nullopt;
}

// The order of the writers is fixed: JSON, report, then the order of the CliOutputs table. The
// order on the command line does not matter, and an output named twice gives one writer.
std::optional<std::vector<TBatchWriter>> BatchWriters(const std::vector<std::string>& outputs,
                                                      std::string& error) {
    auto chosen = [&](std::string_view name) {
        return std::find(outputs.begin(), outputs.end(), name) != outputs.end();
    };
    std::vector<TBatchWriter> writers;
    if (chosen("json")) writers.push_back({"json", WriteJsonFile});
    if (chosen("report")) writers.push_back({"txt", WriteReportFile});
    for (const TCliOutput& row : CliOutputs()) {
        if (!chosen(row.Option)) continue;
        // An output can be listed without a function to write it; asking for one ends the choice
        // with a message instead of leaving the file out silently.
        if (!row.Write) {
            error = "Izlaz --" + std::string(row.Option) + " još nije dostupan u ovoj verziji.";
            return std::nullopt;
        }
        writers.push_back({std::string(row.Option), row.Write, row.Warnings});
    }
    return writers;
}

int RunBatchCli(const TCliOptions& o, std::ostream& out, std::ostream& err) {
    std::string error;
    // Done before the sheet is read, so that an unavailable output is reported before any work
    // starts.
    const std::optional<std::vector<TBatchWriter>> writers = BatchWriters(o.BatchOutputs, error);
    if (!writers) {
        PrintMessage(err, error);
        err << CliUsageText();
        return ExitUsage;
    }
    TSheet sheet;
    if (auto e = LoadSheet(o.BatchSheet, sheet)) {
        PrintMessage(err, *e);
        return ExitUsage;
    }
    // Numbers in the reports follow the sheet unless a separator was asked for.
    SetDecimalSeparator(o.DecimalSeparator.value_or(sheet.Decimal));

    // The bar needs a real terminal: the stream must be std::cerr itself and its descriptor a
    // terminal. Any other stream, such as a string stream or a redirected one, gets whole lines
    // without carriage returns.
    TProgress progress(err, &err == &std::cerr && ::isatty(STDERR_FILENO) == 1);
    TBatchOptions options;
    options.OutFolder = o.OutFolder;
    options.Writers = *writers;
    options.SheetPath = o.BatchSheet;
    // Kept outside the callback, because End needs to know how far the batch came when it stops
    // early.
    std::size_t done = 0;
    options.Progress = [&](std::size_t rowsDone, std::size_t total, const TBatchRowResult& r) {
        done = rowsDone;
        progress.Row(rowsDone, total, r);
    };
    // Ctrl+C or SIGTERM: the row being designed is finished, then the summary is written.
    const TInterruptGuard interrupts(TInterruptMode::FinishRow);
    options.Interrupted = [] { return InterruptSignal() != 0; };
    const TBatchResult result = RunBatch(sheet, options);
    progress.End(done, sheet.Rows.size());

    // The folder could not be made: nothing was done, and only that is said.
    if (result.Rows.empty()) {
        // ParseSheet refuses a sheet without rows, so an empty result cannot come from an empty
        // sheet.
        PrintMessage(err, result.Error);
        return static_cast<int>(result.Status);
    }
    std::size_t satisfied = 0, failed = 0, errors = 0, interrupted = 0;
    for (const TBatchRowResult& r : result.Rows) {
        if (r.Verdict == TBatchVerdict::Satisfies) ++satisfied;
        if (r.Verdict == TBatchVerdict::Fails) ++failed;
        if (r.Verdict == TBatchVerdict::Interrupted) ++interrupted;
        if (r.Verdict == TBatchVerdict::Error) ++errors;
        // A row whose files failed is counted above under its design verdict, yet listed here with
        // the errors.
        if (r.Verdict != TBatchVerdict::Error && !r.WriteFailed) continue;
        if (!progress.ShowsRows(result.Rows.size())) err << RowLine(r) << "\n";
    }
    if (!result.Error.empty()) PrintMessage(err, result.Error);
    // The rows done are all those not marked interrupted, errors included: with 20 rows and 13
    // marked, the message says 7 of 20.
    if (result.Interrupted)
        err << "Proračun je prekinut nakon " << result.Rows.size() - interrupted << " od "
            << result.Rows.size() << " konzola; ostale su u sažetku označene s PREKINUTO.\n";
    out << "Konzola: " << result.Rows.size() << ", zadovoljava: " << satisfied
        << ", ne zadovoljava: " << failed << ", greška: " << errors;
    if (result.Interrupted) out << ", prekinuto: " << interrupted;
    out << "\n";
    // Output is buffered, so a full disk or closed pipe may show only at the flush; the stream is
    // tested after it, before the exit status is chosen.
    out.flush();
    if (!out) {
        err << "Standardni izlaz se ne može zapisati.\n";
        return result.Interrupted ? InterruptExitStatus(InterruptSignal()) : ExitUsage;
    }
    // An interrupt outranks the batch's own status, so that a calling script can tell that the run
    // was stopped.
    if (result.Interrupted) return InterruptExitStatus(InterruptSignal());
    return static_cast<int>(result.Status);
}

} // namespace tramvel
