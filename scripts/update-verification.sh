#!/usr/bin/env bash
# Regenerates docs/verification.md from tests/verification/cases.json and the program's output.
# Run it after changing the cases or the engine; the test suite fails while the file is stale.
set -euo pipefail
cd "$(dirname "$0")/.."

if [ ! -f build/CMakeCache.txt ]; then
  cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
fi
cmake --build build --target tramvel_tests -j 2
mkdir -p docs
TRAMVEL_WRITE_VERIFICATION="$PWD/docs/verification.md" \
  build/tramvel_tests --gtest_filter='Verification.*' --gtest_brief=1
/usr/bin/python3 tests/verification/hand_calc.py --check tests/verification/cases.json
echo "docs/verification.md regenerated"
