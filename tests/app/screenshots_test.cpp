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
}

} // namespace
} // namespace tramvel
