// The two text views of a successful design: the report with aligned tables ("Proračun") and
// the bill of materials grid ("Iskaz materijala"). Both only show what the core gives them.
#pragma once

#include <QPlainTextEdit>
#include <QTableWidget>

#include <string>
#include <vector>

#include "report/report_view.h"

namespace tramvel {

// The report: read-only, no word wrap, both scroll bars, a fixed-width font so that the padded
// table columns line up.
class TReportView final : public QPlainTextEdit {
public:
    explicit TReportView(QWidget* parent = nullptr);
    // Replaces the whole text at once with the text view of the report lines.
    void ShowReport(const std::vector<std::string>& reportLines);
};

// The fixed-width face the report uses: Liberation Mono ("Courier New" has its metrics), or the
// system's fixed font when that is missing.
QFont ReportFont();

// The bill of materials: the header row as the grid's header, one row per further row, read-only,
// columns resizable by the user.
class TScheduleGrid final : public QTableWidget {
public:
    explicit TScheduleGrid(QWidget* parent = nullptr);
    // Rows as ScheduleGridRows gives them; the first one is the header.
    void ShowRows(const std::vector<TGridRow>& rows);
};

} // namespace tramvel
