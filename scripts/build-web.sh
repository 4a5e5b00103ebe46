#!/usr/bin/env bash
# Builds the browser version into web/dist/: the core compiled with Debian's emscripten (into
# build-web/, incrementally) and the page's files beside it. Nothing is downloaded: the page's
# npm packages come from web/node_modules (npm ci, from web/package-lock.json).
set -euo pipefail
cd "$(dirname "$0")/.."

# Debian's emcc runs its JavaScript tools with node; a node that is not Debian's finds their
# modules (acorn) only here.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=1
jobs=${TRAMVEL_WEB_JOBS:-2}

if [ ! -f web/node_modules/.package-lock.json ] || [ web/package-lock.json -nt web/node_modules/.package-lock.json ]; then
  echo "build-web: installing the page's packages (npm ci)"
  (cd web && npm ci --no-audit --no-fund --loglevel=error)
fi

if [ ! -f build-web/build.ninja ]; then
  emcmake cmake -S src/web -B build-web -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
fi
# A folder configured before WebAssembly exceptions became the default keeps its cached choice:
# TRAMVEL_WEB_WASM_EXCEPTIONS=ON|OFF in the environment sets it.
if [ -n "${TRAMVEL_WEB_WASM_EXCEPTIONS:-}" ]; then
  emcmake cmake -S src/web -B build-web -DTRAMVEL_WEB_WASM_EXCEPTIONS="$TRAMVEL_WEB_WASM_EXCEPTIONS" >/dev/null
fi
nice -n 5 cmake --build build-web -j "$jobs"

node web/tools/assemble.mjs
echo "build-web: web/dist/index.html"
