// "Proračunaj": reading the fields, the run, the status line and the views.
#include <QTextBrowser>

#include <limits>
#include <stdexcept>

#include "app/result_views.h"
#include "app_fixture.h"
#include "report/status_line.h"

namespace tramvel {
namespace {

// Drives the main window through Calculate and checks what the user then sees: the status text and
// its color, the report, the schedule grid and the messages. The fixture's seam plays the user: a
// test presets answers and file paths in it and reads back the messages, questions and dialogs it
// recorded. A run goes from the field texts through reading into the design, and from there to the
// views. Failures are tried in the reading, in the check of the input and in the run itself, and
// the earlier report has to survive them. The last test checks WithRecentFile alone, without a
// window.
std::string ReportText(const TFormMain& w) {
    return w.ReportView()->toPlainText().toStdString();
}

TEST_F(WindowTest, CalculateOnANewWindowShowsTheDefaultDesign) {
    EXPECT_EQ(window->windowTitle(), QString::fromUtf8("bez naziva[*] – Tramvel"));
    EXPECT_EQ(window->Tabs()->count(), 5);
    EXPECT_EQ(Status(), "");
    EXPECT_EQ(window->ScheduleGrid()->rowCount(), 1); // the two empty rows: header and one

    window->Calculate();

    ASSERT_TRUE(window->Design().Done);
    // The first check ties the status to the design's own result line, the second pins its exact
    // wording and numbers.
    EXPECT_EQ(Status(), ResultStatusLine(window->Design()).Text);
    // The default corbel's main tie bends behind the bearing plate: the design fails, in red.
    EXPECT_EQ(Status(),
              "NE ZADOVOLJAVA - Savijanje zatege iza ležajne ploče (J.3(2)): 330,8 %  (upozorenja: 2)");
    EXPECT_EQ(StatusColor(), TFormMain::FailColor);
    EXPECT_EQ(window->Tabs()->currentIndex(), tabReport);
    EXPECT_EQ(window->Tabs()->tabText(tabReport).toStdString(), "Proračun");
    EXPECT_NE(ReportText(*window).find("PRORAČUN KRATKE KONZOLE - Konzola K1"), std::string::npos);
    EXPECT_NE(window->ReportView()->toHtml().indexOf("<table"), -1) << "tables are tables";
    // What is selected and copied is the text with its symbols.
    window->ReportView()->selectAll();
    const std::string copied = window->ReportView()->textCursor().selectedText().toStdString();
    for (const char* symbol : {"σRd,max", "10³", "γc", "Ø"})
        EXPECT_NE(copied.find(symbol), std::string::npos) << symbol;
    // Three positions, an empty row, then the report's recapitulation: its header row in bold,
    // steel by diameter and in total, concrete, formwork and steel per m³ with their units.
    TScheduleGrid* grid = window->ScheduleGrid();
    // Rows count from 0: the positions are 0 to 2, the empty row is 3, the recapitulation's header
    // 4, two diameters 5 and 6, then total steel 7, concrete 8, formwork 9 and steel per m³ 10, so
    // 11 rows.
    EXPECT_EQ(grid->rowCount(), 11);
    EXPECT_EQ(grid->horizontalHeaderItem(2)->text().toStdString(), "Ø [mm]");
    EXPECT_EQ(grid->item(4, 1)->text().toStdString(), "Rekapitulacija");
    EXPECT_EQ(grid->item(4, 7)->text().toStdString(), "Količina");
    EXPECT_TRUE(grid->item(4, 1)->font().bold());
    EXPECT_FALSE(grid->item(5, 1)->font().bold());
    EXPECT_EQ(grid->item(7, 1)->text().toStdString(), "Ukupno armatura B500B");
    EXPECT_TRUE(grid->item(8, 7)->text().endsWith(" m³"));
    EXPECT_TRUE(grid->item(9, 7)->text().endsWith(" m²"));
    EXPECT_TRUE(window->ScheduleGrid()->editTriggers() == QAbstractItemView::NoEditTriggers);
    EXPECT_FALSE(window->RebarDrawing().Ents.empty());
    EXPECT_FALSE(window->ModelDrawing().Ents.empty());
    EXPECT_TRUE(seam.Messages.empty());
}

TEST_F(WindowTest, AFieldThatIsNoNumberStopsTheCalculationThere) {
    ShowActive();
    window->Calculate();
    const std::string before = Status();

    // The two texts fail for different reasons: abc is no number at all, while 1.000 could mean a
    // thousand or one and is refused rather than guessed.
    const struct {
        const char* Text;
        const char* Message;
    } cases[] = {
        {"abc", "Neispravan broj u polju: Horizontalna sila HEd."},
        {"1.000",
         "Neodređen broj: 1.000 - tisuće pišite bez točke, decimale zarezom. Polje: Horizontalna sila "
         "HEd."},
    };
    for (const auto& c : cases) {
        seam.Messages.clear();
        // Leaving the input tab first makes the check below prove that Calculate itself switched
        // back to it.
        window->Tabs()->setCurrentIndex(tabReport);
        SetField("HEd", c.Text);
        window->Calculate();

        EXPECT_EQ(window->Tabs()->currentIndex(), tabInput);
        EXPECT_TRUE(Field("HEd")->hasFocus());
        ASSERT_EQ(seam.Messages.size(), 1u);
        EXPECT_EQ(seam.Messages[0].Kind, TMessageKind::Error);
        EXPECT_EQ(seam.Messages[0].Text, c.Message);
        EXPECT_EQ(Status(), before) << "the last good results stay";
        // 60 is the default from the first run; neither bad text may reach the design.
        EXPECT_EQ(window->Design().Input.HEd, 60);
        // Framed red until it reads.
        EXPECT_EQ(window->BadField(), Field("HEd"));
        EXPECT_NE(Field("HEd")->styleSheet().indexOf("border"), -1);
    }
    SetField("HEd", "60");
    window->Calculate();
    EXPECT_EQ(window->BadField(), nullptr);
    EXPECT_TRUE(Field("HEd")->styleSheet().isEmpty());
}

TEST_F(WindowTest, AHalfReadableInputChangesNothingAndExportsKeepTheLastDesign) {
    window->Calculate();
    const std::string report = ReportText(*window);
    // FEd reads well as 500, yet the design must still show 400 afterwards: the fields are taken
    // over together or not at all.
    SetField("FEd", "500"); // read first ...
    SetField("HEd", "6O");  // ... then this stops the reading
    window->Calculate();

    EXPECT_EQ(window->Design().Input.FEd, 400);
    EXPECT_TRUE(window->Design().Done);
    EXPECT_EQ(ReportText(*window), report);
    EXPECT_TRUE(window->StaleShown());

    // The export asks first, then writes the design that the views show.
    seam.Messages.clear();
    seam.Answers = {TAnswer::Yes};
    seam.SavePaths = {Path("k.ifc")};
    window->ExportIfc();
    ASSERT_EQ(seam.Questions, std::vector<TQuestion>{TQuestion::ExportStale});
    EXPECT_TRUE(QFileInfo::exists(Path("k.ifc")));
    EXPECT_EQ(seam.LastMessage(), ("IFC je spremljen:\n" + Path("k.ifc")).toStdString());
}

TEST_F(WindowTest, ARejectedInputTurnsTheStatusRedAndBlocksTheExports) {
    window->Calculate();
    const std::string report = ReportText(*window);
    const int rows = window->ScheduleGrid()->rowCount();
    // Both texts are numbers, so the reading succeeds and it is the check of the input that
    // refuses them. Two bad values are set because the message has to list both.
    SetField("hc", "0");
    SetField("fyk", "-500");
    window->Calculate();

    EXPECT_FALSE(window->Design().Done);
    EXPECT_EQ(Status().rfind(std::string(InputErrorStatus) + ": ", 0), 0u) << Status();
    EXPECT_EQ(StatusColor(), TFormMain::FailColor);
    ASSERT_EQ(seam.Messages.size(), 1u);
    EXPECT_EQ(seam.Messages[0].Kind, TMessageKind::Error);
    EXPECT_EQ(seam.Messages[0].Text.rfind("GREŠKA: ", 0), 0u) << seam.Messages[0].Text;
    EXPECT_NE(seam.Messages[0].Text.find('\n'), std::string::npos) << "both errors, one per line";
    // The old report and grid stay on the screen, but Done is now false, so the exports below must
    // refuse although there is something to see.
    EXPECT_EQ(ReportText(*window), report);
    EXPECT_EQ(window->ScheduleGrid()->rowCount(), rows);

    for (auto command :
         {&TFormMain::ExportReport, &TFormMain::ExportPdf, &TFormMain::ExportDxf, &TFormMain::ExportIfc}) {
        seam.Messages.clear();
        (window.get()->*command)();
        ASSERT_EQ(seam.Messages.size(), 1u);
        EXPECT_EQ(seam.Messages[0].Kind, TMessageKind::Warning);
        EXPECT_EQ(seam.Messages[0].Text, NoResultsWarning);
    }
    EXPECT_TRUE(seam.Dialogs.empty());
}

TEST_F(WindowTest, NumbersReadAsTheUserTypesThem) {
    const struct {
        const char* Key;
        const char* Text;
        // The pointer to member names the field in which the value must arrive, so one loop can
        // check different fields.
        double TUlaz::*Field;
        double Expected;
    } cases[] = {{"gc", "1.5", &TUlaz::gc, 1.5},
                 {"gc", " 1,5 ", &TUlaz::gc, 1.5},
                 {"FEd", "4e2", &TUlaz::FEd, 400},
                 {"FEd", " 400 ", &TUlaz::FEd, 400},
                 {"gs", "1,15", &TUlaz::gs, 1.15}};
    for (const auto& c : cases) {
        SetField(c.Key, c.Text);
        // The result is compared exactly, without a tolerance: the text has to give the same
        // double as the literal, so "1,15" must become 1.15 itself.
        window->Calculate();
        EXPECT_EQ(window->Design().Input.*c.Field, c.Expected) << c.Key << " " << c.Text;
    }
    SetField("BrKom", "3");
    window->Calculate();
    EXPECT_EQ(window->Design().Input.BrKom, 3);
    SetField("Naziv", "");
    window->Calculate();
    EXPECT_TRUE(window->Design().Done);
    EXPECT_EQ(window->Design().Input.Naziv, "");
    EXPECT_TRUE(seam.Messages.empty());
}

TEST_F(WindowTest, TheStatusLineSaysWhenTheFieldsNoLongerMatchTheResults) {
    EXPECT_FALSE(window->StaleShown()); // nothing calculated yet
    SetField("FEd", "450");
    EXPECT_FALSE(window->StaleShown());
    window->Calculate();
    EXPECT_FALSE(window->StaleShown());

    // Each Undo restores the value of the last run. The notice must then vanish, so it has to
    // follow from comparing the fields with that run, not from a flag that an edit sets.
    const struct {
        std::function<void()> Edit, Undo;
    } edits[] = {
        {[&] { SetField("hc", "560"); }, [&] { SetField("hc", "550"); }},
        {[&] { window->InputTab()->ConcreteClassList()->setCurrentIndex(4); },
         [&] { window->InputTab()->ConcreteClassList()->setCurrentIndex(2); }},
        {[&] { window->InputTab()->HMinBox()->setChecked(false); },
         [&] { window->InputTab()->HMinBox()->setChecked(true); }},
        {[&] { window->InputTab()->NodeModelList()->setCurrentIndex(1); },
         [&] { window->InputTab()->NodeModelList()->setCurrentIndex(0); }},
    };
    for (const auto& e : edits) {
        e.Edit();
        EXPECT_TRUE(window->StaleShown());
        EXPECT_EQ(window->StaleLabel()->text().toStdString(), StaleResultsStatus);
        e.Undo();
        EXPECT_FALSE(window->StaleShown());
    }
    SetField("hc", "560");
    window->Calculate();
    EXPECT_FALSE(window->StaleShown());
}

TEST_F(WindowTest, AFieldChangeRebuildsTheSketchButNeverRunsTheDesign) {
    // The text height changes with lc, so it shows whether the sketch was rebuilt: it differs at
    // 2000, and returns to the first value when 200x does not read and the design's lc is used.
    const double before = Sketch()->Sketch().TextHeight;
    SetField("lc", "2000");
    EXPECT_NE(Sketch()->Sketch().TextHeight, before);
    SetField("lc", "200x"); // half-typed: the design's value stays in the picture
    EXPECT_EQ(Sketch()->Sketch().TextHeight, before);
    EXPECT_FALSE(window->Design().Done);
    EXPECT_EQ(Status(), "");
}

TEST_F(WindowTest, AnUnexpectedFailureOfTheRunTurnsTheStatusRed) {
    window->Calculate();
    const std::string report = ReportText(*window);
    window->SetDesignRunner([](TKonzola& k) {
        k.Done = true; // half done, as a failure in the middle may leave it
        throw std::runtime_error("nema memorije");
    });
    window->Calculate();
    // The runner left Done true, so the window has to clear it; otherwise the exports would accept
    // a half-made design.
    EXPECT_FALSE(window->Design().Done);
    EXPECT_EQ(Status(), RunFailedStatus);
    EXPECT_EQ(StatusColor(), TFormMain::FailColor);
    EXPECT_EQ(seam.LastMessage(), "Proračun nije uspio: nema memorije.");
    EXPECT_EQ(ReportText(*window), report);
    // An override cursor applies to the whole application, so it has to be restored on the path of
    // the exception too.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr) << "the hourglass is gone";
    seam.Messages.clear();
    window->ExportDxf();
    EXPECT_EQ(seam.LastMessage(), NoResultsWarning);
}

TEST_F(WindowTest, AUtilisationThatIsNotANumberDoesNotPass) {
    window->SetDesignRunner([](TKonzola& k) {
        k.Run();
        // Every ordered comparison with NaN is false, so a failure test of the form MaxUtil > 1
        // would let it pass. The normal run before this line fills in the other results.
        k.Res.MaxUtil = std::numeric_limits<double>::quiet_NaN();
    });
    window->Calculate();
    EXPECT_EQ(Status().rfind("NE ZADOVOLJAVA", 0), 0u) << Status();
    EXPECT_EQ(StatusColor(), TFormMain::FailColor);
}

// WithRecentFile puts the path in front, removes its earlier entry and keeps five. With a to e in
// the list, f pushes out e, but opening e again only moves it forward and loses nothing.
TEST(RecentFiles, TheLastFiveWithTheNewestFirst) {
    const struct {
        QStringList Before;
        QString Path;
        QStringList After;
    } cases[] = {
        {{}, "a", {"a"}},
        {{"a", "b"}, "b", {"b", "a"}},
        {{"a", "b", "c", "d", "e"}, "f", {"f", "a", "b", "c", "d"}},
        {{"a", "b", "c", "d", "e"}, "e", {"e", "a", "b", "c", "d"}},
    };
    for (const auto& c : cases) EXPECT_EQ(WithRecentFile(c.Before, c.Path), c.After) << c.Path.toStdString();
}

} // namespace
} // namespace tramvel
