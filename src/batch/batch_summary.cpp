#include "batch/batch_summary.h"

#include <array>

#include "base/number_text.h"

namespace tramvel {

namespace {

const std::array<std::string_view, 13> SummaryHeader = {
    "Naziv",
    "Ocjena",
    "Poruka",
    "Iskorištenost [%]",
    "Glavna armatura",
    "Horizontalne spone",
    "Vertikalne spone",
    "BrKom",
    "Čelik 1 kom [kg]",
    "Čelik ukupno [kg]",
    "Beton ukupno [m3]",
    "Upozorenja",
    "Datoteke",
};

std::string_view VerdictText(TBatchVerdict v) {
    switch (v) {
    case TBatchVerdict::Satisfies:
        return "ZADOVOLJAVA";
    case TBatchVerdict::Fails:
        return "NE ZADOVOLJAVA";
    case TBatchVerdict::Error:
        return "GREŠKA";
    }
    return "GREŠKA";
}

// The file names in one cell; "|" cannot stand in a file name, so the list splits back exactly.
std::string FileList(const std::vector<std::string>& files) {
    std::string s;
    for (const std::string& f : files) s += (s.empty() ? "" : " | ") + f;
    return s;
}

} // namespace

std::string CsvField(std::string_view text, char separator) {
    const bool quote =
        text.find_first_of(std::string{separator, '"', '\r', '\n'}) != std::string_view::npos ||
        (!text.empty() && (text.front() == ' ' || text.back() == ' '));
    if (!quote) return std::string(text);
    std::string s = "\"";
    for (char c : text) {
        if (c == '"') s += '"';
        s += c;
    }
    return s + '"';
}

std::string FixedWithMark(int decimals, double x, char decimal) {
    std::string s = FmtFixed(decimals, x);
    const char current = DecimalSeparator();
    for (char& c : s)
        if (c == current) c = decimal;
    return s;
}

std::string BatchSummaryCsv(const std::vector<TBatchRowResult>& rows, char separator, char decimal) {
    std::string out = "\xEF\xBB\xBF";
    auto putRow = [&](const auto& cells) {
        bool first = true;
        for (const auto& cell : cells) {
            if (!first) out += separator;
            first = false;
            out += CsvField(cell, separator);
        }
        out += "\r\n";
    };
    putRow(SummaryHeader);
    for (const TBatchRowResult& r : rows) {
        const bool designed = r.Verdict != TBatchVerdict::Error || r.WriteFailed;
        std::array<std::string, SummaryHeader.size()> cells;
        cells[0] = r.Naziv;
        cells[1] = VerdictText(r.Verdict);
        cells[2] = r.Message;
        if (designed) {
            cells[3] = FixedWithMark(1, r.MaxUtil * 100, decimal);
            cells[4] = r.MainBars;
            cells[5] = r.HorLinks;
            cells[6] = r.VertLinks;
            cells[7] = std::to_string(r.BrKom);
            cells[8] = FixedWithMark(2, r.SteelMassOne, decimal);
            cells[9] = FixedWithMark(2, r.SteelMassAll, decimal);
            cells[10] = FixedWithMark(3, r.ConcreteVolume, decimal);
            cells[11] = std::to_string(r.WarningCount);
        }
        cells[12] = FileList(r.Files);
        putRow(cells);
    }
    return out;
}

} // namespace tramvel
