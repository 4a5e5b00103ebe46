// The keyboard shortcuts, text beyond Latin-1, and the window's place on the screen.
#include <QMenuBar>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>

#include <set>

#include "app/fields_splitter.h"
#include "app/input_tab.h"
#include "app/load_case_table.h"
#include "app/sizing_dialog.h"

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

// After "Dodaj slučaj" the new row's name is typed at once.
TEST_F(WindowTest, ANewCaseTakesTheFocusInItsName) {
    ShowActive();
    TLoadCaseTable* cases = window->InputTab()->LoadCases();
    QTest::mouseClick(cases->AddButton(), Qt::LeftButton);
    EXPECT_EQ(cases->Table()->currentRow(), 0);
    EXPECT_EQ(cases->Table()->currentColumn(), 0);
    EXPECT_NE(qobject_cast<QLineEdit*>(QApplication::focusWidget()), nullptr) << "the cell's editor is open";
}

// The window's labels write the Greek letters and the relation signs as symbols.
TEST_F(WindowTest, CaptionsShowTheSymbols) {
    QStringList labels;
    for (QLabel* l : window->InputTab()->findChildren<QLabel*>()) labels << l->text();
    const QString all = labels.join('\n') + window->InputTab()->HMinBox()->text();
    for (const char* symbol : {"γc", "γs", "αcc", "HEd ≥ 0,2·FEd"})
        EXPECT_TRUE(all.contains(QString::fromUtf8(symbol))) << symbol;
    for (const char* plain : {"gama,", "alfa,", ">="}) EXPECT_FALSE(all.contains(plain)) << plain;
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

// The status bar keeps its height whatever its texts: the tabs do not move when the verdict
// grows or the stale note comes; a value keeps its unit on its line.
TEST_F(WindowTest, TheLayoutDoesNotJumpWhenTheStatusChanges) {
    ShowActive();
    for (int width : {window->minimumSizeHint().width(), 1320}) {
        window->resize(width, 700);
        window->Calculate();
        QApplication::processEvents();
        const QRect tabs = window->Tabs()->geometry();
        SetField("FEd", QString::number(440 + width % 7)); // the stale note
        window->StatusLabel()->setText(QString(400, 'x'));
        QApplication::processEvents();
        EXPECT_EQ(window->Tabs()->geometry(), tabs) << width;
        window->Calculate();
        QApplication::processEvents();
        EXPECT_EQ(window->Tabs()->geometry(), tabs) << width;
    }
    EXPECT_FALSE(window->StatusLabel()->wordWrap()) << "no value broken from its unit";
}

// The menu bar holds every command with its shortcut; the title names the file.
TEST_F(WindowTest, TheMenuBarHoldsEveryCommand) {
    QStringList menus;
    std::set<std::string> inMenus;
    for (QAction* m : window->menuBar()->actions()) {
        QString title = m->text();
        menus << title.remove('&');
        for (QAction* a : m->menu()->actions())
            if (!a->objectName().isEmpty()) inMenus.insert(a->objectName().toStdString());
    }
    EXPECT_EQ(menus, QStringList({"Datoteka", "Uredi", QString::fromUtf8("Proračun"), "Izvoz",
                                  QString::fromUtf8("Pomoć")}));
    for (const char* name : {"new", "open", "save", "saveas", "quit", "undo", "redo", "calculate", "propose",
                             "warnings", "word", "pdf", "print", "dxf", "ifc", "help", "about"}) {
        EXPECT_TRUE(inMenus.count(name)) << name;
        if (std::string(name) != "about") {
            EXPECT_FALSE(window->Action(name)->shortcut().isEmpty()) << name;
        }
    }
    EXPECT_EQ(window->windowTitle(), QString::fromUtf8("bez naziva[*] – Tramvel"));
}

// "Predloži dimenzije" lies with its whole frame inside the screen, from a small laptop's up.
TEST(SizingDialogPlace, TheFrameFitsTheScreen) {
    const int title = 32;
    for (const QRect& screen : {QRect(0, 0, 1024, 600), QRect(0, 0, 1366, 768), QRect(0, 0, 2560, 1440),
                                QRect(1366, 0, 1024, 600), QRect(0, 0, 1366, 728)}) {
        for (const QPoint& centre : {screen.center(), screen.topLeft(), screen.bottomRight()}) {
            const QRect g = FittedDialogGeometry(screen, TSizingDialog::PreferredSize, centre, title);
            EXPECT_TRUE(screen.contains(g.adjusted(-6, -title, 6, 6)))
                << screen.width() << "x" << screen.height() << " " << g.x() << "," << g.y() << " "
                << g.width() << "x" << g.height();
            EXPECT_EQ(g.size(),
                      TSizingDialog::PreferredSize.boundedTo(screen.adjusted(6, title, -6, -6).size()));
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

// The fields whole beside the sketch where the window has room for both; on a small screen the
// sketch keeps its width and the fields scroll; a division the user dragged holds.
TEST_F(WindowTest, TheFieldsShowWholeBesideTheSketchWhereThereIsRoom) {
    // The input tab's panes on their own, free of the window's place on the small offscreen screen.
    TUlaz fallback;
    auto* tab = new TInputTab(seam, [&]() -> const TUlaz& { return fallback; });
    auto* fields = new QScrollArea;
    fields->setWidget(tab);
    fields->setWidgetResizable(true);
    tab->SketchPane()->setMinimumWidth(300);
    TFieldsSplitter split(fields, tab->SketchPane());
    split.show();
    const struct {
        int Width;
        bool FieldsWhole;
    } cases[] = {{1300, true}, {1900, true}, {1000, false}};
    for (const auto& c : cases) {
        split.resize(c.Width, 700);
        QCoreApplication::processEvents();
        EXPECT_EQ(fields->horizontalScrollBar()->maximum() == 0, c.FieldsWhole) << c.Width;
        EXPECT_GE(tab->SketchPane()->width(), 300) << c.Width;
    }
    // Dragged by the user: a wider window widens the sketch only.
    split.setSizes({500, split.width() - 500});
    emit split.splitterMoved(500, 1);
    split.resize(1500, 700);
    QCoreApplication::processEvents();
    EXPECT_TRUE(split.UserDivided());
    EXPECT_EQ(fields->width(), 500);
}

} // namespace
} // namespace tramvel
