#!/usr/bin/env bash
# Installs the Debian packages that the build, the tests and the tools need.
# Idempotent and quick when everything is present already.
set -euo pipefail

PACKAGES=(
  cmake ninja-build g++ pkg-config
  libgtest-dev libgmock-dev libbenchmark-dev
  nlohmann-json3-dev
  clang-format-14 ccache bsdutils
  nodejs
  locales-all
  python3
  qt6-base-dev qt6-svg-dev qt6-translations-l10n fonts-liberation2
  python3-ezdxf libreoffice-draw-nogui
  libzip-dev python3-docx libreoffice-writer-nogui poppler-utils
  uuid-dev libifcplusplus-dev libboost-dev
  libutf8proc-dev qpdf
  libfmt-dev libfast-float-dev
  emscripten esbuild chromium python3-pil
)

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if ((${#missing[@]})); then
  echo "install-deps: installing ${missing[*]}"
  SUDO=""
  if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -qq
  $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# npm comes with Debian's package on a fresh machine; some images ship their own.
if ! command -v npm >/dev/null 2>&1; then
  SUDO=""
  if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
  $SUDO apt-get install -y -qq --no-install-recommends npm
fi
