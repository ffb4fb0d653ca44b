#!/usr/bin/env bash
# Builds the libraries the engine links, with emcc, from Debian's own source packages, into a
# cache folder outside the checkout keyed by the source versions: tools/web/libs.sh prints the
# prefix (include/, lib/, lib/pkgconfig/) on its last line. Safe to run again: a built prefix
# is reused. Emscripten's own ports are never used (they download at build time).
set -euo pipefail
HERE=$(cd "$(dirname "$0")" && pwd)
CACHE=${OTIPELE_WEB_CACHE:-$HOME/.cache/otipele-web}
JOBS=${JOBS:-6}
PACKAGES=(zlib libpng1.6 libjpeg-turbo libexif freetype harfbuzz fribidi mpg123 pugixml
          libsdl2 libsdl2-image libsdl2-mixer libsdl2-ttf)

SUDO=""
[ "$(id -u)" -eq 0 ] || SUDO="sudo"
# Source packages need deb-src lines beside the binary ones.
SRC_LIST=/etc/apt/sources.list.d/otipele-web-src.sources
if [ ! -f "$SRC_LIST" ]; then
  sed -n 's/^Types: deb$/Types: deb-src/; /^Types:\|^URIs:\|^Suites:\|^Components:\|^Signed-By:\|^$/p' \
    /etc/apt/sources.list.d/debian.sources | $SUDO tee "$SRC_LIST" >/dev/null
  $SUDO apt-get update -qq
