#!/usr/bin/env bash
# The Debian package: built from this build tree, lintian finds no error in it, its dependencies
# name the libraries the program links, and the game unpacked from it into a temporary root
# starts with no option and plays a whole level.
set -euo pipefail
build=$2
here=$(cd "$(dirname "$0")" && pwd)
source=$(cd "$here/../.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/out" >"$work/cpack.txt" 2>&1 || { cat "$work/cpack.txt"; fail "cpack"; }
deb=$(ls "$work"/out/otipele_*.deb)
lintian --fail-on error --suppress-tags-from-file "$source/tools/package/lintian-overrides.txt" "$deb" >"$work/lintian.txt" 2>&1 ||
  { cat "$work/lintian.txt"; fail "lintian reports errors"; }
grep "^E:" "$work/lintian.txt" && fail "lintian reports errors"
echo "ok: lintian finds no error in $(basename "$deb") ($(du -h "$deb" | cut -f1))"

depends=$(dpkg-deb -f "$deb" Depends)
for lib in libsdl2-2.0-0 libsdl2-mixer-2.0-0 libsdl2-image-2.0-0 libsdl2-ttf-2.0-0 libcurl4 libc6 fonts-dejavu-core; do
  grep -q "$lib" <<<"$depends" || fail "Depends lacks $lib: $depends"
done
[ "$(dpkg-deb -f "$deb" Section)" = "games" ] || fail "not in the games section"
echo "ok: the package depends on the libraries it links: $depends"

dpkg -x "$deb" "$work/root"
[ -x "$work/root/usr/games/otipele" ] || fail "no /usr/games/otipele in the package"
bash "$here/salat_level.sh" "$work/root/usr/games/otipele" >"$work/level.txt" 2>&1 || { cat "$work/level.txt"; fail "the packaged game could not play a level"; }
echo "ok: the game unpacked from the package plays a level of find-the-letter"
