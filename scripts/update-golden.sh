#!/usr/bin/env bash
# Rewrites the IFC files that the golden tests compare against (tests/ifc/golden/) from the
# current writer. Run it only when the IFC output is meant to change, then review `git diff`.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${BUILD_DIR:-build}
cmake --build "$build" -j2 --target tramvel_tests
TRAMVEL_UPDATE_GOLDEN=1 "$build/tramvel_tests" --gtest_filter='IfcGolden.*'
git --no-pager diff --stat -- tests/ifc/golden || true
