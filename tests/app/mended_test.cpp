// The rough edges of a first real use: the save dialog after "Ne", the remembered folder, the
// grid's copy for a spreadsheet, printing, the keyboard and "O programu".
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QMimeData>
#include <QProcess>

#include "app/drawing_view.h"
#include "app/result_views.h"
#include "app_fixture.h"

namespace tramvel {
namespace {

std::string FileHead(const QString& path, int n) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return f.read(n).toStdString();
}

TEST_F(WindowTest, NoToReplacingAFileReturnsToTheSaveDialog) {
    window->Calculate();
    QFile old(Path("n.dxf"));
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("old");
    old.close();
    seam.SavePaths = {Path("n"), Path("m")};
    seam.Answers = {TAnswer::No};
    window->ExportDxf();
    ASSERT_EQ(seam.Dialogs.size(), 2u) << "the dialog again after Ne";
    EXPECT_EQ(seam.Dialogs[1].PresetName, "n.dxf") << "where the user left it";
    EXPECT_EQ(FileHead(Path("n.dxf"), 3), "old");
    EXPECT_TRUE(QFileInfo::exists(Path("m.dxf")));
}

TEST_F(WindowTest, TheFolderIsRememberedOnlyAfterAWriteThatSucceeded) {
    window->Calculate();
    QDir(dir.path()).mkdir("ok");
    seam.SavePaths = {Path("ok/k.ifc")};
    window->ExportIfc();
    const QString remembered = QSettings().value("lastFolder").toString();
    EXPECT_EQ(remembered, QFileInfo(Path("ok/k.ifc")).absolutePath());

    seam.SavePaths = {Path("nema/k.ifc")};
    window->ExportIfc();
    EXPECT_EQ(QSettings().value("lastFolder").toString(), remembered) << "the failed folder is not kept";
    // The reason, and the path whole on a line of its own.
    EXPECT_EQ(seam.LastMessage(),
              ("Datoteka se ne može zapisati (mapa ne postoji):\n" + Path("nema/k.ifc")).toStdString());
}

TEST_F(WindowTest, SavingANewInputProposesTheElementLabel) {
    SetField("Naziv", "Konzola K7/2");
    window->SaveInput(); // cancelled
    ASSERT_EQ(seam.Dialogs.size(), 1u);
    EXPECT_EQ(seam.Dialogs[0].PresetName, "Konzola K7_2.kon");
}

TEST_F(WindowTest, TheGridCopiesTheSelectionWithItsHeaderForASpreadsheet) {
    ShowActive();
    window->Calculate();
    TScheduleGrid* grid = window->ScheduleGrid();
    window->Tabs()->setCurrentIndex(tabSchedule);
    grid->setFocus();
    QTest::keyClick(grid, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(grid, Qt::Key_C, Qt::ControlModifier);
    const QStringList lines = QGuiApplication::clipboard()->text().split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), grid->rowCount() + 1);
    EXPECT_EQ(lines[0].toStdString(), "Poz.\tNaziv\tØ [mm]\tKom\tL [m]\tUkupno [m]\tkg/m\tMasa [kg]");
    EXPECT_EQ(lines[1].count('\t'), 7);
    EXPECT_TRUE(lines[1].startsWith("1\t"));
    // And an HTML table beside it, for a word processor.
    const QString html = QGuiApplication::clipboard()->mimeData()->html();
    EXPECT_TRUE(html.contains("<tr><th>Poz.</th><th>Naziv</th><th>Ø [mm]</th>")) << html.toStdString();
    EXPECT_EQ(html.count("<tr>"), grid->rowCount() + 1);

    // A part: the rows and columns of the selected cells under their own headers.
    grid->clearSelection();
    grid->setRangeSelected(QTableWidgetSelectionRange(0, 3, 1, 4), true);
    EXPECT_EQ(grid->SelectionText().split('\n')[0].toStdString(), "Kom\tL [m]");
    EXPECT_EQ(grid->SelectionText().count('\n'), 3);
}

