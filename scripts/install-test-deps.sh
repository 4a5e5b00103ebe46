#!/usr/bin/env bash
# Installs the Node.js packages that the tests use: web-ifc and IFC-Lite (@ifc-lite/wasm), two
# IFC readers independent of our writer and of each other, pinned by
# tests/ifc/reader/package-lock.json. Idempotent and quick when installed.
set -euo pipefail
cd "$(dirname "$0")/.."

reader=tests/ifc/reader
stamp="$reader/node_modules/.package-lock.json"
if [ ! -f "$reader/node_modules/web-ifc/package.json" ] ||
   [ ! -f "$reader/node_modules/@ifc-lite/wasm/package.json" ] || [ ! -f "$stamp" ] ||
   [ "$reader/package-lock.json" -nt "$stamp" ]; then
  echo "install-test-deps: installing the IFC readers (npm ci)"
  (cd "$reader" && npm ci --no-audit --no-fund --loglevel=error)
fi
