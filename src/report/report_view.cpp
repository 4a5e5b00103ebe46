#include "report/report_view.h"

#include <string_view>

#include <cstdint>

#include "base/markup.h"
#include "base/utf8.h"
#include "engine/konzola.h"
#include "report/report_lines.h"

namespace tramvel {

namespace {
// The cells of a table row as the text view shows them: a trailing "|" does not open an empty
// last cell, so "|" alone has no cells.
std::vector<std::string_view> ViewCells(std::string_view row) {
    std::vector<std::string_view> cells = ParseReportLine(row).Cells;
    if (row.ends_with('|')) cells.pop_back();
    return cells;
}
} // namespace

namespace {
// The table's lines appended to out: the cells converted and measured once, in one flat list.
void AppendTable(const std::vector<std::string_view>& rows, std::vector<std::string>& out) {
    if (rows.empty()) return;
    struct TCell {
        std::string Text;
        std::size_t Length;
    };
    std::vector<TCell> cells;        // all rows, one after another
    std::vector<std::size_t> rowEnd; // end of each row in `cells`
    std::vector<std::size_t> widths;
    rowEnd.reserve(rows.size());
    for (std::string_view row : rows) {
        std::size_t column = 0;
        for (std::string_view raw : ViewCells(row)) {
            std::string text = MarkupToUnicode(raw);
            const std::size_t len = Utf8Length(text);
            if (widths.size() <= column) widths.resize(column + 1, 0);
            if (len > widths[column]) widths[column] = len;
            cells.push_back({std::move(text), len});
            ++column;
        }
        rowEnd.push_back(cells.size());
    }

    std::size_t first = 0;
    for (std::size_t r = 0; r < rows.size(); ++r) {
        std::string line;
        std::size_t length = 1; // the closing bar
        for (std::size_t c = 0; first + c < rowEnd[r]; ++c) length += widths[c] + 3;
        line.reserve(length + 16);
        for (std::size_t c = 0; first + c < rowEnd[r]; ++c) {
            const TCell& cell = cells[first + c];
            line += "| ";
            line += cell.Text;
            line.append(widths[c] - cell.Length + 1, ' ');
        }
        line += '|';
        out.push_back(std::move(line));
        if (r == 0) out.emplace_back(length, '-');
        first = rowEnd[r];
    }
}
} // namespace

std::vector<std::string> FormatTable(const std::vector<std::string>& rows) {
    std::vector<std::string> out;
    AppendTable(std::vector<std::string_view>(rows.begin(), rows.end()), out);
    return out;
}

std::vector<std::string> ReportTextLines(const std::vector<std::string>& report) {
    std::vector<std::string> out;
    out.reserve(report.size() + 32);
    std::vector<std::string_view> pending;
    auto flushTable = [&] {
        AppendTable(pending, out);
        pending.clear();
    };
    for (const std::string& line : report) {
        const TReportLine parsed = ParseReportLine(line);
        if (parsed.Kind == TReportLineKind::TableRow) {
            pending.push_back(line);
            continue;
        }
        flushTable();
        switch (parsed.Kind) {
        case TReportLineKind::Heading1: {
            std::string title = MarkupToUnicode(parsed.Text);
            const std::size_t len = Utf8Length(title);
            out.push_back(std::move(title));
            out.emplace_back(len, '=');
            break;
        }
        case TReportLineKind::Heading2:
            out.emplace_back();
            out.push_back(MarkupToUnicode(parsed.Text));
            break;
        case TReportLineKind::ModelPicture:
        case TReportLineKind::DrawingPicture:
        case TReportLineKind::SketchPicture:
        case TReportLineKind::Caption:
            break; // the pictures and their captions are not part of the text view
        case TReportLineKind::Text:
            // Any other line beginning with "@" is a marker the view does not show either.
            if (!line.starts_with('@')) out.push_back(MarkupToUnicode(line));
            break;
        case TReportLineKind::Blank:
            out.emplace_back();
            break;
        case TReportLineKind::TableRow:
            break; // collected above
        }
    }
    flushTable();
    return out;
}

std::vector<TGridRow> ScheduleGridRows(const TKonzola& k) {
    const TUlaz& in = k.Input;
    std::vector<TGridRow> rows;
    rows.reserve(k.Positions.size() + 5);
    rows.push_back(ScheduleGridHeader());
    for (const TPozicija& p : k.Positions) {
        const TScheduleRow row = ScheduleRow(p, in.BrKom);
        rows.push_back({std::to_string(p.Poz), p.Name, FmtFixed(0, p.Fi), std::to_string(row.Count),
                        FmtFixed(2, p.Length / 1000.0), FmtFixed(2, row.Total), FmtFixed(3, row.PerM),
                        FmtFixed(2, row.Mass)});
    }
    rows.push_back({});
    TGridRow steel{};
    steel[1] = "UKUPNO ARMATURA B" + FmtFixed(0, in.fyk) + "B [kg]";
    steel[7] = FmtFixed(2, k.SteelMass());
    rows.push_back(steel);
    // Concrete and formwork on rows of their own, each value with its unit: they are no masses.
    TGridRow concrete{};
    concrete[1] = std::string("BETON ") + ConcreteClassName(in.Beton) + " (samo konzola)";
    concrete[7] = FmtFixed(3, k.ConcreteVolume()) + " m³";
    rows.push_back(concrete);
    TGridRow formwork{};
    formwork[1] = "OPLATA KONZOLE";
    formwork[7] = FmtFixed(2, k.FormworkArea()) + " m²";
    rows.push_back(formwork);
    return rows;
}

TGridRow ScheduleGridHeader() {
    return {"Poz.", "Naziv", "Ø [mm]", "Kom", "L [m]", "Ukupno [m]", "kg/m", "Masa [kg]"};
}

std::vector<TGridRow> EmptyScheduleGridRows() {
    return std::vector<TGridRow>(2);
}

std::string TabSeparated(const std::vector<std::vector<std::string>>& rows) {
    std::string text;
    for (const std::vector<std::string>& row : rows) {
        for (std::size_t c = 0; c < row.size(); ++c) {
            if (c > 0) text += '\t';
            for (char ch : row[c]) text += (ch == '\t' || ch == '\n' || ch == '\r') ? ' ' : ch;
        }
        text += '\n';
    }
    return text;
}

} // namespace tramvel
