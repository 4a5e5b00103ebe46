// The screenshots of the README: every tab of the window after the default calculation, grabbed
// offscreen. They are written only when TRAMVEL_SCREENSHOT_DIR names a folder
// (scripts/update-screenshots.sh); otherwise the test only checks that each tab grabs.
#include <QDir>
#include <QPixmap>

#include <cstdlib>

#include "app/drawing_view.h"
#include "app_fixture.h"

namespace tramvel {
namespace {

TEST_F(WindowTest, ScreenshotsOfEveryTab) {
    window->SetLiveResults(true); // as a new user finds it
    window->show();
    QApplication::processEvents(); // framed and kept on the screen
    window->resize(1320, 800);     // then larger than the offscreen screen
    window->Calculate();
    ASSERT_TRUE(window->Design().Done);
    const char* folder = std::getenv("TRAMVEL_SCREENSHOT_DIR");
    const char* names[] = {"window-input.png", "window-report.png", "window-model.png", "window-rebar.png",
                           "window-schedule.png"};
    for (int tab = 0; tab < 5; ++tab) {
        window->Tabs()->setCurrentIndex(tab);
        QApplication::processEvents(); // the pending layout, as the event loop would do it
        const QPixmap shot = window->grab();
        EXPECT_FALSE(shot.isNull());
        if (folder) {
            EXPECT_TRUE(shot.save(QDir(folder).filePath(names[tab]))) << names[tab];
        }
    }
    // The input tab on a small laptop's screen of 1024 x 600: the window's body within the frame
    // and the desktop's panel.
    window->Tabs()->setCurrentIndex(tabInput);
    window->resize(1012, 540);
    QApplication::processEvents();
    const QPixmap small = window->grab();
    EXPECT_FALSE(small.isNull());
    if (folder) {
        EXPECT_TRUE(small.save(QDir(folder).filePath("window-input-1024x600.png")));
    }
}

} // namespace
} // namespace tramvel
