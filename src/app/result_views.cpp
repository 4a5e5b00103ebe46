#include "app/result_views.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QHeaderView>

namespace tramvel {

QFont ReportFont() {
    QFont font("Liberation Mono");
    font.setPointSize(9);
    font.setStyleHint(QFont::Monospace);
    if (!QFontInfo(font).fixedPitch()) {
        font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
        font.setPointSize(9);
    }
    return font;
}

TReportView::TReportView(QWidget* parent) : QPlainTextEdit(parent) {
    setReadOnly(true);
    setLineWrapMode(QPlainTextEdit::NoWrap);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setFont(ReportFont());
}

void TReportView::ShowReport(const std::vector<std::string>& reportLines) {
    std::string text;
    for (const std::string& line : ReportTextLines(reportLines)) {
        text += line;
        text += '\n';
    }
    if (!text.empty()) text.pop_back();
    setPlainText(QString::fromStdString(text));
}

TScheduleGrid::TScheduleGrid(QWidget* parent) : QTableWidget(parent) {
    setColumnCount(8);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    verticalHeader()->hide();
    verticalHeader()->setDefaultSectionSize(20);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    const int widths[8] = {50, 280, 90, 90, 90, 90, 90, 90};
    for (int c = 0; c < 8; ++c) setColumnWidth(c, widths[c]);
    QStringList header;
    for (const std::string& h : ScheduleGridHeader()) header << QString::fromStdString(h);
    setHorizontalHeaderLabels(header);
    ShowRows(EmptyScheduleGridRows());
}

void TScheduleGrid::ShowRows(const std::vector<TGridRow>& rows) {
    setUpdatesEnabled(false);
    const int body = rows.empty() ? 0 : static_cast<int>(rows.size()) - 1;
    clearContents();
    setRowCount(body);
    for (int r = 0; r < body; ++r)
        for (int c = 0; c < 8; ++c) {
            const std::string& cell = rows[static_cast<std::size_t>(r) + 1][static_cast<std::size_t>(c)];
            auto* item = new QTableWidgetItem(QString::fromStdString(cell));
            // Numbers read best right-aligned; the label columns stay left.
            if (c != 1) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            setItem(r, c, item);
        }
    setUpdatesEnabled(true);
}

} // namespace tramvel
