#!/usr/bin/env bash
# Sounds in a headless run: the state line names what plays on the background, voice and
# callback channels; the greeting ends on the virtual clock; going to the background silences
# the three channels and coming back on the map restarts "backSound" from its start.
set -euo pipefail
bin=$1
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
# First start once, so the next start greets with "StartGameNotFirstTime".
printf 'until screen 7\nframes 30\nalert 0\nframes 5\nquit\n' | "$bin" --headless --data "$data" --script - >/dev/null

out=$(printf '%s\n' 'until screen 7' 'frames 30' state 'wait 1000' state 'wait 5000' state \
  deactivate state activate 'frames 3' state quit | "$bin" --headless --seed 5 --data "$data" --script -)
echo "$out"
line() { sed -n "${1}p" <<<"$out"; }
grep -q '"sounds":{"background":"backSound","callback":"","voice":"StartGameNotFirstTime"}' <<<"$(line 1)"
grep -q '"StartGameNotFirstTime"' <<<"$(line 1)"
grep -q '"voice":"StartGameNotFirstTime"' <<<"$(line 2)"
grep -q '"played":\[\]' <<<"$(line 2)"
# Six seconds on: the greeting has played to its end, the loop goes on.
grep -q '"sounds":{"background":"backSound","callback":"","voice":""}' <<<"$(line 3)"
grep -q '"sounds":{"background":"","callback":"","voice":""}' <<<"$(line 4)"
grep -q '"sounds":{"background":"backSound","callback":"","voice":""}' <<<"$(line 5)"
grep -q '"played":\["backSound"\]' <<<"$(line 5)"
echo "sound: ok"