TEST_F(WindowTest, PrintingGoesThroughThePdfPagesOnThePrintersPaper) {
    window->Print();
    EXPECT_EQ(seam.LastMessage(), NoResultsWarning);
    EXPECT_EQ(seam.PrintDialogs, 0);
    window->Calculate();
    seam.Messages.clear();
    window->Print(); // cancelled
    EXPECT_EQ(seam.PrintDialogs, 1);
    EXPECT_EQ(seam.PrintFolder, QDir::homePath()) << "no file and no folder used yet";
    // With a file open, printing to a file proposes the file's folder.
    QDir(dir.path()).mkdir("projekt");
    {
        QFile file(Path("projekt/k.kon"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("[Ulaz]\r\nlc=500\r\n");
    }
    window->OpenFile(Path("projekt/k.kon"));
    window->Print();
    EXPECT_EQ(seam.PrintFolder, QFileInfo(Path("projekt")).absoluteFilePath());
    for (const QPageSize::PageSizeId paper : {QPageSize::A4, QPageSize::Letter}) {
        const QString out = Path(paper == QPageSize::A4 ? "a4.pdf" : "letter.pdf");
        seam.PrintTo = out;
        seam.PrintPaper = QPageSize(paper);
        window->Print();
        EXPECT_TRUE(seam.Messages.empty()) << seam.LastMessage();
        EXPECT_EQ(FileHead(out, 5), "%PDF-");
        // A sound PDF with its outline appended (qpdf reads its structure independently).
        QProcess check;
        check.start("qpdf", {"--check", out});
        ASSERT_TRUE(check.waitForFinished(30000)) << "qpdf is missing (scripts/install-deps.sh installs it)";
        EXPECT_EQ(check.exitCode(), 0) << check.readAllStandardOutput().toStdString();
        // The pages as the PDF report has them, on the chosen paper (poppler's pdfinfo).
        QProcess info;
        info.start("pdfinfo", {out});
        if (!info.waitForFinished(10000)) GTEST_SKIP() << "pdfinfo is missing";
        const QString text = QString::fromUtf8(info.readAllStandardOutput());
        EXPECT_TRUE(text.contains(paper == QPageSize::A4 ? "595 x 842" : "612 x 792")) << text.toStdString();
        EXPECT_FALSE(text.contains("Pages:           1\n")) << "the report and both drawings";
    }
}

TEST_F(WindowTest, TheDrawingsZoomAndPanFromTheKeyboard) {
    ShowActive();
    window->Calculate();
    window->Tabs()->setCurrentIndex(tabRebar);
    TDrawingView* view = window->RebarView();
    view->setFocus();
    QTest::keyClick(view, Qt::Key_Plus);
    EXPECT_GT(view->Zoom(), 1);
    const QPointF at = view->Offset();
    QTest::keyClick(view, Qt::Key_Left);
    EXPECT_GT(view->Offset().x(), at.x());
    QTest::keyClick(view, Qt::Key_Minus);
    QTest::keyClick(view, Qt::Key_Plus);
    QTest::keyClick(view, Qt::Key_0);
    EXPECT_EQ(view->Zoom(), 1);
    EXPECT_EQ(view->Offset(), QPointF());
}

TEST_F(WindowTest, KeysForTheExportsPrintingTheRecentFilesAndAbout) {
    ShowActive();
    for (const char* name : {"calculate", "word", "pdf", "print", "dxf", "ifc", "save", "open", "about"}) {
        QAction* a = window->Action(name);
        ASSERT_NE(a, nullptr) << name;
        EXPECT_TRUE(a->text().contains('&')) << name << ": a mnemonic";
        if (std::string(name) == "about") continue; // in the menu Pomoć; F1 is the help
        EXPECT_FALSE(a->shortcut().isEmpty()) << name;
        EXPECT_TRUE(a->toolTip().contains(a->shortcut().toString(QKeySequence::NativeText))) << name;
    }
    // The recent files: the menu of the arrow beside "Otvori ulaz...", from the keyboard.
    QTest::keyClick(Field("FEd"), Qt::Key_O, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_TRUE(window->RecentMenu()->isVisible());
    window->RecentMenu()->hide();
    window->Action("about")->trigger();
    ASSERT_EQ(seam.Messages.size(), 1u);
    const std::string about = seam.Messages[0].Text;
    for (const char* part : {"Tramvel ", "HRN EN 1992-1-1", "README.md", "verification.md"})
        EXPECT_NE(about.find(part), std::string::npos) << part << " in\n" << about;
}

} // namespace
} // namespace tramvel