fi
need=()
for p in emscripten dpkg-dev cmake pkg-config xz-utils bzip2; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || need+=("$p")
done
if ((${#need[@]})); then
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${need[@]}"
fi
if ! apt-cache showsrc libsdl2 2>/dev/null | grep -q '^Version'; then $SUDO apt-get update -qq; fi

# The key: each source package's candidate version, the compiler's and this script's own text.
version_of() { apt-cache showsrc "$1" | sed -n 's/^Version: //p' | sort -V | tail -1; }
declare -A VERSION
keytext="$(emcc --version 2>/dev/null | sed -n 1p)"$'\n'"$(sha256sum "$0" | cut -c1-16)"
for p in "${PACKAGES[@]}"; do
  VERSION[$p]=$(version_of "$p")
  keytext+=$'\n'"$p ${VERSION[$p]}"
done
KEY=$(printf '%s' "$keytext" | sha256sum | cut -c1-16)
PREFIX=$CACHE/libs-$KEY
if [ -f "$PREFIX/.complete" ]; then echo "$PREFIX"; exit 0; fi

WORK=$CACHE/work-$KEY
rm -rf "$WORK" "$PREFIX"
mkdir -p "$WORK" "$PREFIX/lib/pkgconfig" "$PREFIX/include"
printf '%s\n' "$keytext" > "$WORK/key.txt"
cd "$WORK"
log() { echo "libs: $*" >&2; }

# Fetches and unpacks one source package; echoes its folder. A missing detached signature of an
# upstream tarball (seen on some mirrors) does not stop it: the .dsc's checksums still hold.
unpack() {
  local p=$1 v=${VERSION[$1]} dsc
  apt-get source --download-only -qq "$p=$v" >/dev/null 2>&1 || true
  dsc=$(ls "${p}"_*.dsc | head -1)
  dpkg-source --no-check -x "$dsc" "src-$p" >/dev/null
  echo "$WORK/src-$p"
}

# Debian's emscripten finds its JavaScript helpers (acorn) among Debian's node modules, which a
# Node.js that is not Debian's does not search.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
export CFLAGS="-O2" CXXFLAGS="-O2"
export PKG_CONFIG_PATH="$PREFIX/lib/pkgconfig" PKG_CONFIG_LIBDIR="$PREFIX/lib/pkgconfig"
CMAKE_COMMON=(-DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$PREFIX" -DCMAKE_PREFIX_PATH="$PREFIX"
              -DCMAKE_FIND_ROOT_PATH="$PREFIX" -DBUILD_SHARED_LIBS=OFF -DCMAKE_INSTALL_LIBDIR=lib)
cmake_build() {  # source folder, then options
  local src=$1; shift
  emcmake cmake -S "$src" -B "$src/_build" "${CMAKE_COMMON[@]}" "$@" >"$src.log" 2>&1
  cmake --build "$src/_build" -j"$JOBS" >>"$src.log" 2>&1
  cmake --install "$src/_build" >>"$src.log" 2>&1
}
# Archives objects compiled from a list of files: the libraries whose own builds need more
# than they use here (host tools, tests, players).
archive() {  # name, then objects
  local name=$1; shift
  emar rcs "$PREFIX/lib/lib$name.a" "$@"
}
pcfile() {  # name, version, libs, requires
  cat > "$PREFIX/lib/pkgconfig/$1.pc" <<PC
prefix=$PREFIX
Name: $1
Description: $1 built with emcc
Version: $2
Requires: $4
Libs: -L\${prefix}/lib $3
Cflags: -I\${prefix}/include -I\${prefix}/include/SDL2
PC
}

log "zlib"; s=$(unpack zlib)
(cd "$s" && CHOST=wasm32 emconfigure ./configure --static --prefix="$PREFIX" >"$s.log" 2>&1 &&
 emmake make -j"$JOBS" libz.a >>"$s.log" 2>&1 && emmake make install >>"$s.log" 2>&1)

log "libpng"; s=$(unpack libpng1.6)
cmake_build "$s" -DPNG_SHARED=OFF -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF -DPNG_BUILD_ZLIB=OFF \
  -DZLIB_INCLUDE_DIR="$PREFIX/include" -DZLIB_LIBRARY="$PREFIX/lib/libz.a" -DPNG_HARDWARE_OPTIMIZATIONS=OFF

log "libjpeg"; s=$(unpack libjpeg-turbo)
# Its own install rules take a relative library folder as relative to the build.
cmake_build "$s" -DCMAKE_INSTALL_LIBDIR="$PREFIX/lib" -DENABLE_SHARED=OFF -DWITH_SIMD=OFF -DWITH_TURBOJPEG=OFF -DWITH_JAVA=OFF \
  -DHAVE_SIZE_T=TRUE -DSIZE_T=4 -DHAVE_UNSIGNED_LONG=TRUE -DUNSIGNED_LONG=4  # its size probe misreads wasm

# The source package carries no configure script: compiled straight, with the two headers its
# configure would write (no translations; the standard integer types).
log "libexif"; s=$(unpack libexif)
printf '#define HAVE_LOCALTIME_R 1\n#define GETTEXT_PACKAGE "libexif-12"\n' > "$s/config.h"
printf '#include <stdint.h>\n' > "$s/libexif/_stdint.h"
objs=()
for f in "$s"/libexif/*.c "$s"/libexif/*/*.c; do
  o="$s/$(basename "${f%.c}").o"
  emcc -O2 -I"$s" -c "$f" -o "$o"; objs+=("$o")
done
archive exif "${objs[@]}"
mkdir -p "$PREFIX/include/libexif"
cp "$s"/libexif/*.h "$PREFIX/include/libexif/"
pcfile libexif "${VERSION[libexif]%%-*}" "-lexif" ""

log "freetype"; s=$(unpack freetype)
cmake_build "$s" -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_BROTLI=ON -DFT_DISABLE_PNG=ON \
  -DFT_REQUIRE_ZLIB=ON -DZLIB_INCLUDE_DIR="$PREFIX/include" -DZLIB_LIBRARY="$PREFIX/lib/libz.a"

log "harfbuzz"; s=$(unpack harfbuzz)
em++ -O2 -std=c++11 -fno-exceptions -fno-rtti -DHAVE_FREETYPE=1 -DHB_NO_MT -I"$PREFIX/include/freetype2" \
  -c "$s/src/harfbuzz.cc" -o "$s/harfbuzz.o" 2>"$s.log"
archive harfbuzz "$s/harfbuzz.o"
mkdir -p "$PREFIX/include/harfbuzz"
cp "$s"/src/hb.h "$s"/src/hb-*.h "$PREFIX/include/harfbuzz/"
pcfile harfbuzz "${VERSION[harfbuzz]%%+*}" "-lharfbuzz" "freetype2"
sed -i 's|^Cflags:.*|Cflags: -I${prefix}/include/harfbuzz|' "$PREFIX/lib/pkgconfig/harfbuzz.pc"

log "fribidi"; s=$(unpack fribidi)
# Its config.sub predates emscripten: any 32-bit host name serves, emcc compiles.
(cd "$s" && emconfigure ./configure --host=i686-pc-linux-gnu --prefix="$PREFIX" --disable-shared \
   --enable-static --disable-debug >"$s.log" 2>&1 &&
 emmake make -C lib -j"$JOBS" >>"$s.log" 2>&1 && emmake make -C lib install >>"$s.log" 2>&1 &&
 cp fribidi.pc "$PREFIX/lib/pkgconfig/")

log "mpg123"; s=$(unpack mpg123)
(cd "$s" && emconfigure ./configure --host=i686-pc-linux-gnu --prefix="$PREFIX" --disable-shared \
   --enable-static --disable-components --enable-libmpg123 --with-cpu=generic_fpu --disable-modules \
   >"$s.log" 2>&1 && emmake make -j"$JOBS" >>"$s.log" 2>&1 && emmake make install >>"$s.log" 2>&1)

log "pugixml"; s=$(unpack pugixml)
cmake_build "$s" -DPUGIXML_BUILD_TESTS=OFF

log "SDL2"; s=$(unpack libsdl2)
cmake_build "$s" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_PTHREADS=OFF -DSDL_THREADS=OFF

# The satellite libraries are one or a few C files each: compiled straight, with the formats
# the engine uses (PNG and JPEG pictures, WAV and MP3 clips).
SDLFLAGS=(-O2 -I"$PREFIX/include" -I"$PREFIX/include/SDL2")
log "SDL2_image"; s=$(unpack libsdl2-image)
objs=()
for f in IMG.c IMG_png.c IMG_jpg.c IMG_bmp.c; do
  emcc "${SDLFLAGS[@]}" -DLOAD_PNG -DLOAD_JPG -DLOAD_BMP -c "$s/$f" -o "$s/${f%.c}.o"; objs+=("$s/${f%.c}.o")
done
for f in IMG_avif.c IMG_gif.c IMG_jxl.c IMG_lbm.c IMG_pcx.c IMG_pnm.c IMG_qoi.c IMG_stb.c IMG_svg.c IMG_tga.c \
         IMG_tif.c IMG_webp.c IMG_xcf.c IMG_xpm.c IMG_xv.c IMG_xxx.c; do
  emcc "${SDLFLAGS[@]}" -c "$s/$f" -o "$s/${f%.c}.o"; objs+=("$s/${f%.c}.o")
done
archive SDL2_image "${objs[@]}"
cp "$s/SDL_image.h" "$PREFIX/include/SDL2/"
pcfile SDL2_image "${VERSION[libsdl2-image]%%+*}" "-lSDL2_image" "sdl2 libpng libjpeg"

log "SDL2_mixer"; s=$(unpack libsdl2-mixer)
objs=()
for f in "$s"/src/*.c "$s"/src/codecs/music_wav.c "$s"/src/codecs/load_aiff.c "$s"/src/codecs/load_voc.c \
         "$s"/src/codecs/mp3utils.c "$s"/src/codecs/music_mpg123.c; do
  o="$s/$(basename "${f%.c}").o"
  emcc "${SDLFLAGS[@]}" -DMUSIC_WAV -DMUSIC_MP3_MPG123 -I"$s/include" -I"$s/src" -I"$s/src/codecs" -c "$f" -o "$o"; objs+=("$o")
done
archive SDL2_mixer "${objs[@]}"
cp "$s/include/SDL_mixer.h" "$PREFIX/include/SDL2/"
pcfile SDL2_mixer "${VERSION[libsdl2-mixer]%%+*}" "-lSDL2_mixer" "sdl2 libmpg123"

log "SDL2_ttf"; s=$(unpack libsdl2-ttf)
emcc "${SDLFLAGS[@]}" -DTTF_USE_HARFBUZZ=1 -I"$PREFIX/include/freetype2" -I"$PREFIX/include/harfbuzz" \
  -c "$s/SDL_ttf.c" -o "$s/SDL_ttf.o"
archive SDL2_ttf "$s/SDL_ttf.o"
cp "$s/SDL_ttf.h" "$PREFIX/include/SDL2/"
pcfile SDL2_ttf "${VERSION[libsdl2-ttf]%%+*}" "-lSDL2_ttf" "sdl2 freetype2 harfbuzz"

cp "$WORK/key.txt" "$PREFIX/versions.txt"
touch "$PREFIX/.complete"
rm -rf "$WORK"
echo "$PREFIX"
