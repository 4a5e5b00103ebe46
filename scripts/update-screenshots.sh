#!/usr/bin/env bash
# Grabs every tab of the window after the default calculation and the dialog of proposed
# dimensions (offscreen) into docs/window-*.png.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --build build --target tramvel_app_tests >/dev/null
TRAMVEL_SCREENSHOT_DIR="$PWD/docs" QT_QPA_PLATFORM=offscreen \
  ./build/tramvel_app_tests --gtest_filter='WindowTest.ScreenshotsOfEveryTab:SizingDialogTest.ScreenshotOfTheDialog'
