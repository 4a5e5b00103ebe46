#!/usr/bin/env bash
# Installs what is missing, builds, and designs the corbel of INPUT.kon (or the default one)
# headless, writing the results into ./out/.
set -euo pipefail
cd "$(dirname "$0")"

bash scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j "$(nproc 2>/dev/null || echo 2)"

mkdir -p out
args=()
[ $# -ge 1 ] && args+=("$1")
./build/tramvel-cli "${args[@]}" --json > out/konzola.json
./build/tramvel-cli "${args[@]}" --report > out/izvjestaj.txt || true
echo "Rezultat: out/konzola.json, izvještaj: out/izvjestaj.txt"
