/*
 * Builds the text of the batch's summary table: a fixed header, then one record per result. Each
 * cell is composed as plain UTF-8 text, then passed through the formula guard and last through the
 * CSV quoting. That order matters, because an apostrophe added after quoting would stand outside
 * the quotes. Nothing is written to disk here; the finished text is returned.
 */
#include "batch/batch_summary.h"

#include <algorithm>
#include <array>

#include "base/number_text.h"
#include "base/utf8.h"

namespace tramvel {

namespace {

// The position of a title is the index that BatchSummaryCsv fills in its row array, so a column
// added or moved here must be added or moved there too. The array takes its size from this one, so
// a forgotten column stays empty without a compile error.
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
    case TBatchVerdict::Interrupted:
        return "PREKINUTO";
    }
    return "GREŠKA";
}

// The file names in one cell; "|" cannot stand in a file name, so the list splits back exactly.
std::string FileList(const std::vector<std::string>& files) {
    std::string s;
    for (const std::string& f : files) s += (s.empty() ? "" : " | ") + f;
    return s;
}

// The label as typed (the cell is made formula-safe with the others); a label with control
// characters or bytes that are not UTF-8 is refused, but listed, escaped.
std::string LabelCell(const std::string& naziv) {
    // The cast is needed where char is signed: the bytes of letters such as "č" would be negative,
    // and so less than 0x20.
    const bool controls = std::any_of(
        naziv.begin(), naziv.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; });
    return controls || !IsValidUtf8(naziv) ? EscapeControls(naziv) : naziv;
}

} // namespace

std::string CsvField(std::string_view text, char separator) {
    const bool quote =
        text.find_first_of(std::string{separator, '"', '\r', '\n'}) != std::string_view::npos ||
        (!text.empty() && (text.front() == ' ' || text.back() == ' '));
    if (!quote) return std::string(text);
    // With ';' as separator, a;"b" becomes "a;""b""".
    std::string s = "\"";
    for (char c : text) {
        if (c == '"') s += '"';
        s += c;
    }
    return s + '"';
}

std::string SpreadsheetText(std::string_view cell, char decimal) {
    if (cell.empty() || cell == "-" ||
        std::string_view("=+-@\t\r").find(cell.front()) == std::string_view::npos)
        return std::string(cell);
    // A number: a sign, digits with at most one decimal mark, and nothing else.
    std::size_t i = 1, digits = 0, marks = 0;
    // With ',' as the mark, "-2,5" runs to the end with two digits and one mark and is a number.
    // "-2,5,1" stops at the second comma and gets the apostrophe, as does "+", which has no digit.
    for (; i < cell.size(); ++i) {
        if (cell[i] >= '0' && cell[i] <= '9')
            ++digits;
        else if (cell[i] == decimal && marks == 0)
            ++marks;
        else
            break;
    }
    const bool number = (cell.front() == '-' || cell.front() == '+') && digits > 0 && i == cell.size();
    return number ? std::string(cell) : "'" + std::string(cell);
}

std::string FixedWithMark(int decimals, double x, char decimal) {
    std::string s = FmtFixed(decimals, x);
    // FmtFixed writes the mark set for the whole program, which the user can choose apart from the
    // sheet's, so it is exchanged here.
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
            out += CsvField(SpreadsheetText(cell, decimal), separator);
        }
        out += "\r\n";
    };
    putRow(SummaryHeader);
    for (const TBatchRowResult& r : rows) {
        // A row whose files could not be written still has its design, so its figures are shown.
        // For other errors and interrupted rows the cells stay empty, since zeros would read as
        // results.
        const bool designed =
            r.Verdict == TBatchVerdict::Satisfies || r.Verdict == TBatchVerdict::Fails || r.WriteFailed;
        std::array<std::string, SummaryHeader.size()> cells;
        cells[0] = LabelCell(r.Naziv);
        cells[1] = VerdictText(r.Verdict);
        cells[2] = EscapeControls(r.Message);
        if (designed) {
            // MaxUtil is a ratio: 0.991 gives "99,1". A text in NoCapacity takes the place of the
            // percentage.
            cells[3] = r.NoCapacity.empty() ? FixedWithMark(1, r.MaxUtil * 100, decimal) : r.NoCapacity;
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
