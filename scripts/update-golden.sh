#!/usr/bin/env bash
# Rewrites the golden files of the tests from the current build, on purpose: review the diff
# (git diff tests/) before committing it.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j "$(nproc 2>/dev/null || echo 2)"
TRAMVEL_UPDATE_GOLDEN=1 ./build/tramvel_tests --gtest_filter='*Golden*' >/dev/null
git status --short tests/
