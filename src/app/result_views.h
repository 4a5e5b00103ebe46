// The two text views of a successful design: the report with aligned tables ("Proračun") and
// the bill of materials grid ("Iskaz materijala"). Both only show what the core gives them.
#pragma once

#include <QTableWidget>
#include <QTextBrowser>
#include <QTextCursor>
#include <QTimer>

#include <string>
#include <vector>

#include "drawing/crtez.h"
#include "report/report_view.h"

namespace tramvel {

// The report as rich text, as the PDF reads: headings, paragraphs wrapped to the width, tables
// with a header row, the symbols, and the two pictures in their places. Read-only; selecting
// and copying gives the text with its symbols.
class TReportView final : public QTextBrowser {
public:
    explicit TReportView(QWidget* parent = nullptr);
    // Replaces the whole report at once; the pictures are painted from the two drawings as soon
    // as the text shows (PaintPictures, from the event loop).
    void ShowReport(const std::vector<std::string>& reportLines, const TCrtez& model, const TCrtez& drawing);
    void PaintPictures();

protected:
    QVariant loadResource(int type, const QUrl& name) override;
    void resizeEvent(QResizeEvent* e) override;
    QMimeData* createMimeDataFromSelection() const override;

private:
    int ReadableWidth() const;
    void KeepReadableWidth();

    QImage modelPicture_, drawingPicture_;
    TCrtez pendingModel_, pendingDrawing_;
    QTimer picturesTimer_;
};

// The selected text of a rich-text document with the cells of a table row joined by tabs and
// every row, paragraph and heading on a line of its own.
QString TabbedPlainText(const QTextCursor& selection);

// The bill of materials: the header row as the grid's header, one row per further row, read-only,
// columns resizable by the user.
class TScheduleGrid final : public QTableWidget {
public:
    explicit TScheduleGrid(QWidget* parent = nullptr);
    // Rows as ScheduleGridRows gives them; the first one is the header.
    void ShowRows(const std::vector<TGridRow>& rows);
    // The selected cells with the header of their columns, tab-separated (Ctrl+C copies it): the
    // rows and columns that hold a selected cell, unselected cells among them empty.
    QString SelectionText() const;
    // The same selection for the clipboard: the tab-separated text and an HTML table (new object,
    // the caller owns it).
    QMimeData* SelectionMimeData() const;

protected:
    void keyPressEvent(QKeyEvent*) override;

private:
    // The selection as rows of cells under the header of their columns; empty without one.
    std::vector<std::vector<std::string>> SelectionRows() const;
};

} // namespace tramvel
