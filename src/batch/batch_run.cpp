#include "batch/batch_run.h"

#include <exception>
#include <filesystem>
#include <system_error>

#include "base/clock.h"
#include "base/markup.h"
#include "base/number_text.h"
#include "batch/batch_summary.h"
#include "batch/file_names.h"
#include "engine/konzola.h"
#include "input/fields.h"
#include "input/number_syntax.h"
#include "input/project_data.h"
#include "input/read_input.h"

namespace tramvel {

namespace {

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
    r.Verdict = k.Res.MaxUtil <= UtilTolerance ? TBatchVerdict::Satisfies : TBatchVerdict::Fails;
    r.MaxUtil = k.Res.MaxUtil;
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

// Writes every output of a designed corbel; stops at the first that fails.
void WriteOutputs(const TKonzola& k, const std::string& stem, const std::string& outFolder,
                  const std::vector<TBatchWriter>& writers, TBatchRowResult& r) {
    for (const TBatchWriter& w : writers) {
        const std::string name = stem + "." + w.Extension;
        const std::string path = (std::filesystem::path(outFolder) / name).string();
        TFileError error = RefuseLink(path);
        try {
            if (!error) error = w.Write(k, path);
        } catch (const std::exception& e) {
            error = std::string(e.what());
        }
        if (error) {
            r.Verdict = TBatchVerdict::Error;
            r.Message = *error;
            r.WriteFailed = true;
            return;
        }
        r.Files.push_back(name);
    }
}

} // namespace

TBatchRowResult DesignSheetRow(const TSheet& sheet, const TSheetRow& row, const std::string& stem,
                               const std::string& outFolder, const std::vector<TBatchWriter>& writers) {
    TBatchRowResult r;
    r.Line = row.Line;
    r.Naziv = TrimBlanks(RowLabel(sheet, row));
    TFieldTexts fields;

    if (row.Cells.size() != sheet.Keys.size()) {
        r.Message = "Redak " + std::to_string(row.Line) + ": broj ćelija (" +
                    std::to_string(row.Cells.size()) + ") nije jednak broju stupaca zaglavlja (" +
                    std::to_string(sheet.Keys.size()) + ")";
        return r;
    }
    for (std::size_t c = 0; c < sheet.Keys.size(); ++c) {
        if (sheet.Keys[c].empty()) continue;
        if (auto error = SetFieldText(fields, sheet.Keys[c], row.Cells[c])) {
            r.Message = *error;
            return r;
        }
    }
    TKonzola k;
    if (auto error = ReadInput(fields, k.Input)) {
        r.Message = *error;
        return r;
    }
    if (auto error = ReadProject(fields.Project, k.Project, DocumentTime())) {
        r.Message = *error;
        return r;
    }
    // The report is written only for outputs; the summary needs the design alone.
    const bool designed = writers.empty() ? k.RunDesign() : (k.Run(), k.Done);
    if (!designed) {
        r.Message = FirstError(k);
        return r;
    }
    FillFigures(k, r);
    WriteOutputs(k, stem, outFolder, writers, r);
    return r;
}

TBatchResult RunBatch(const TSheet& sheet, const TBatchOptions& options) {
    TBatchResult result;
    std::error_code ec;
    std::filesystem::create_directories(options.OutFolder, ec);
    if (!std::filesystem::is_directory(options.OutFolder, ec)) {
        result.Status = TBatchStatus::Failed;
        result.Error = "Mapa se ne može napraviti: " + options.OutFolder;
        return result;
    }

    TUniqueStems stems;
    result.Rows.reserve(sheet.Rows.size());
    for (const TSheetRow& row : sheet.Rows) {
        // The stem comes from the row's label as typed, so that it does not depend on the verdict.
        const std::string stem = stems.Take(RowLabel(sheet, row));

        result.Rows.push_back(DesignSheetRow(sheet, row, stem, options.OutFolder, options.Writers));
        const TBatchRowResult& r = result.Rows.back();
        if (r.WriteFailed) {
            result.Status = TBatchStatus::Failed;
            if (result.Error.empty()) result.Error = r.Message;
        } else if (r.Verdict == TBatchVerdict::Error && result.Status == TBatchStatus::AllDesigned) {
            result.Status = TBatchStatus::SomeRejected;
        }
        if (options.Progress) options.Progress(result.Rows.size(), sheet.Rows.size(), r);
    }

    const std::string summaryPath = (std::filesystem::path(options.OutFolder) / SummaryFileName).string();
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
