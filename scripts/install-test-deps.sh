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

# The page's packages (three.js, fflate) and the browser driver of its tests (puppeteer-core,
# pointed at Debian's chromium), pinned by web/package-lock.json.
web=web
if [ ! -f "$web/node_modules/.package-lock.json" ] || [ "$web/package-lock.json" -nt "$web/node_modules/.package-lock.json" ]; then
  echo "install-test-deps: installing the page's packages (npm ci)"
  (cd "$web" && npm ci --no-audit --no-fund --loglevel=error)
fi
