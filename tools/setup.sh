#!/usr/bin/env bash
# Shared set-up of run.sh and test.sh: installs missing Debian packages, configures and builds
# (which bakes the assets). Safe to run again: it only does what is missing.
set -euo pipefail
cd "$(dirname "$0")/.."

PACKAGES=(
  build-essential cmake pkg-config ninja-build git
  libsdl2-dev libsdl2-image-dev libsdl2-mixer-dev libsdl2-ttf-dev libfribidi-dev libharfbuzz-dev
  libpugixml-dev nlohmann-json3-dev libcurl4-openssl-dev libmpg123-dev zlib1g-dev libjpeg-dev libexif-dev
  googletest libgtest-dev libbenchmark-dev
  libcairo2-dev libfreetype-dev libpng-dev librsvg2-dev libimagequant-dev libespeak-ng-dev espeak-ng libmp3lame-dev
  culmus fonts-dejavu-core
  xvfb xauth xdotool imagemagick sox libsox-fmt-mp3 clang libclang-rt-14-dev
  python3 ca-certificates
  desktop-file-utils appstream lintian help2man man-db
)

missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  echo "setup: installing ${missing[*]}"
  SUDO=""
  [ "$(id -u)" -eq 0 ] || SUDO="sudo"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

BUILD=${BUILD:-build}
if [ ! -f "$BUILD/CMakeCache.txt" ]; then
  cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
fi
cmake --build "$BUILD" -j"$(nproc)"
