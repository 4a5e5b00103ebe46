// The two result views of a successful design: the report as plain text with aligned tables,
// and the bar schedule grid with the quantities.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace tramvel {

class TKonzola;

// The lines of the report text box (and of the report as a text file) for the given report
// lines: every text with its symbols as Unicode characters (10³, mm², σ, Ø, ≤), the title underlined with
// "=", each section heading after an empty line, tables padded to their column widths (counted in characters)
// with a rule under the header row, picture markers left out.
std::vector<std::string> ReportTextLines(const std::vector<std::string>& report);

// One table (consecutive report rows, each beginning with "|") as text-box lines.
std::vector<std::string> FormatTable(const std::vector<std::string>& rows);

using TGridRow = std::array<std::string, 8>;

// The header row of the bar schedule grid.
TGridRow ScheduleGridHeader();

// The first cell of the report's recapitulation table, which the grid repeats.
inline constexpr std::string_view RecapHeading = "Rekapitulacija";

// The bar schedule grid: the header, one row per position, then, when the design's report has
// its recapitulation, an empty row and that table as the report has it: its header row
// ("Rekapitulacija" ... "Količina") and one row per quantity, the label in the second column and
// the quantity with its unit (kg, m³, m², kg/m³) in the last.
std::vector<TGridRow> ScheduleGridRows(const TKonzola& k);

// Rows of cells as tab-separated text for a spreadsheet: cells joined by tabs, rows ended by a
// line break; a tab or a line break inside a cell becomes a blank.
std::string TabSeparated(const std::vector<std::vector<std::string>>& rows);

// The same rows as an HTML table for a word processor's paste: the first row as the header,
// every cell escaped.
std::string HtmlTable(const std::vector<std::vector<std::string>>& rows);

// The grid before the first successful design: two empty rows.
std::vector<TGridRow> EmptyScheduleGridRows();

} // namespace tramvel
