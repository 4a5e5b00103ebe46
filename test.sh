#!/usr/bin/env bash
# Installs what is missing, checks the formatting, builds with warnings as errors, and runs
# every test: once in a normal build and once with AddressSanitizer and
# UndefinedBehaviorSanitizer (that build leaves out the benchmarks).
set -euo pipefail
cd "$(dirname "$0")"

bash scripts/install-deps.sh
[ -x scripts/install-test-deps.sh ] && bash scripts/install-test-deps.sh

jobs=$(nproc 2>/dev/null || echo 2)
# ccache (when present) shares its cache between clones of the repository: paths are taken
# relative to this folder.
export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=1

bash scripts/check-format.sh

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTRAMVEL_WERROR=ON >/dev/null
cmake --build build -j "$jobs"
ctest --test-dir build --output-on-failure -j "$jobs"

# The browser version: the core built with emscripten into web/dist/, then the page driven in
# Chromium and the module's numbers compared with those of the command line just built.
bash scripts/build-web.sh
TRAMVEL_CLI="$PWD/build/tramvel-cli" node --test --test-concurrency=1 web/tests/

# The sanitizer build is built once per run and never debugged step by step: a unity build (each
# group of sources compiled as one file, so headers are parsed once per group) with line tables
# only (-g1, enough for the sanitizers' stack traces) takes about half the time. It is optimised
# at -O1, as AddressSanitizer's own documentation advises for usable speed (its tests run several
# times faster than at -O0); the frame pointers that its stack traces need stay
# (-fno-omit-frame-pointer, set with the sanitizers), and so do the assertions (no NDEBUG).
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DTRAMVEL_SANITIZE=ON -DTRAMVEL_BUILD_BENCH=OFF -DTRAMVEL_WERROR=ON \
  -DCMAKE_UNITY_BUILD=ON "-DCMAKE_CXX_FLAGS_DEBUG=-O1 -g1" >/dev/null
cmake --build build-asan -j "$jobs"
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --test-dir build-asan --output-on-failure -j "$jobs"
