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
cli=./build/tramvel-cli
status=0
"$cli" "${args[@]}" --json > out/konzola.json || status=$?
if [ "$status" -eq 0 ]; then
  "$cli" "${args[@]}" --report > out/izvjestaj.txt
  "$cli" "${args[@]}" --ifc out/konzola.ifc --dxf out/nacrt.dxf \
    --png-model out/model.png --png-drawing out/nacrt.png # prints the status line
  echo "Proračun: out/konzola.json, izvještaj: out/izvjestaj.txt, IFC: out/konzola.ifc," \
    "nacrt: out/nacrt.dxf, slike: out/model.png, out/nacrt.png"
else
  echo "Ulazni podaci nisu prihvaćeni (vidi poruke iznad); rezultat: out/konzola.json" >&2
  exit "$status"
fi
