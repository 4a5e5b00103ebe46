// "Predloži dimenzije...": the dialog shows what the search returns, "Primijeni" writes the chosen
// proposal into the fields and calculates, the order and prices are remembered, a hopeless input
// says what fails, and closing during a search is safe.
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QPixmap>

#include <algorithm>
#include <cstdlib>

#include "app/drawing_view.h"
#include "app/sizing_dialog.h"
#include "app_fixture.h"
#include "input/read_input.h"
#include "sizing/sizing.h"

namespace tramvel {
namespace {

class SizingDialogTest : public WindowTest {
protected:
    // Triggers the command and waits for the dialog's first search.
    TSizingDialog* Open() {
        window->Action("propose")->trigger();
        auto* dialog = window->findChild<TSizingDialog*>();
        if (!dialog) return nullptr;
        Wait(dialog);
        return dialog;
    }
    static void Wait(TSizingDialog* dialog) {
        for (int i = 0; i < 2000 && dialog->Searching(); ++i) QTest::qWait(5);
        QApplication::processEvents();
    }
    static std::size_t Circles(const TCrtez& d) {
        return static_cast<std::size_t>(
            std::count_if(d.Ents.begin(), d.Ents.end(), [](const TEnt& e) { return e.Kind == ekCircle; }));
    }
};

TEST_F(SizingDialogTest, ShowsTheBestTenAndAppliesTheChosenOne) {
    TSizingDialog* dialog = Open();
    ASSERT_NE(dialog, nullptr);
    ASSERT_FALSE(dialog->Searching());
    ASSERT_TRUE(dialog->Result());
    const TSizingResult expected = ProposeDimensions(TUlaz{}, TSizingOptions{});
    const TSizingResult& shown = *dialog->Result();
    ASSERT_EQ(shown.Best.size(), 10u);
    EXPECT_EQ(shown.Best[0].hc, expected.Best[0].hc);
    EXPECT_EQ(shown.Best[0].hf, expected.Best[0].hf);
    ASSERT_EQ(dialog->Table()->rowCount(), 10);
    EXPECT_EQ(dialog->Table()->item(0, 1)->text().toStdString(), FmtFixed(0, expected.Best[0].hc));
    EXPECT_NE(dialog->SummaryLabel()->text().indexOf("Redoslijed: najmanja visina hc"), -1);
    // The default proposal keeps no warning (its column is widened for the full lower leg).
    EXPECT_EQ(expected.Best[0].Warnings.empty(), true);
    EXPECT_NE(dialog->WarningsLabel()->text().indexOf("Prijedlog 1: bez upozorenja."), -1);
    EXPECT_EQ(dialog->Table()->item(0, 4)->text().toStdString(), FmtFixed(0, expected.Best[0].hcol));
    EXPECT_TRUE(dialog->ApplyButton()->isEnabled());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    // The chart: every passing candidate, the best ten, the chosen one, three legend marks.
    EXPECT_EQ(Circles(dialog->ChartDrawing()), shown.Passing.size() + 10 + 1 + 3);

    // The third proposal, in another class when every class is searched.
    dialog->ClassBox()->setChecked(true);
    dialog->Search();
    Wait(dialog);
    ASSERT_EQ(dialog->Result()->Best.size(), 10u);
    dialog->Table()->selectRow(2);
    const TCandidate chosen = dialog->Result()->Best[2];
    dialog->Apply();
    EXPECT_EQ(Field("hc")->text().toStdString(), FmtFixed(0, chosen.hc));
    EXPECT_EQ(Field("hf")->text().toStdString(), FmtFixed(0, chosen.hf));
    EXPECT_EQ(Field("lc")->text().toStdString(), FmtFixed(0, chosen.lc));
    EXPECT_EQ(Field("hcol")->text().toStdString(), FmtFixed(0, chosen.hcol)); // the column it was designed in
    EXPECT_EQ(window->InputTab()->ConcreteClassList()->currentIndex(), chosen.Beton);
    // Calculated at once: the design of the proposal, ZADOVOLJAVA.
    EXPECT_TRUE(window->Design().Done);
    EXPECT_EQ(window->Design().Input.hc, chosen.hc);
    EXPECT_EQ(window->Design().SteelMass(), chosen.SteelMass);
    EXPECT_EQ(Status().rfind("ZADOVOLJAVA", 0), 0u) << Status();
    EXPECT_EQ(window->Tabs()->currentIndex(), tabReport);
    EXPECT_TRUE(window->Modified());
    QApplication::processEvents();
    EXPECT_EQ(window->findChild<TSizingDialog*>(), nullptr); // closed and gone
}

TEST_F(SizingDialogTest, RemembersTheOrderAndThePrices) {
    TSizingDialog* dialog = Open();
    ASSERT_NE(dialog, nullptr);
    dialog->OrderList()->setCurrentIndex(1);
    dialog->PriceBox(0)->setValue(99.5);
    dialog->PriceBox(1)->setValue(2.25);
    dialog->PriceBox(2)->setValue(41);
    dialog->Search();
    Wait(dialog);
    const TSizingOptions& used = dialog->Result()->Options;
    EXPECT_EQ(used.Order, TSizingOrder::LeastCost);
    EXPECT_EQ(used.Prices.Concrete, 99.5);
    EXPECT_EQ(used.Prices.Steel, 2.25);
    EXPECT_EQ(used.Prices.Formwork, 41);
    EXPECT_EQ(dialog->ChartMeasureList()->currentIndex(), 0); // the chart shows the cost
    dialog->reject();
    QApplication::processEvents();

    // A new dialog starts with them and searches with them; the class box starts off.
    TSizingDialog* again = Open();
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->OrderList()->currentIndex(), 1);
    EXPECT_EQ(again->PriceBox(0)->value(), 99.5);
    EXPECT_EQ(again->PriceBox(2)->value(), 41);
    EXPECT_FALSE(again->ClassBox()->isChecked());
    EXPECT_EQ(again->Result()->Options.Prices.Steel, 2.25);
    const TSizingResult expected = ProposeDimensions(TUlaz{}, again->Result()->Options);
    EXPECT_EQ(again->Result()->Best[0].Cost, expected.Best[0].Cost);

