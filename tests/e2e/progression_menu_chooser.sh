#!/usr/bin/env bash
# The map's current bubble opens the games menu over the map dimmed to 0.3; its close control
# brings the map back at full opacity; the character opens its chooser, whose close control and
# the back key hide it; a restart keeps the map position and the chosen character.
set -euo pipefail
bin=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
data=$work/data
mkdir -p "$data"
put() { printf '{"value": %s}\n' "$2" > "$data/$1"; }
put volumeFirstTime 1
put mapNumber 3
put levelNow 4
put totallevel 22

# Reads one field of the topmost node named $2 in the dump $1 (python3 is in the setup).
field() {
    /usr/bin/python3 - "$1" "$2" "$3" <<'PY'
import json, sys
dump, name, key = sys.argv[1], sys.argv[2], sys.argv[3]
def walk(n):
    if n.get("name") == name:
        yield n
    for c in n.get("children", []):
        yield from walk(c)
tree = json.load(open(dump))
hits = list(walk(tree["root"]))
value = hits[-1].get(key) if hits else "missing"
if isinstance(value, float) and value.is_integer():
    value = int(value)
print(value if value == "missing" else json.dumps(value))
PY
}

cat > "$work/first.txt" <<S
until screen 7
until node 27
frames 10
state
tapnode 27
frames 30
state
dump $work/menu.json
tapnode exitMenu
frames 30
state
dump $work/closed.json
tapnode character
until node chooseCharacter 60
dump $work/chooser.json
tapnode exitChooser
frames 5
dump $work/chooserClosed.json
tapnode character
until node chooseCharacter 60
key back
frames 5
state
dump $work/chooserBack.json
tapnode character
until node chooseCharacter 60
tapnode 4
frames 5
storage whichCharacter
quit
S
out=$("$bin" --headless --seed 4 --data "$data" --script "$work/first.txt")
echo "$out"
line() { echo "$out" | sed -n "$1p"; }
grep -q '"screen":7' <<<"$(line 1)"
grep -q '"mapNumber":3' <<<"$(line 1)"
grep -q '"levelNow":4' <<<"$(line 1)"
grep -q '"screen":0' <<<"$(line 2)"
[ "$(field "$work/menu.json" map opacity)" = "0.3" ]
[ "$(field "$work/menu.json" menu visible)" = "true" ]
grep -q '"screen":7' <<<"$(line 3)"
[ "$(field "$work/closed.json" map opacity)" = "1" ]
[ "$(field "$work/closed.json" menu visible)" = "false" ]
[ "$(field "$work/chooser.json" chooseCharacter visible)" = "true" ]
[ "$(field "$work/chooserClosed.json" chooseCharacter visible)" = "false" ]
grep -q '"screen":7' <<<"$(line 4)"
[ "$(field "$work/chooserBack.json" chooseCharacter visible)" = "false" ]
[ "$(line 5)" = "4" ]

cat > "$work/again.txt" <<S
until screen 7
until node 27
frames 10
state
dump $work/again.json
storage mapNumber
storage levelNow
quit
S
again=$("$bin" --headless --data "$data" --script "$work/again.txt")
echo "$again"
grep -q '"mapNumber":3' <<<"$(echo "$again" | sed -n 1p)"
grep -q '"levelNow":4' <<<"$(echo "$again" | sed -n 1p)"
[ "$(field "$work/again.json" character texture)" = '"character4"' ]
[ "$(echo "$again" | sed -n 2p)" = "3" ]
[ "$(echo "$again" | sed -n 3p)" = "4" ]
# A first start: bubble 1 is the current one and opens the menu.
fresh=$work/fresh
mkdir -p "$fresh"
printf '{"value": 1}\n' > "$fresh/volumeFirstTime"
printf 'until screen 7\nuntil node 1\ntapnode 1\nframes 30\nstate\ndump %s\nquit\n' "$work/fresh.json" > "$work/fresh.txt"
first=$("$bin" --headless --data "$fresh" --script "$work/fresh.txt")
grep -q '"screen":0' <<<"$first"
[ "$(field "$work/fresh.json" map opacity)" = "0.3" ]
echo "progression_menu_chooser: ok"
