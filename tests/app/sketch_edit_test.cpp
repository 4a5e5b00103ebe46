// The sketch on the input tab: hot spots, hover and focus frames, and the inline editor.
#include <QKeyEvent>
#include <QScrollArea>
#include <QScrollBar>

#include <algorithm>

#include "app_fixture.h"

namespace tramvel {
namespace {

class SketchTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        ShowActive();
        // Larger than the offscreen screen, once shown (a first showing keeps the frame on the
        // screen): the whole input tab shows.
        window->resize(1320, 800);
        window->Tabs()->setCurrentIndex(tabInput);
    }
    int Hot(const std::string& key) const {
        const THotArr& hots = Sketch()->HotSpots();
        const auto it = std::find_if(hots.begin(), hots.end(), [&](const THot& h) { return h.Key == key; });
        return it == hots.end() ? -1 : static_cast<int>(it - hots.begin());
    }
    void Click(const std::string& key, Qt::MouseButton button = Qt::LeftButton) {
        QTest::mouseClick(Sketch(), button, {}, Sketch()->HotCentre(Hot(key)));
    }
    QLineEdit* Editor() const { return Sketch()->InlineEditor(); }
    void Type(const QString& text) {
        Editor()->selectAll();
        QTest::keyClicks(Editor(), text);
    }
};

TEST_F(SketchTest, ThirteenHotSpotsOneForEachKey) {
    std::vector<std::string> keys;
    for (const THot& h : Sketch()->HotSpots()) keys.push_back(h.Key);
    EXPECT_EQ(keys, (std::vector<std::string>{"FEd", "HEd", "ap", "ac", "hb", "lc", "hcol", "hc", "HGore",
                                              "HDolje", "hf", "b", "bp"}));
}

TEST_F(SketchTest, ClickingASpotEditsItsFieldInPlace) {
    const struct {
        const char* Key;
        const char* Typed;
        int Finish; // key that ends the edit
        const char* FieldAfter;
    } cases[] = {
        {"ac", "275", Qt::Key_Return, "275"},
        {"hb", "2.5", Qt::Key_Enter, "2,5"}, // the user's decimal separator
        {"FEd", "410,5", Qt::Key_Return, "410,5"},
        {"hc", "600", Qt::Key_Escape, "550"}, // Escape leaves the field as it was
        {"lc", " 450 ", Qt::Key_Return, "450"},
    };
    for (const auto& c : cases) {
        Click(c.Key);
        ASSERT_TRUE(Sketch()->Editing()) << c.Key;
        EXPECT_TRUE(Editor()->isVisible());
        EXPECT_TRUE(Editor()->hasFocus());
        EXPECT_EQ(Editor()->text(), Field(c.Key)->text()) << c.Key;
        EXPECT_EQ(Editor()->toolTip(), Field(c.Key)->toolTip());
        Type(c.Typed);
        QTest::keyClick(Editor(), static_cast<Qt::Key>(c.Finish));
        EXPECT_FALSE(Sketch()->Editing());
        EXPECT_FALSE(Editor()->isVisible());
        EXPECT_EQ(Field(c.Key)->text().toStdString(), c.FieldAfter) << c.Key;
    }
    EXPECT_EQ(seam.Beeps, 0);
    EXPECT_FALSE(window->Design().Done) << "editing never runs the design";
}

TEST_F(SketchTest, AnUnparsableValueBeepsShowsAHintAndLeavesTheField) {
    const struct {
        const char* Typed;
        const char* Hint;
    } cases[] = {
        {"2x5", "Neispravan broj"},
        {"1.000", "Neodređen broj: tisuće bez točke, decimale zarezom"},
    };
    for (const auto& c : cases) {
        seam.Beeps = 0;
        Click("ac");
        Type(c.Typed);
        QTest::keyClick(Editor(), Qt::Key_Return);
        EXPECT_EQ(seam.Beeps, 1);
        EXPECT_TRUE(Sketch()->BadNumberHint()->isVisible());
        EXPECT_EQ(Sketch()->BadNumberHint()->text().toStdString(), c.Hint);
        EXPECT_EQ(Field("ac")->text().toStdString(), "250");
        EXPECT_FALSE(Editor()->isVisible());
    }
}

TEST_F(SketchTest, LosingTheFocusOrClickingElsewhereCommits) {
    Click("ac");
    Type("260");
    Field("hcol")->setFocus();
    EXPECT_FALSE(Sketch()->Editing());
    EXPECT_EQ(Field("ac")->text().toStdString(), "260");
    EXPECT_EQ(Sketch()->FocusKey(), "hcol") << "the focus stays where the user put it";

    // A click on the next spot commits first, then opens that spot.
    Click("ac");
    Type("270");
    Click("bp");
    EXPECT_EQ(Field("ac")->text().toStdString(), "270");
    ASSERT_TRUE(Sketch()->Editing());
    EXPECT_EQ(Editor()->toolTip(), Field("bp")->toolTip());

    // A click on empty paper commits and opens nothing.
    Type("280");
    QTest::mouseClick(Sketch(), Qt::LeftButton, {}, QPoint(3, 3));
    EXPECT_FALSE(Sketch()->Editing());
    EXPECT_EQ(Field("bp")->text().toStdString(), "280");
}

