#!/usr/bin/env bash
# The game installed as a packager installs it (cmake --install into a prefix), then the prefix
# moved elsewhere: the files a desktop needs are where it looks, they pass its validators, and the
# moved game finds its pictures with no option and plays a whole level.
set -euo pipefail
bin=$1
build=$2
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

cmake --install "$build" --prefix "$work/usr" >/dev/null
mv "$work/usr" "$work/moved"
p=$work/moved
id=org.otipele.Otipele
for f in games/otipele share/otipele/GeneralAssets/General.png share/applications/$id.desktop \
         share/metainfo/$id.metainfo.xml share/man/man6/otipele.6.gz share/icons/hicolor/scalable/apps/$id.svg \
         share/doc/otipele/copyright share/doc/otipele/changelog.gz; do
  [ -f "$p/$f" ] || fail "$f is not installed"
done
for size in 16 22 24 32 48 64 128 256 512; do
  f=$p/share/icons/hicolor/${size}x$size/apps/$id.png
  [ "$(identify -format '%wx%h' "$f")" = "${size}x$size" ] || fail "the ${size}px icon is $(identify -format '%wx%h' "$f")"
done
[ ! -e "$p/games/GeneralAssets" ] || fail "the pictures sit beside the program"
echo "ok: the program, its tree, icons, menu entry, metainfo and man page are installed"

desktop-file-validate "$p/share/applications/$id.desktop" | grep -v "hint:" && fail "desktop-file-validate" || true
grep -q "^Name\[he\]=אותיפלא$" "$p/share/applications/$id.desktop" || fail "no Hebrew name in the menu entry"
appstreamcli validate --no-net "$p/share/metainfo/$id.metainfo.xml" >"$work/as.txt" || { cat "$work/as.txt"; fail "appstreamcli validate"; }
man -l "$p/share/man/man6/otipele.6.gz" 2>/dev/null | grep -q -- "--headless" || fail "the man page lacks the options"
echo "ok: the menu entry and the metainfo pass their validators; the man page has the options"

version=$("$p/games/otipele" --version)
[[ "$version" =~ ^otipele\ [0-9]+\.[0-9]+\.[0-9]+$ ]] || fail "--version printed '$version'"
grep -q "version=\"${version#otipele }\"" "$p/share/metainfo/$id.metainfo.xml" || fail "the metainfo's release is not $version"
echo "ok: --version prints '$version', the metainfo's release"

bash "$here/salat_level.sh" "$p/games/otipele" >"$work/level.txt" 2>&1 || { cat "$work/level.txt"; fail "the moved game could not play a level"; }
echo "ok: the moved install plays a level of find-the-letter with no option"
