#!/usr/bin/env bash
# A newcomer's first minute at the command line: --help prints the usage at once and starts
# nothing, and with no display the windowed game says so and leaves the data folder empty.
set -euo pipefail
bin=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

for flag in --help -h; do
  out=$("$bin" "$flag" --data "$work/help") || fail "$flag exits with $?"
  grep -q -- "--headless" <<<"$out" || fail "$flag prints no usage"
  grep -q "Escape is the back key" <<<"$out" || fail "$flag does not say how to play with a keyboard"
  [ ! -e "$work/help" ] || fail "$flag made the data folder"
done
echo "ok: --help and -h print the usage and start nothing"

mkdir "$work/data"
set +e
err=$(env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER timeout 20 "$bin" --data "$work/data" 2>&1 >/dev/null)
code=$?
set -e
[ "$code" -ne 0 ] && [ "$code" -ne 124 ] || fail "no display: exit code $code"
grep -q "no display" <<<"$err" || fail "no display: the message was '$err'"
[ -z "$(ls -A "$work/data")" ] || fail "no display: the data folder got $(ls "$work/data")"
echo "ok: with no display the game says so, exits $code and writes nothing"