TEST_F(SketchTest, TheClickedSpotIsFoundAgainAfterTheCommitMovesThePicture) {
    Click("lc");
    Type("3000"); // the committed value rescales the whole sketch
    const QPoint before = Sketch()->HotCentre(Hot("FEd"));
    Click("FEd");
    EXPECT_EQ(Field("lc")->text().toStdString(), "3000");
    ASSERT_TRUE(Sketch()->Editing());
    EXPECT_EQ(Editor()->toolTip(), Field("FEd")->toolTip());
    const QPoint after = Sketch()->HotCentre(Hot("FEd"));
    EXPECT_NE(after, before);
    EXPECT_LE((Editor()->geometry().center() - after).manhattanLength(), 2);
}

TEST_F(SketchTest, ClosingTheWindowCommitsAnOpenEditBeforeAskingToSave) {
    Click("ac");
    Type("260");
    seam.Answers = {TAnswer::Cancel};
    EXPECT_FALSE(window->close());
    EXPECT_EQ(Field("ac")->text().toStdString(), "260");
    EXPECT_EQ(seam.Questions, std::vector<TQuestion>{TQuestion::SaveChanges});
}

TEST_F(SketchTest, RightClickDoesNothing) {
    Click("ac", Qt::RightButton);
    EXPECT_FALSE(Sketch()->Editing());
    EXPECT_FALSE(Editor()->isVisible());
}

TEST_F(SketchTest, TheEditorStaysInsideTheSketch) {
    window->resize(900, 600); // a small sketch, so that spots near its edges push the editor in
    QApplication::processEvents();
    for (int i = 0; i < static_cast<int>(Sketch()->HotSpots().size()); ++i) {
        Sketch()->BeginInlineEdit(i);
        EXPECT_TRUE(Sketch()->rect().contains(Editor()->geometry())) << Sketch()->HotSpots()[i].Key;
        Sketch()->EndInlineEdit(false);
    }
}

TEST_F(SketchTest, ATypedValueReachesTheFieldBeforeAnyCommand) {
    Click("ac");
    Type("275");
    QTest::keyClick(Editor(), Qt::Key_F9); // the shortcut of "Proračunaj", the editor still open
    ASSERT_TRUE(window->Design().Done);
    EXPECT_EQ(window->Design().Input.ac, 275);
    EXPECT_EQ(Field("ac")->text().toStdString(), "275");

    // A tab switch commits too.
    window->Tabs()->setCurrentIndex(tabInput);
    Click("hb");
    Type("25");
    window->Tabs()->setCurrentIndex(tabModel);
    EXPECT_EQ(Field("hb")->text().toStdString(), "25");
}

TEST_F(SketchTest, HoverFramesOrangeAndTheFocusedFieldBlue) {
    QTest::mouseMove(Sketch(), Sketch()->HotCentre(Hot("ap")));
    EXPECT_EQ(Sketch()->HoverIndex(), Hot("ap"));
    EXPECT_EQ(Sketch()->cursor().shape(), Qt::PointingHandCursor);
    QTest::mouseMove(Sketch(), QPoint(3, 3));
    EXPECT_EQ(Sketch()->HoverIndex(), -1);
    EXPECT_EQ(Sketch()->cursor().shape(), Qt::ArrowCursor);

    Field("hf")->setFocus();
    EXPECT_EQ(Sketch()->FocusKey(), "hf");
    // The frames show in the picture.
    const auto pixels = [&](QRgb color) {
        const QImage image = Sketch()->grab().toImage();
        int n = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) n += (image.pixel(x, y) & 0xFFFFFF) == color;
        return n;
    };
    EXPECT_GT(pixels(TSketchView::FocusColor), 20);
    EXPECT_EQ(pixels(TSketchView::HoverColor), 0);
    QTest::mouseMove(Sketch(), Sketch()->HotCentre(Hot("hf")));
    EXPECT_GT(pixels(TSketchView::HoverColor), 20) << "the hovered spot is orange, even with the focus";
    EXPECT_EQ(pixels(TSketchView::FocusColor), 0);
}

} // namespace
} // namespace tramvel

namespace tramvel {
namespace {

// On a small screen the fields scroll beside the sketch: an edit in the sketch, the design
// that follows it and a visit to another tab leave the fields where the user scrolled them.
TEST_F(SketchTest, TheFieldsKeepTheirScrollPositionThroughASketchEditAndATabSwitch) {
    window->resize(1024, 600);
    QCoreApplication::processEvents();
    QScrollArea* fields = nullptr;
    for (QScrollArea* area : window->findChildren<QScrollArea*>())
        if (area->widget() == window->InputTab()) fields = area;
    ASSERT_NE(fields, nullptr);
    QScrollBar* bar = fields->verticalScrollBar();
    ASSERT_GT(bar->maximum(), 0) << "the fields do not fit at 1024x600";
    const int place = bar->maximum() / 2 + 1;
    bar->setValue(place);
    Field("FEd")->setFocus(); // a field above the place, out of sight
    bar->setValue(place);

    Click("lc");
    ASSERT_TRUE(Sketch()->Editing());
    Type("450");
    QTest::keyClick(Editor(), Qt::Key_Return);
    EXPECT_EQ(Field("lc")->text().toStdString(), "450");
    EXPECT_EQ(bar->value(), place) << "after the edit";
    window->Calculate();
    EXPECT_EQ(bar->value(), place) << "after the design";
    window->Tabs()->setCurrentIndex(tabReport);
    window->Tabs()->setCurrentIndex(tabInput);
    QCoreApplication::processEvents();
    EXPECT_EQ(bar->value(), place) << "after a tab switch";
}

} // namespace
} // namespace tramvel
