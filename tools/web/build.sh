#!/usr/bin/env bash
# Builds the game as a web site, offline: tools/web/build.sh [SITE_DIR]. Installs emscripten and
# the libraries' source packages, builds the libraries once into ~/.cache/otipele-web (shared by
# later builds and fresh clones), bakes the assets with the native baker, builds the game with
# emcc and writes a static folder (default build-web/site) that any web server can serve.
set -euo pipefail
cd "$(dirname "$0")/../.."
ROOT=$PWD
JOBS=${JOBS:-6}
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}

PREFIX=$(tools/web/libs.sh | tail -1)

# The assets come from the native baker (the native build's own tree when it is there).
NATIVE=${NATIVE_BUILD:-build}
if [ ! -f "$NATIVE/CMakeCache.txt" ]; then
  BUILD=$NATIVE tools/setup.sh >/dev/null  # installs the native packages too; builds everything once
else
  cmake --build "$NATIVE" -j"$JOBS" --target assets >/dev/null
fi

OUT=${WEB_BUILD:-build-web}
# A new library prefix (new source versions) means configuring afresh.
if ! grep -qx "CMAKE_PREFIX_PATH:UNINITIALIZED=$PREFIX" "$OUT/CMakeCache.txt" 2>/dev/null; then
  rm -rf "$OUT/CMakeCache.txt" "$OUT/CMakeFiles"
  PKG_CONFIG_PATH="$PREFIX/lib/pkgconfig" PKG_CONFIG_LIBDIR="$PREFIX/lib/pkgconfig" \
    emcmake cmake -S . -B "$OUT" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_PREFIX_PATH="$PREFIX" \
      -DCMAKE_FIND_ROOT_PATH="$PREFIX" >/dev/null
fi
PKG_CONFIG_PATH="$PREFIX/lib/pkgconfig" PKG_CONFIG_LIBDIR="$PREFIX/lib/pkgconfig" cmake --build "$OUT" -j"$JOBS"

SITE=${1:-$OUT/site}
mkdir -p "$SITE"
[ "$SITE" -ef "$OUT/site" ] || cp "$OUT/site/otipele.js" "$OUT/site/otipele.wasm" "$SITE/"
cp tools/web/site/* "$SITE/"
# The home-screen icon: the letter tile of the loading screen.
for size in 192 512; do
  convert "$NATIVE/GeneralAssets/LoadingScreen.png" -crop 250x250+100+338 +repage -resize ${size}x${size} \
    "$SITE/icon-$size.png"
done
# The service worker's cache is named after this build, so a new build replaces the old files.
sed -i "s/@BUILD@/$(cat "$SITE/otipele.wasm" "$SITE/otipele.js" tools/web/site/* | sha256sum | cut -c1-12)/" "$SITE/sw.js"
tools/web/package.sh "$NATIVE/GeneralAssets" "$SITE"
echo "web: the site is in $SITE"
