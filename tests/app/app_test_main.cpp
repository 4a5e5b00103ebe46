// The window tests run in a Qt application of widgets on the offscreen platform, also when CTest
// lists them at build time without a display.
#include <QApplication>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdlib>

#include "base/number_text.h"

int main(int argc, char** argv) {
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    ::testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    QApplication::setApplicationName("Tramvel");
    QApplication::setOrganizationName("Tramvel");
    // Settings go to a test folder, never to the user's, and to one of this process's own:
    // CTest runs several test processes at once, and each clears and fills the recent files.
    QStandardPaths::setTestModeEnabled(true);
    QTemporaryDir settings;
    if (settings.isValid())
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings.path());
    tramvel::SetDecimalSeparator(',');
    return RUN_ALL_TESTS();
}
