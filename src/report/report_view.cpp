#include "report/report_view.h"

#include <cstdint>

#include "base/markup.h"
#include "base/utf8.h"
#include "engine/konzola.h"

namespace tramvel {

namespace {
// The cells of one table row: the leading "|" dropped and the rest cut at every "|"; a trailing
// "|" does not open an empty last cell, and an empty remainder has no cells.
std::vector<std::string> SplitCells(const std::string& row) {
    std::vector<std::string> cells;
    const std::size_t n = row.size();
    std::size_t start = 1;
    while (start < n) {
        std::size_t bar = row.find('|', start);
        if (bar == std::string::npos) bar = n;
        cells.push_back(row.substr(start, bar - start));
        start = bar + 1;
    }
    return cells;
}

bool StartsWith(const std::string& s, const char* prefix) {
    return s.rfind(prefix, 0) == 0;
}
} // namespace

std::vector<std::string> FormatTable(const std::vector<std::string>& rows) {
    std::vector<std::string> out;
    if (rows.empty()) return out;

    struct TCell {
        std::string Text;
        std::size_t Length;
    };
    std::vector<std::vector<TCell>> table;
    table.reserve(rows.size());
    std::vector<std::size_t> widths;
    for (const std::string& row : rows) {
        std::vector<TCell> cells;
        for (std::string& raw : SplitCells(row)) {
            std::string text = MarkupToPlain(raw);
            const std::size_t len = Utf8Length(text);
            cells.push_back({std::move(text), len});
        }
        if (widths.size() < cells.size()) widths.resize(cells.size(), 0);
        for (std::size_t c = 0; c < cells.size(); ++c)
            if (cells[c].Length > widths[c]) widths[c] = cells[c].Length;
        table.push_back(std::move(cells));
    }

    for (std::size_t r = 0; r < table.size(); ++r) {
        std::string line;
        std::size_t length = 1; // the closing bar
        for (std::size_t c = 0; c < table[r].size(); ++c) {
            const TCell& cell = table[r][c];
            line += "| ";
            line += cell.Text;
            line.append(widths[c] - cell.Length + 1, ' ');
            length += widths[c] + 3;
        }
        line += '|';
        out.push_back(std::move(line));
        if (r == 0) out.emplace_back(length, '-');
    }
    return out;
}

std::vector<std::string> ReportTextLines(const std::vector<std::string>& report) {
    std::vector<std::string> out;
    out.reserve(report.size() + 32);
    std::vector<std::string> pending;
    auto flushTable = [&] {
        for (std::string& line : FormatTable(pending)) out.push_back(std::move(line));
        pending.clear();
    };
    for (const std::string& line : report) {
        if (!line.empty() && line[0] == '|') {
            pending.push_back(line);
            continue;
        }
        flushTable();
        if (StartsWith(line, "#1 ")) {
            std::string title = MarkupToPlain(line.substr(3));
            const std::size_t len = Utf8Length(title);
            out.push_back(std::move(title));
            out.emplace_back(len, '=');
        } else if (StartsWith(line, "#2 ")) {
            out.emplace_back();
            out.push_back(MarkupToPlain(line.substr(3)));
        } else if (!line.empty() && line[0] == '@') {
            // Picture markers: the pictures are not part of the text view.
        } else {
            out.push_back(MarkupToPlain(line));
        }
    }
    flushTable();
    return out;
}

std::vector<TGridRow> ScheduleGridRows(const TKonzola& k) {
    const TUlaz& in = k.Input;
    std::vector<TGridRow> rows;
    rows.reserve(k.Positions.size() + 4);
    rows.push_back({"Poz.", "Naziv", "fi [mm]", "Kom", "L [m]", "Ukupno [m]", "kg/m", "Masa [kg]"});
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
    TGridRow concrete{};
    concrete[1] = std::string("BETON ") + ConcreteClassName(in.Beton) + " [m3] / oplata [m2]";
    concrete[6] = FmtFixed(2, k.FormworkArea());
    concrete[7] = FmtFixed(3, k.ConcreteVolume());
    rows.push_back(concrete);
    return rows;
}

std::vector<TGridRow> EmptyScheduleGridRows() {
    return std::vector<TGridRow>(2);
}

} // namespace tramvel
