#!/usr/bin/env bash
# Shared set-up of run.sh and test.sh: installs missing Debian packages and the emoji art,
# configures and builds (which bakes the assets). Safe to run again: it only does what is missing.
set -euo pipefail
cd "$(dirname "$0")/.."

PACKAGES=(
  build-essential cmake pkg-config ninja-build git
  libsdl2-dev libsdl2-image-dev libsdl2-mixer-dev libsdl2-ttf-dev libfribidi-dev libharfbuzz-dev
  libpugixml-dev nlohmann-json3-dev libcurl4-openssl-dev libmpg123-dev zlib1g-dev libjpeg-dev
  googletest libgtest-dev libbenchmark-dev
  libcairo2-dev libfreetype-dev libpng-dev librsvg2-dev libespeak-ng-dev espeak-ng libmp3lame-dev
  culmus fonts-noto-color-emoji fonts-dejavu-core
  xvfb xauth xdotool imagemagick sox libsox-fmt-mp3 clang libclang-rt-14-dev
  python3 ca-certificates
  desktop-file-utils appstream lintian help2man man-db
)

missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
# npm may come with a Node.js that is not Debian's (whose own npm package would conflict).
command -v npm >/dev/null 2>&1 || missing+=(nodejs npm)
if ((${#missing[@]})); then
  echo "setup: installing ${missing[*]}"
  SUDO=""
  [ "$(id -u)" -eq 0 ] || SUDO="sudo"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# Twemoji vector art for the baker (CC-BY 4.0), pinned by the lock file.
if [ ! -d tools/bake/node_modules/@twemoji/svg ]; then
  (cd tools/bake && npm ci --no-audit --no-fund --loglevel=error)
fi

BUILD=${BUILD:-build}
if [ ! -f "$BUILD/CMakeCache.txt" ]; then
  cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
fi
cmake --build "$BUILD" -j"$(nproc)"
