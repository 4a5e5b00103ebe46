// "Računaj odmah" (results that follow every change of the input) and the undo history.
#include <QFile>
#include <QTextEdit>

#include <algorithm>

#include "app/load_case_table.h"
#include "app/result_views.h"
#include "app_fixture.h"
#include "input/kon_file.h"
#include "report/status_line.h"

namespace tramvel {
namespace {

// Checks that an edit in the input reaches Design() and that the undo stack can walk the input
// back and forth. With live results on, a change waits until the event loop or FlushLiveResults()
// runs the design, so a test either waits or flushes before it reads the window. LiveTest turns
// the live mode on and starts from a finished design. The undo tests use WindowTest and compare
// the fields, the modified flag and the stack's index or count after every stretch of edits.
class LiveTest : public WindowTest {
protected:
    // The base class goes first because the window is used right after it. A failed ASSERT in
    // SetUp makes googletest skip the test body, so the tests below can rely on a finished design.
    void SetUp() override {
        WindowTest::SetUp();
        window->SetLiveResults(true);
        window->FlushLiveResults();
        ASSERT_TRUE(window->Design().Done) << "the default corbel designed at once";
    }
    // Types into a field as the user does: the field has the focus, the old text is replaced.
    void Type(const std::string& key, const QString& text) {
        // keyClicks sends one key per character, so "450" passes through 4 and 45, and the
        // selection makes the first key replace the old text.
        Field(key)->setFocus();
        Field(key)->selectAll();
        QTest::keyClicks(Field(key), text);
    }
};

TEST_F(WindowTest, LiveResultsAreOnByDefaultAndRemembered) {
    // Clearing the settings lets the first window show the default. It is destroyed before the
    // second is built, so the second can learn of the unchecked box only from what was saved.
    QSettings().clear();
    {
        TFormMain w(seam);
        EXPECT_TRUE(w.LiveResults());
        EXPECT_TRUE(w.LiveBox()->isChecked());
        w.LiveBox()->setChecked(false);
    }
    TFormMain again(seam);
    EXPECT_FALSE(again.LiveResults());
    EXPECT_FALSE(again.Design().Done) << "with the box off only Proračunaj designs";
}

TEST_F(LiveTest, AKeystrokeDesignsAtOnceAndKeepsTheTab) {
    ShowActive();
    window->Tabs()->setCurrentIndex(tabInput);
    Type("FEd", "450");
    // No flush here: qWaitFor runs the event loop, so the design has to come by itself within a
    // second. The wait is for 450 and not for Done, which is already true from SetUp.
    ASSERT_TRUE(QTest::qWaitFor([&] { return window->Design().Input.FEd == 450; }, 1000));
    EXPECT_TRUE(window->Design().Done);
    EXPECT_EQ(Status(), ResultStatusLine(window->Design()).Text);
    EXPECT_FALSE(window->StaleShown());
    EXPECT_EQ(window->Tabs()->currentIndex(), tabInput) << "typing never takes the user away";
    EXPECT_TRUE(Field("FEd")->hasFocus());
    // The other views follow when they are shown.
    window->Tabs()->setCurrentIndex(tabReport);
    EXPECT_NE(window->ReportView()->toPlainText().toStdString().find("450"), std::string::npos);
    window->Tabs()->setCurrentIndex(tabRebar);
    const auto& ents = window->RebarDrawing().Ents;
    EXPECT_TRUE(std::any_of(ents.begin(), ents.end(), [](const TEnt& e) {
        return e.Text.find("FEd = 450,0 kN") != std::string::npos;
    })) << "the drawing of the design shown";
    EXPECT_TRUE(seam.Messages.empty());
}

TEST_F(LiveTest, ABurstOfChangesDesignsOnce) {
    int runs = 0;
    // The runner counts and still calls Run(), so Design() gets real results.
    window->SetDesignRunner([&](TKonzola& k) {
        ++runs;
        k.Run();
    });
    // Nothing runs the event loop or flushes between the five changes. The value 450 comes third
    // and last, so the final input alone would not tell one run from several; the count does.
    for (const char* text : {"4", "45", "450", "4500", "450"}) SetField("FEd", text);
    window->FlushLiveResults();
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(window->Design().Input.FEd, 450);
}

TEST_F(LiveTest, AnInlineSketchEditDesignsAtOnce) {
    ShowActive();
    window->resize(1320, 800); // the whole sketch shows
    window->Tabs()->setCurrentIndex(tabInput);
    const THotArr& hots = Sketch()->HotSpots();
    const auto lc = std::find_if(hots.begin(), hots.end(), [](const THot& h) { return h.Key == "lc"; });
    ASSERT_NE(lc, hots.end());
    // The distance from begin() is the index HotCentre takes, which is why the search must have
    // succeeded first.
    QTest::mouseClick(Sketch(), Qt::LeftButton, {}, Sketch()->HotCentre(static_cast<int>(lc - hots.begin())));
    ASSERT_TRUE(Sketch()->Editing());
    Sketch()->InlineEditor()->selectAll();
    QTest::keyClicks(Sketch()->InlineEditor(), "450");
    QTest::keyClick(Sketch()->InlineEditor(), Qt::Key_Return);
    window->FlushLiveResults();
    EXPECT_EQ(window->Design().Input.lc, 450);
    EXPECT_FALSE(window->StaleShown());
}

TEST_F(LiveTest, BadInputKeepsTheLastGoodResultsAndSaysWhy) {
    // A corbel that passes (the default one fails its front bend), so that the colour tells the
    // last good results from the refused input.
    SetField("lc", "500");
    window->FlushLiveResults();
    ASSERT_EQ(StatusColor(), TFormMain::PassColor);
    // The comma operator switches the tab before the text is read, since a view catches up when it
    // is shown. The report tab then stays current through the loop, so the comparison there reads
    // a view that is on show.
    const std::string report =
        (window->Tabs()->setCurrentIndex(tabReport), window->ReportView()->toPlainText().toStdString());
    // The first text ends in the letter O, not a zero. The first three texts are refused as the
    // fields are read; the last is a valid number that the design itself refuses.
    const struct {
        const char* Key;
        const char* Text;
        const char* Status;
    } cases[] = {
        {"HEd", "6O", "Neispravan broj u polju: Horizontalna sila HEd"},
        // A Croatian reader's thousand, or one with three decimals: refused, never read as 1.
        {"FEd", "1.000",
         "Neodređen broj: 1.000 - tisuće pišite bez točke, decimale zarezom. Polje: Vertikalna sila FEd."},
        {"BrKom", "2,5", "Broj komada nije cijeli broj u polju: Broj istih konzola (BrKom)"},
        {"FEd", "0", "Greška u ulaznim podacima: Vertikalna sila FEd mora biti veća od 0."},
    };
    for (const auto& c : cases) {
        // Each case puts the old text back and must return to the pass colour, so the next one
        // starts from a good design.
        const std::string before = Field(c.Key)->text().toStdString();
        SetField(c.Key, c.Text);
        window->FlushLiveResults();
        EXPECT_EQ(Status(), c.Status);
        EXPECT_EQ(StatusColor(), TFormMain::FailColor);
        EXPECT_TRUE(window->StaleShown()) << c.Key;
        EXPECT_EQ(window->StaleLabel()->text().toStdString(), LiveStaleStatus);
        EXPECT_TRUE(window->Design().Done) << "the last good design stays, and exports with it";
        EXPECT_EQ(window->ReportView()->toPlainText().toStdString(), report);
        EXPECT_TRUE(seam.Messages.empty()) << "no dialog while typing";
        SetField(c.Key, QString::fromStdString(before));
        window->FlushLiveResults();
        EXPECT_EQ(StatusColor(), TFormMain::PassColor);
        EXPECT_FALSE(window->StaleShown());
    }
    // "Proračunaj" still says it all in a dialog.
    SetField("FEd", "0");
    // The loop left no messages, so the single one counted here comes from Calculate().
    window->Calculate();
    EXPECT_EQ(seam.Messages.size(), 1u);
}

TEST_F(WindowTest, UndoAndRedoEveryChangeOfTheInputThroughAFileOpen) {
    ShowActive();
    const QString file = Path("k.kon");
    TFieldTexts onDisk;
    onDisk.Text("FEd") = "300";
    onDisk.Text("hc") = "700";
    ASSERT_EQ(SaveKonFile(file.toStdString(), onDisk), std::nullopt);
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    f.close();

    QUndoStack* undo = window->UndoStack();
    // Typing in one field during one visit is one step; a new visit is another.
    Field("FEd")->setFocus();
    SetField("FEd", "4");
    SetField("FEd", "45");
    SetField("FEd", "450");
    EXPECT_EQ(undo->count(), 1);
    // HEd gets the focus but no new text, so the visit adds no step; it only keeps 460 from
    // merging with 450.
    Field("HEd")->setFocus();
    Field("FEd")->setFocus();
    SetField("FEd", "460");
    EXPECT_EQ(undo->count(), 2);
    window->InputTab()->ConcreteClassList()->setCurrentIndex(4);
    window->InputTab()->HMinBox()->setChecked(false);
    EXPECT_EQ(undo->count(), 4);
    // Opening a file is pushed as a step on top of the four edits instead of clearing the stack.
    window->OpenFile(file, false);
    EXPECT_EQ(Field("FEd")->text(), "300");
    EXPECT_EQ(undo->count(), 5);

    // Undo with the keys, as the user does, from inside a field.
    const struct {
        QKeyCombination Keys;
        const char* FEd;
        int Class;
        bool HMin;
        const char* hc;
    } steps[] = {
        {Qt::CTRL | Qt::Key_Z, "460", 4, false, "550"}, // the fields before the file
        {Qt::CTRL | Qt::Key_Z, "460", 4, true, "550"},
        {Qt::CTRL | Qt::Key_Z, "460", 2, true, "550"},
        {Qt::CTRL | Qt::Key_Z, "450", 2, true, "550"},
        {Qt::CTRL | Qt::Key_Z, "400", 2, true, "550"},
        {Qt::CTRL | Qt::Key_Y, "450", 2, true, "550"},
        {Qt::CTRL | Qt::SHIFT | Qt::Key_Z, "460", 2, true, "550"},
        {Qt::CTRL | Qt::Key_Y, "460", 4, true, "550"},
        {Qt::CTRL | Qt::Key_Y, "460", 4, false, "550"},
        {Qt::CTRL | Qt::Key_Y, "300", 2, true, "700"}, // the file again
    };
    for (const auto& s : steps) {
        // The keys go to a field this test never edits, so the step undone has to come from the
        // window's stack and not from the line edit's own history.
        QTest::keyClick(Field("hb"), s.Keys.key(), s.Keys.keyboardModifiers());
        const std::string what = QKeySequence(s.Keys).toString().toStdString() + " to FEd " + s.FEd;
        EXPECT_EQ(Field("FEd")->text().toStdString(), s.FEd) << what;
        EXPECT_EQ(window->InputTab()->ConcreteClassList()->currentIndex(), s.Class) << what;
        EXPECT_EQ(window->InputTab()->HMinBox()->isChecked(), s.HMin) << what;
        EXPECT_EQ(Field("hc")->text().toStdString(), s.hc) << what;
    }
    EXPECT_FALSE(window->Modified()) << "back at the file as opened";
    QTest::keyClick(Field("hb"), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_TRUE(window->Modified());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), bytes) << "undo never touches the file";
}

// The table of load cases is input like the fields: a row added and a force typed are undone
// and redone, and restoring them records no step of its own.
TEST_F(WindowTest, LoadCaseRowsAndTheirTextsAreUndoneAndRedone) {
    QUndoStack* undo = window->UndoStack();
    TLoadCaseTable* table = window->InputTab()->LoadCases();
    // The indexes are noted rather than fixed numbers, so the test holds however many steps the
    // row and its text take.
    const int start = undo->index();
    table->AddCase();
    table->Table()->item(0, 1)->setText("300");
    const TFieldTexts typed = window->InputTab()->Texts();
    ASSERT_EQ(typed.Cases, (std::vector<TCaseTexts>{{"", "300", ""}}));
    const int end = undo->index();
    ASSERT_GT(end, start);
    while (undo->index() > start) undo->undo();
    EXPECT_TRUE(window->InputTab()->Texts().Cases.empty());
    EXPECT_EQ(table->Table()->rowCount(), 0);
    while (undo->index() < end) undo->redo();
    EXPECT_TRUE(window->InputTab()->Texts() == typed);
    // A push during an undo would drop the steps still to be redone, so an unchanged count shows
    // that none happened.
    EXPECT_EQ(undo->count(), end) << "restoring records nothing";
}

} // namespace
} // namespace tramvel
