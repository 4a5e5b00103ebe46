#include "report/report_view.h"

#include <algorithm>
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
    rows.reserve(k.Positions.size() + 10);
    rows.push_back(ScheduleGridHeader());
    for (const TPozicija& p : k.Positions) {
        const TScheduleRow row = ScheduleRow(p, in.BrKom);
        rows.push_back({std::to_string(p.Poz), p.Name, FmtFixed(0, p.Fi), std::to_string(row.Count),
                        FmtFixed(2, p.Length / 1000.0), FmtFixed(2, row.Total), FmtFixed(3, row.PerM),
                        FmtFixed(2, row.Mass)});
    }
    // The recapitulation as the report has it (its header row, then steel by diameter, the total,
    // concrete in m³, formwork in m², steel per m³), read from the report's own table, so that the
    // grid never says other than the report: each quantity with its unit under "Količina", not
    // under the masses of the bars.
    const std::vector<std::string>& report = k.Report;
    const auto recap = std::find_if(report.begin(), report.end(), [](const std::string& line) {
        const std::vector<std::string_view> cells = ViewCells(line);
        return ParseReportLine(line).Kind == TReportLineKind::TableRow && !cells.empty() &&
               cells.front() == RecapHeading;
    });
    if (recap == report.end()) return rows;
    rows.push_back({});
    for (auto line = recap; line != report.end() && ParseReportLine(*line).Kind == TReportLineKind::TableRow;
         ++line) {
        const std::vector<std::string_view> cells = ViewCells(*line);
        TGridRow row{};
        row[1] = MarkupToUnicode(cells.empty() ? std::string_view() : cells.front());
        row[7] = MarkupToUnicode(cells.size() > 1 ? cells.back() : std::string_view());
        rows.push_back(std::move(row));
    }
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

std::string HtmlTable(const std::vector<std::vector<std::string>>& rows) {
    std::string html = "<html><body>\n<table border=\"1\" cellspacing=\"0\" cellpadding=\"3\">\n";
    for (std::size_t r = 0; r < rows.size(); ++r) {
        const char* tag = r == 0 ? "th" : "td";
        html += "<tr>";
        for (const std::string& cell : rows[r]) {
            html += std::string("<") + tag + ">";
            for (char ch : cell) switch (ch) {
                case '&':
                    html += "&amp;";
                    break;
                case '<':
                    html += "&lt;";
                    break;
                case '>':
                    html += "&gt;";
                    break;
                case '"':
                    html += "&quot;";
                    break;
                default:
                    html += ch;
                }
            html += std::string("</") + tag + ">";
        }
        html += "</tr>\n";
    }
    return html + "</table>\n</body></html>\n";
}

} // namespace tramvel
