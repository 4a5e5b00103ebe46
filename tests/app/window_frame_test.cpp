// The keyboard shortcuts, text beyond Latin-1, and the window's place on the screen.
#include <QScreen>

#include "app_fixture.h"

namespace tramvel {
namespace {

TEST_F(WindowTest, ShortcutsRunTheirCommands) {
    ShowActive();
    Field("FEd")->setFocus();
    const struct {
        QKeyCombination Keys;
        std::size_t Dialogs;  // file dialogs shown so far
        std::size_t Messages; // messages shown so far
    } cases[] = {
        {Qt::CTRL | Qt::Key_S, 1, 0},             // the save dialog (cancelled)
        {Qt::CTRL | Qt::Key_O, 2, 0},             // the open dialog (cancelled)
        {Qt::CTRL | Qt::SHIFT | Qt::Key_E, 2, 1}, // the Word report: nothing calculated yet
    };
    for (const auto& c : cases) {
        QTest::keyClick(Field("FEd"), c.Keys.key(), c.Keys.keyboardModifiers());
        EXPECT_EQ(seam.Dialogs.size(), c.Dialogs) << QKeySequence(c.Keys).toString().toStdString();
        EXPECT_EQ(seam.Messages.size(), c.Messages) << QKeySequence(c.Keys).toString().toStdString();
    }
    QTest::keyClick(Field("FEd"), Qt::Key_F9);
    EXPECT_TRUE(window->Design().Done);
}

TEST_F(WindowTest, LettersBeyondLatin1AreTypedAndKept) {
    ShowActive();
    QLineEdit* naziv = Field("Naziv");
    naziv->setFocus();
    naziv->selectAll();
    for (const QString& ch : {QString("K"), QString::fromUtf8("č"), QString::fromUtf8("α")})
        QTest::sendKeyEvent(QTest::Click, naziv, Qt::Key_unknown, ch, Qt::NoModifier);
    window->Calculate();
    EXPECT_EQ(window->Design().Input.Naziv, "Kčα");
}

TEST_F(WindowTest, TheWindowStaysInsideTheScreen) {
    const QRect avail = QGuiApplication::primaryScreen()->availableGeometry();
    // A position saved on a larger or a second screen.
    QWidget far;
    far.setGeometry(avail.right() + 2000, avail.bottom() + 2000, avail.width() + 500, avail.height() + 500);
    QSettings().setValue("geometry", far.saveGeometry());
    TFormMain w(seam);
    EXPECT_TRUE(avail.contains(w.geometry())) << avail.width() << "x" << avail.height();
}

// The whole frame, the window manager's title bar included, stays inside the screen: before the
// window is framed a title bar is assumed, once framed the frame itself is measured.
TEST_F(WindowTest, TheFrameStaysInsideASmallScreen) {
    const QRect avail = QGuiApplication::primaryScreen()->availableGeometry();
    for (const QRect& saved :
         {QRect(avail.topLeft(), avail.size()), QRect(avail.left(), avail.top() - 40, 1366, 768)}) {
        QWidget place;
        place.setGeometry(saved);
        QSettings().setValue("geometry", place.saveGeometry());
        TFormMain w(seam);
        EXPECT_TRUE(avail.contains(w.geometry().marginsAdded(QMargins(0, 24, 0, 0))))
            << "room for a title bar above the body";
        w.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
        const auto text = [](const QRect& r) {
            return std::to_string(r.x()) + "," + std::to_string(r.y()) + " " + std::to_string(r.width()) +
                   "x" + std::to_string(r.height());
        };
        // The title bar and the bottom edge on the screen; the sides too where the screen is at
        // least as wide as the window can be (the offscreen screen is narrower than a laptop's).
        const QRect frame = w.frameGeometry();
        const bool wideEnough = avail.width() >= frame.width() - w.width() + w.minimumWidth();
        EXPECT_TRUE(frame.top() >= avail.top() && frame.bottom() <= avail.bottom() &&
                    (!wideEnough || (frame.left() >= avail.left() && frame.right() <= avail.right())))
            << text(frame) << " in " << text(avail) << ", body " << text(w.geometry()) << ", least "
            << w.minimumWidth() << "x" << w.minimumHeight();
    }
}

// On a narrow window the status line moves under the buttons and its notes wrap: read whole.
TEST_F(WindowTest, TheStatusNotesAreReadWholeOnANarrowWindow) {
    ShowActive();
    window->Calculate();
    SetField("FEd", "450");
    ASSERT_TRUE(window->StaleShown());
    for (int width : {window->minimumSizeHint().width(), 1320}) {
        window->resize(width, 700);
        QApplication::processEvents();
        for (QLabel* label : {window->StatusLabel(), window->StaleLabel()}) {
            EXPECT_GE(label->width(), 300) << width;
            EXPECT_GE(label->height(), label->heightForWidth(label->width())) << width << ": not cut";
        }
    }
}

TEST_F(WindowTest, TheWindowFitsASmallLaptopScreen) {
    // 1366 x 768 at 125 % leaves about 1093 x 580 device-independent pixels for a window; the
    // input tab scrolls when there is less room than it wants.
    window->show();
    const QSize least = window->minimumSizeHint();
    EXPECT_LE(least.width(), 1024);
    EXPECT_LE(least.height(), 580);
}

} // namespace
} // namespace tramvel