    // A saved price that cannot be one gives the default.
    again->reject();
    QApplication::processEvents();
    QSettings().setValue(SizingPriceKeys[1], "-3");
    TSizingDialog* third = Open();
    ASSERT_NE(third, nullptr);
    EXPECT_EQ(third->PriceBox(1)->value(), TUnitPrices{}.Steel);
}

TEST_F(SizingDialogTest, AHopelessInputSaysWhatFails) {
    SetField("ap", "60");
    SetField("bp", "120");
    TSizingDialog* dialog = Open();
    ASSERT_NE(dialog, nullptr);
    const QString summary = dialog->SummaryLabel()->text();
    EXPECT_NE(summary.indexOf("Nijedna konzola u granicama pretrage ne zadovoljava."), -1);
    EXPECT_NE(summary.indexOf("Čvor ispod ležaja (C-C-T)"), -1) << summary.toStdString();
    EXPECT_EQ(dialog->Table()->rowCount(), 0);
    EXPECT_FALSE(dialog->ApplyButton()->isEnabled());
    dialog->Apply(); // nothing to apply: nothing changes
    EXPECT_EQ(Field("hc")->text(), "550");
}

TEST_F(SizingDialogTest, InputThatCannotBeReadOpensNoDialog) {
    SetField("FEd", "abc");
    window->Action("propose")->trigger();
    EXPECT_EQ(window->findChild<TSizingDialog*>(), nullptr);
    EXPECT_EQ(seam.LastMessage(), "Neispravan broj u polju: Vertikalna sila FEd.");
    EXPECT_EQ(window->Tabs()->currentIndex(), tabInput);
}

TEST_F(SizingDialogTest, InputTheDesignRefusesIsShownInTheDialog) {
    SetField("FEd", "0");
    TSizingDialog* dialog = Open();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->SummaryLabel()->text().toStdString(),
              "GREŠKA: Vertikalna sila FEd mora biti veća od 0.");
    EXPECT_FALSE(dialog->ApplyButton()->isEnabled());
    EXPECT_TRUE(dialog->ChartDrawing().Ents.empty());
}

TEST_F(SizingDialogTest, ClosingDuringASearchStopsIt) {
    window->Action("propose")->trigger();
    auto* dialog = window->findChild<TSizingDialog*>();
    ASSERT_NE(dialog, nullptr);
    dialog->ClassBox()->setChecked(true);
    dialog->OrderList()->setCurrentIndex(1);
    dialog->Search(); // the longest search, stopped at once
    dialog->reject();
    QApplication::processEvents();
    EXPECT_EQ(window->findChild<TSizingDialog*>(), nullptr);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

// Enter in the table applies the selected row; the chart in the depth order tells the
// candidates at the one depth apart and says so.
TEST_F(SizingDialogTest, EnterAppliesTheSelectedRow) {
    TSizingDialog* dialog = Open();
    ASSERT_NE(dialog, nullptr);
    ASSERT_GE(dialog->Result()->Best.size(), 3u);
    const TCandidate third = dialog->Result()->Best[2];
    bool named = false;
    for (const TEnt& e : dialog->ChartDrawing().Ents)
        named = named || e.Text.rfind("lc [mm] (svi prijedlozi: hc = ", 0) == 0 || e.Text == "hc [mm]";
    EXPECT_TRUE(named);
    dialog->Table()->selectRow(2);
    QTest::keyClick(dialog->Table(), Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(Field("hc")->text().toStdString(), FmtFixed(0, third.hc));
    EXPECT_EQ(Field("lc")->text().toStdString(), FmtFixed(0, third.lc));
    EXPECT_TRUE(window->Design().Done);
}

// The picture of the README; written only when TRAMVEL_SCREENSHOT_DIR names a folder.
TEST_F(SizingDialogTest, ScreenshotOfTheDialog) {
    window->show();
    TSizingDialog* dialog = Open();
    ASSERT_NE(dialog, nullptr);
    dialog->OrderList()->setCurrentIndex(1);
    dialog->Search();
    Wait(dialog);
    dialog->Table()->selectRow(1);
    dialog->resize(1060, 800);
    QApplication::processEvents();
    const QPixmap shot = dialog->grab();
    EXPECT_FALSE(shot.isNull());
    if (const char* folder = std::getenv("TRAMVEL_SCREENSHOT_DIR")) {
        EXPECT_TRUE(shot.save(QDir(folder).filePath("window-sizing.png")));
    }
}

} // namespace
} // namespace tramvel
