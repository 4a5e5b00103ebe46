#include "cli/cli_run.h"

#include <stdexcept>

#include "base/clock.h"
#include "base/markup.h"
#include "base/utf8.h"
#include "cli/cli_batch.h"
#include "cli/cli_options.h"
#include "cli/cli_outputs.h"
#include "cli/cli_sizing.h"
#include "cli/interrupt.h"
#include "engine/konzola.h"
#include "input/fields.h"
#include "input/kon_file.h"
#include "input/kon_open.h"
#include "input/project_data.h"
#include "input/read_input.h"
#include "report/design_json.h"
#include "report/report_view.h"
#include "report/status_line.h"

namespace tramvel {

namespace {

// A message as the error box shows it: with a full stop at the end.
std::string WithFullStop(std::string s) {
    if (s.empty() || s.back() != '.') s += '.';
    return s;
}

// Whether everything printed reached standard output (a full disk, /dev/full, a closed pipe
// would otherwise pass silently); says so on standard error when not.
bool Flushed(std::ostream& out, std::ostream& err) {
    out.flush();
    if (out) return true;
    err << "Standardni izlaz se ne može zapisati.\n";
    return false;
}

} // namespace

void PrintMessage(std::ostream& err, const std::string& message) {
    err << EscapeControls(WithFullStop(message)) << "\n";
}

int RunCli(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    std::string usageError;
    bool fileConflict = false;
    const auto options = ParseCliArgs(args, usageError, &fileConflict);
    if (!options) {
        PrintMessage(err, usageError);
        if (!fileConflict) err << CliUsageText();
        return ExitUsage;
    }
    const TCliOptions& o = *options;
    if (o.Help) {
        out << CliUsageText();
        return Flushed(out, err) ? ExitOk : ExitUsage;
    }
    if (o.Version) {
        out << "tramvel-cli " << TRAMVEL_VERSION << "\n";
        return Flushed(out, err) ? ExitOk : ExitUsage;
    }
    if (!o.BatchSheet.empty()) return RunBatchCli(o, out, err);
    // Ctrl+C or SIGTERM ends a single design at once, without a temporary file left behind.
    const TInterruptGuard interrupts(TInterruptMode::ExitAtOnce);
    for (const auto& [name, path] : o.Outputs) {
        (void)path;
        if (FindCliOutput(name)->Built()) continue;
        PrintMessage(err, "Izlaz --" + name + " još nije dostupan u ovoj verziji.");
        err << CliUsageText();
        return ExitUsage;
    }
    // Documents use the Croatian decimal comma, whatever the process locale, unless asked otherwise.
    SetDecimalSeparator(o.DecimalSeparator.value_or(','));

    TFieldTexts fields;
    if (!o.InputFile.empty()) {
        TKonInfo info;
        if (auto e = OpenKonFile(o.InputFile, fields, &info)) {
            PrintMessage(err, *e);
            return ExitUsage;
        }
        // A misspelt key or a section that is not read would otherwise leave inputs at their
        // defaults without a word.
        for (const std::string& line : KonWarnings(info)) PrintMessage(err, line);
    }
    for (const auto& [key, text] : o.Sets) {
        if (auto e = SetFieldText(fields, key, text)) {
            PrintMessage(err, *e);
            return ExitUsage;
        }
    }
    // --case adds to the file's cases, after them.
    fields.Cases.insert(fields.Cases.end(), o.Cases.begin(), o.Cases.end());

    TKonzola k;
    if (auto e = ReadInput(fields, k.Input)) {
        PrintMessage(err, *e);
        return ExitUsage;
    }
    if (auto e = ReadProject(fields.Project, k.Project, DocumentTime())) {
        PrintMessage(err, *e);
        return ExitUsage;
    }
    if (o.Sizing.Propose) return RunSizingCli(o.Sizing, o.Json, k.Input, out, err);
    k.Run();

    if (o.Json) out << DesignToJson(k).dump(1) << "\n";
    // Pictures of the input come whatever the verdict: they show what was asked for, which is
    // what a user looks at when the design refuses it.
    for (const auto& [name, path] : o.Outputs) {
        const TCliOutput* output = FindCliOutput(name);
        if (!output->WriteInput) continue;
        if (const TFileError error = output->WriteInput(fields, path)) {
            PrintMessage(err, *error);
            return ExitUsage;
        }
    }
    if (!k.Done) {
        for (const std::string& w : k.Warnings) PrintMessage(err, MarkupToPlain(w));
        return Flushed(out, err) ? ExitRejected : ExitUsage;
    }
    for (const auto& [name, path] : o.Outputs) {
        const TCliOutput* output = FindCliOutput(name);
        if (!output->Write) continue;
        if (const TFileError error = output->Write(k, path)) {
            PrintMessage(err, *error);
            return ExitUsage;
        }
        if (output->Warnings)
            for (const std::string& w : output->Warnings(k)) PrintMessage(err, w);
    }
    if (o.Report)
        for (const std::string& line : ReportTextLines(k.Report)) out << line << "\n";
    if (o.ReportLines)
        for (const std::string& line : k.Report) out << line << "\n";
    // The status line only when nothing else was asked for, so that a report stays a report.
    if (!o.Json && !o.Report && !o.ReportLines) out << ResultStatusLine(k).Text << "\n";
    return Flushed(out, err) ? ExitOk : ExitUsage;
}

} // namespace tramvel
