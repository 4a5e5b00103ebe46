#!/usr/bin/env bash
# Installs the Node.js packages that the tests use: web-ifc, an IFC reader independent of our
# writer, pinned by tests/ifc/reader/package-lock.json. Idempotent and quick when installed.
set -euo pipefail
cd "$(dirname "$0")/.."

reader=tests/ifc/reader
stamp="$reader/node_modules/.package-lock.json"
if [ ! -f "$reader/node_modules/web-ifc/package.json" ] || [ ! -f "$stamp" ] ||
   [ "$reader/package-lock.json" -nt "$stamp" ]; then
  echo "install-test-deps: installing the IFC reader (npm ci)"
  (cd "$reader" && npm ci --no-audit --no-fund --loglevel=error)
fi
