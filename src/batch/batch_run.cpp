#include "batch/batch_run.h"

#include <cerrno>
#include <exception>
#include <filesystem>
#include <system_error>

#include "base/clock.h"
#include "base/markup.h"
#include "base/number_text.h"
#include "base/utf8.h"
#include "batch/batch_summary.h"
#include "batch/file_names.h"
#include "batch/row_conflicts.h"
#include "engine/konzola.h"
#include "engine/verdict.h"
#include "input/fields.h"
#include "input/number_syntax.h"
#include "input/project_data.h"
#include "input/read_input.h"

namespace tramvel {

namespace {

// A row's message as every message reads, ending with a full stop (escaped where it is shown).
std::string RowMessage(const std::string& text) {
    std::string s = text;
    if (s.empty() || s.back() != '.') s += '.';
    return s;
}

// "count × Øfi", or "-" for a mark that is not there.
std::string BarsText(std::int32_t count, double fi) {
    if (count <= 0 || !(fi > 0)) return "-";
    return std::to_string(count) + " × Ø" + FmtFixed(0, fi);
}

// The first error of a rejected design in plain text, without its "GREŠKA: " label.
std::string FirstError(const TKonzola& k) {
    constexpr std::string_view label = "GREŠKA: ";
    for (const std::string& w : k.Warnings)
        if (w.rfind(label, 0) == 0) return MarkupToPlain(w.substr(label.size()));
    return k.Warnings.empty() ? "Proračun nije uspio" : MarkupToPlain(k.Warnings.front());
}

// The label of a row as typed, or the default label when the sheet has no such column.
std::string RowLabel(const TSheet& sheet, const TSheetRow& row) {
    for (std::size_t c = 0; c < sheet.Keys.size() && c < row.Cells.size(); ++c)
        if (sheet.Keys[c] == "Naziv") return row.Cells[c];
    return std::string(InputFields[FindField("Naziv")].Default);
}

void FillFigures(const TKonzola& k, TBatchRowResult& r) {
    const TVerdict verdict = DesignVerdict(k);
    r.Verdict = verdict.Passed ? TBatchVerdict::Satisfies : TBatchVerdict::Fails;
    r.MaxUtil = verdict.MaxUtil;
    if (verdict.NoCapacity) r.NoCapacity = verdict.NoCapacityWord;
    r.MainBars = BarsText(k.Res.count1, k.Res.fi1);
    r.HorLinks = BarsText(k.Res.count2, k.Res.fi2);
    r.VertLinks = BarsText(k.Res.count4, k.Res.fi4);
    r.BrKom = k.Input.BrKom;
    r.SteelMassAll = k.SteelMass();
    r.SteelMassOne = k.Input.BrKom > 0 ? r.SteelMassAll / k.Input.BrKom : 0;
    r.ConcreteVolume = k.ConcreteVolume();
    r.WarningCount = k.Warnings.size();
}

// The writers follow a symbolic link to its target; in the output folder that could reach outside
// it, so a link there is never written through.
TFileError RefuseLink(const std::string& path) {
    std::error_code ec;
    if (std::filesystem::is_symlink(path, ec)) return "Datoteka je simbolička veza i ne piše se: " + path;
    return std::nullopt;
}

// Whether a path names the sheet's own file: both exist and are one file (a link, another letter
// case on a file system that ignores it, a hard link). A path that does not exist is no sheet.
bool IsTheSheet(const std::string& path, const std::string& sheetPath) {
    if (sheetPath.empty()) return false;
    std::error_code ec;
    return std::filesystem::equivalent(path, sheetPath, ec) && !ec;
}

std::string OutputPath(const std::string& outFolder, const std::string& stem, const TBatchWriter& w) {
    return (std::filesystem::path(outFolder) / (stem + "." + w.Extension)).string();
}

// The stem of a row's files: unique among the rows, and none of its files the sheet.
std::string TakeStem(TUniqueStems& stems, const std::string& label, const TBatchOptions& options) {
    for (;;) {
        std::string stem = stems.Take(label);
        bool clash = false;
        for (const TBatchWriter& w : options.Writers)
            clash = clash || IsTheSheet(OutputPath(options.OutFolder, stem, w), options.SheetPath);
        if (!clash) return stem;
    }
}

// Writes every output of a designed corbel; stops at the first that fails.
void WriteOutputs(const TKonzola& k, const std::string& stem, const std::string& outFolder,
                  const std::vector<TBatchWriter>& writers, TBatchRowResult& r) {
    for (const TBatchWriter& w : writers) {
        const std::string name = stem + "." + w.Extension;
        const std::string path = OutputPath(outFolder, stem, w);
        TFileError error = RefuseLink(path);
        try {
            if (!error) error = w.Write(k, path);
        } catch (const std::exception& e) {
            error = std::string(e.what());
        }
        if (error) {
            // The design stands: its verdict and figures stay, the write error beside them.
            r.Message = RowMessage(*error);
            r.WriteFailed = true;
            return;
        }
        r.Files.push_back(name);
        if (w.Warnings)
            for (const std::string& warning : w.Warnings(k)) {
                r.Message += (r.Message.empty() ? "" : " ") + warning;
                ++r.WarningCount;
            }
    }
}

} // namespace

std::optional<std::string> ReadSheetRow(const TSheet& sheet, const TSheetRow& row, TKonzola& k) {
    TFieldTexts fields;
    if (row.Cells.size() != sheet.Keys.size())
        return "Redak " + std::to_string(row.Line) + ": broj ćelija (" + std::to_string(row.Cells.size()) +
               ") nije jednak broju stupaca zaglavlja (" + std::to_string(sheet.Keys.size()) + ").";
    for (std::size_t c = 0; c < sheet.Keys.size(); ++c) {
        if (sheet.Keys[c].empty()) continue;
        if (auto error = SetFieldText(fields, sheet.Keys[c], row.Cells[c])) return RowMessage(*error);
    }
    if (auto error = ReadInput(fields, k.Input)) return RowMessage(*error);
    if (auto error = ReadProject(fields.Project, k.Project, DocumentTime())) return RowMessage(*error);
    return std::nullopt;
}

TBatchRowResult DesignSheetRow(const TSheet& sheet, const TSheetRow& row, const std::string& stem,
                               const std::string& outFolder, const std::vector<TBatchWriter>& writers) {
    TBatchRowResult r;
    r.Line = row.Line;
    r.Naziv = TrimBlanks(RowLabel(sheet, row));
    TKonzola k;
    if (auto error = ReadSheetRow(sheet, row, k)) {
        r.Message = *error;
        return r;
    }
    // The report is written only for outputs; the summary needs the design alone.
    const bool designed = writers.empty() ? k.RunDesign() : (k.Run(), k.Done);
    if (!designed) {
        r.Message = RowMessage(FirstError(k));
        return r;
    }
    FillFigures(k, r);
    WriteOutputs(k, stem, outFolder, writers, r);
    return r;
}

TBatchResult RunBatch(const TSheet& sheet, const TBatchOptions& options) {
    TBatchResult result;
    const std::string summaryPath = (std::filesystem::path(options.OutFolder) / SummaryFileName).string();
    if (IsTheSheet(summaryPath, options.SheetPath)) {
        result.Status = TBatchStatus::Failed;
        result.Error = "Sažetak bi prebrisao tablicu: " + summaryPath;
        return result;
    }
    std::error_code made, ec;
    std::filesystem::create_directories(options.OutFolder, made);
    if (!std::filesystem::is_directory(options.OutFolder, ec)) {
        result.Status = TBatchStatus::Failed;
        const std::string reason = std::filesystem::exists(options.OutFolder, ec)
                                       ? "pod tim imenom postoji datoteka"
                                       : WriteFailureReason(made ? made.value() : ENOENT, true);
        result.Error = "Mapa se ne može napraviti (" + reason + "): " + options.OutFolder;
        return result;
    }

    // The rows seen together before any is designed: rows that would be one corbel are refused,
    // and corbels back to back on one column are warned of.
    std::vector<TRowCorbel> corbels(sheet.Rows.size());
    for (std::size_t i = 0; i < sheet.Rows.size(); ++i) {
        TKonzola k;
        TRowCorbel& c = corbels[i];
        c.Line = sheet.Rows[i].Line;
        c.Read = !ReadSheetRow(sheet, sheet.Rows[i], k);
        c.Naziv = TrimBlanks(k.Input.Naziv);
        c.Project = k.Project;
        c.hc = k.Input.hc;
        c.hcol = k.Input.hcol;
    }
    const std::vector<TRowFindings> findings = FindRowConflicts(corbels);

    TUniqueStems stems;
    result.Rows.reserve(sheet.Rows.size());
    for (std::size_t i = 0; i < sheet.Rows.size(); ++i) {
        const TSheetRow& row = sheet.Rows[i];
        if (!result.Interrupted && options.Interrupted && options.Interrupted()) result.Interrupted = true;
        if (result.Interrupted) {
            TBatchRowResult& r = result.Rows.emplace_back();
            r.Line = row.Line;
            r.Naziv = TrimBlanks(RowLabel(sheet, row));
            r.Verdict = TBatchVerdict::Interrupted;
            continue;
        }
        // The stem comes from the row's label as typed, so that it does not depend on the verdict.
        const std::string stem = TakeStem(stems, RowLabel(sheet, row), options);

        if (!findings[i].Refusal.empty()) {
            TBatchRowResult& r = result.Rows.emplace_back();
            r.Line = row.Line;
            r.Naziv = TrimBlanks(RowLabel(sheet, row));
            r.Message = findings[i].Refusal;
        } else {
            result.Rows.push_back(DesignSheetRow(sheet, row, stem, options.OutFolder, options.Writers));
        }
        TBatchRowResult& r = result.Rows.back();
        if (r.Verdict == TBatchVerdict::Satisfies || r.Verdict == TBatchVerdict::Fails) {
            for (const std::string& w : findings[i].Warnings) r.Message += (r.Message.empty() ? "" : " ") + w;
            r.WarningCount += findings[i].Warnings.size();
        }
        if (r.WriteFailed) {
            result.Status = TBatchStatus::Failed;
            if (result.Error.empty()) result.Error = r.Message;
        } else if (r.Verdict == TBatchVerdict::Error && result.Status == TBatchStatus::AllDesigned) {
            result.Status = TBatchStatus::SomeRejected;
        }
        if (options.Progress) options.Progress(result.Rows.size(), sheet.Rows.size(), r);
    }

    TFileError error = RefuseLink(summaryPath);
    if (!error)
        error =
            WriteFileAtomically(summaryPath, BatchSummaryCsv(result.Rows, sheet.Separator, sheet.Decimal));
    if (error) {
        result.Status = TBatchStatus::Failed;
        result.Error = *error;
    }
    return result;
}

} // namespace tramvel
