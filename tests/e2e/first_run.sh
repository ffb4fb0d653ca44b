#!/usr/bin/env bash
# First start on empty storage shows the welcome notice once; the defaults are stored; a second
# start shows no notice; the same seed and script give byte-identical output.
set -euo pipefail
bin=$1
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
script=$(mktemp)
cat > "$script" <<'S'
until screen 7
frames 30
state
alert 0
frames 5
state
storage numberOfCoins
storage volumeFirstTime
storage whichCharacter
quit
S
out1=$("$bin" --headless --seed 3 --data "$data" --script "$script")
echo "$out1"
first=$(echo "$out1" | sed -n 1p)
second=$(echo "$out1" | sed -n 2p)
grep -q '"title":"ברוכים הבאים לאותיפלא"' <<<"$first"
grep -q '"buttons":\["OK"\]' <<<"$first"
grep -q '"screen":7' <<<"$first"
grep -q '"coins":35' <<<"$first"
grep -q '"backSound"' <<<"$first"
grep -q '"alert":null' <<<"$second"
grep -q '"StartGame"' <<<"$second"
[ "$(echo "$out1" | sed -n 3p)" = "35" ]
[ "$(echo "$out1" | sed -n 4p)" = "1" ]
[ "$(echo "$out1" | sed -n 5p)" = "null" ]

again=$(printf 'until screen 7\nframes 30\nstate\nquit\n' | "$bin" --headless --data "$data" --script -)
grep -q '"alert":null' <<<"$again"
grep -q '"StartGameNotFirstTime"' <<<"$again"

# Determinism: a fresh storage, the same seed and script, twice.
d1=$(mktemp -d); d2=$(mktemp -d)
o1=$("$bin" --headless --seed 11 --data "$d1" --script "$script")
o2=$("$bin" --headless --seed 11 --data "$d2" --script "$script")
rm -rf "$d1" "$d2"
[ "$o1" = "$o2" ]
echo "first_run: ok"
