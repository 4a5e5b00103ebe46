#!/usr/bin/env bash
# Installs what is missing, builds, and opens the window (with INPUT.kon opened and calculated
# when given). Without a display (or with TRAMVEL_HEADLESS=1) it designs the corbel of
# INPUT.kon (or the default one) headless instead, writing the results into ./out/. With --web
# it builds the browser version (web/dist/) and opens it, or prints its path without a display. The
# previous run's results are removed first, and nothing is written from an input that is
# rejected or cannot be read.
set -euo pipefail
cd "$(dirname "$0")"

if [ "${1:-}" = "--web" ] && [ $# -eq 1 ]; then
  bash scripts/install-deps.sh
  bash scripts/build-web.sh
  page="$PWD/web/dist/index.html"
  if { [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; } && command -v xdg-open >/dev/null 2>&1; then
    exec xdg-open "$page"
  fi
  echo "Stranica: file://$page"
  exit 0
fi
if [ $# -gt 1 ]; then
  echo "Upotreba: ./run.sh [ULAZ.kon] | ./run.sh --web" >&2
  exit 2
fi
input=()
if [ $# -eq 1 ]; then
  input=("$(realpath -m -- "$1")")
fi

bash scripts/install-deps.sh
export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=1
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
jobs=$(nproc 2>/dev/null || echo 2)

if [ -z "${TRAMVEL_HEADLESS:-}" ] && { [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; }; then
  cmake --build build --target tramvel -j "$jobs"
  exec ./build/tramvel "${input[@]}"
fi

cmake --build build --target tramvel-cli -j "$jobs"
cli=./build/tramvel-cli

outputs=(out/konzola.json out/izvjestaj.txt out/konzola.ifc out/nacrt.dxf out/model.png out/nacrt.png
  out/izvjestaj.docx out/izvjestaj.pdf)
mkdir -p out
rm -f -- "${outputs[@]}"

# One design run writes the JSON (through a temporary file, so that a rejected design leaves
# nothing), the IFC model, the DXF drawing, the two pictures and the Word and PDF reports; the
# report is the same design printed as text.
tmp=out/.konzola.json.$$ # made with the usual permissions, unlike mktemp's 0600
trap 'rm -f -- "$tmp"' EXIT
status=0
"$cli" "${input[@]}" --json --ifc out/konzola.ifc --dxf out/nacrt.dxf \
  --png-model out/model.png --png-drawing out/nacrt.png \
  --docx out/izvjestaj.docx --pdf out/izvjestaj.pdf > "$tmp" || status=$?
if [ "$status" -ne 0 ]; then
  rm -f -- "${outputs[@]}"
  if [ "$status" -eq 1 ]; then
    echo "Ulazni podaci nisu prihvaćeni (poruke iznad); ništa nije zapisano." >&2
  else
    echo "Proračun nije proveden (poruka iznad); ništa nije zapisano." >&2
  fi
  exit "$status"
fi
mv -- "$tmp" out/konzola.json
"$cli" "${input[@]}" --report > out/izvjestaj.txt
"$cli" "${input[@]}" # the status line
echo "Rezultati: out/konzola.json, out/izvjestaj.txt, out/konzola.ifc, out/nacrt.dxf," \
  "out/model.png, out/nacrt.png, out/izvjestaj.docx, out/izvjestaj.pdf"
