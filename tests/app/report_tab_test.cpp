// The report tab as a reader uses it: the sections as the printed report numbers them, a column
// of readable width on a wide screen, no text caret, and a copy that a spreadsheet reads.
#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QTextFrame>

#include "app/result_views.h"
#include "app_fixture.h"

namespace tramvel {
namespace {

TEST_F(WindowTest, TheReportTabReadsAsThePrintedReport) {
    ShowActive();
    window->Calculate();
    window->Tabs()->setCurrentIndex(tabReport);
    TReportView* view = window->ReportView();
    EXPECT_TRUE(view->toPlainText().contains("\n12. Nacrt armature\n"));
    // Selectable, but no caret: the arrow keys scroll a page nobody types into.
    EXPECT_FALSE(view->textInteractionFlags() & (Qt::TextSelectableByKeyboard | Qt::TextEditable));

    // A column of readable width in the middle of a wide window; the whole width of a narrow one.
    const auto side = [view] { return view->document()->rootFrame()->frameFormat().leftMargin(); };
    window->resize(2400, 900);
    QCoreApplication::processEvents();
    const double text = view->viewport()->width() - 2 * side();
    EXPECT_GT(side(), 200);
    EXPECT_GE(text, 860) << "the reinforcement drawing fits";
    EXPECT_LT(text, 1400);
    window->resize(900, 700);
    QCoreApplication::processEvents();
    EXPECT_LT(side(), 10);
}

TEST_F(WindowTest, CopyingTheReportKeepsATablesRowOnOneLineSplitByTabs) {
    ShowActive();
    window->Calculate();
    window->Tabs()->setCurrentIndex(tabReport);
    TReportView* view = window->ReportView();
    view->setFocus();
    QTest::keyClick(view, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(view, Qt::Key_C, Qt::ControlModifier);
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    const QStringList lines = data->text().split('\n');
    EXPECT_TRUE(lines.contains("Poz.\tNaziv\tØ [mm]\tKom\tL [m]\tUkupno [m]\tkg/m\tMasa [kg]"))
        << data->text().toStdString();
    EXPECT_TRUE(lines.contains("10. Iskaz armature i materijala")) << "headings on lines of their own";
    // The rich text keeps its tables for a word processor.
    EXPECT_TRUE(data->html().contains("<table")) << data->html().left(400).toStdString();
}

} // namespace
} // namespace tramvel
