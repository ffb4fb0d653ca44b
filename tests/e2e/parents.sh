#!/usr/bin/env bash
# The parents' corner end to end: the map's parents shortcut opens screen 11; its share button
# records a share request; a sibling button opens the launch address and, 500 ms later, the store
# page (each after the grown-ups' question, passed); the back key leads back to the map.
set -euo pipefail
bin=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "parents: $*" >&2; exit 1; }
printf '{"versionUrlAndroid": "http://127.0.0.1:9/v.json"}' >"$work/offline.json"

cat >"$work/script.txt" <<S
until screen 7
alert 0
frames 5
tapnode parentsScreen
until node title
frames 2
state
shot $work/parents.png
tapnode ButtonShare
frames 1
gate pass
frames 2
state
tapnode buttonWordSquare
frames 1
gate pass
frames 2
state
wait 600
state
key back
frames 5
state
S
out=$("$bin" --headless --seed 2 --data "$work/d" --config "$work/offline.json" --script "$work/script.txt")
echo "$out" | cut -c1-160
l() { echo "$out" | sed -n "$1p"; }
grep -q '"screen":11' <<<"$(l 1)" || fail "the parents shortcut did not open screen 11"
grep -q '"shared":\[\]' <<<"$(l 1)" || fail "shared before the tap"
grep -q '"text":"משחקי זיכרון לילדים בעברית \\n\\n"' <<<"$(l 2)" || fail "share button recorded no share request"
grep -q '"opened":\["intent:#Intent;[^"]*package=org.otipele.tashbets;' <<<"$(l 3)" || fail "no launch of the word-square app"
grep -q '"opened":\["intent:[^"]*","https://play.google.com/store/apps/details?id=org.otipele.tashbets"\]' <<<"$(l 4)" ||
    fail "no store page 500 ms later"
grep -q '"screen":7' <<<"$(l 5)" || fail "the back key did not lead back to the map"
grep -q '"background":"backSound"' <<<"$(l 5)" || fail "the map's loop does not play after the back key"
[ -s "$work/parents.png" ] || fail "no screenshot"
echo "parents: ok"
