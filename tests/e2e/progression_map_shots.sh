#!/usr/bin/env bash
# Screenshots of all 13 world maps with their bubbles, presents and the character, each reached
# by preparing storage as an earlier run would have left it; plus the games menu and the
# character chooser. Written to <build>/shots/progression/ for review.
set -euo pipefail
bin=$1
build=${2:-.}
shots=$build/shots/progression
mkdir -p "$shots"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Bubbles before each map: the offsets the level table gives.
totals=(0 0 10 22 35 49 64 80 96 113 128 142 158 173)
for map in $(seq 1 13); do
    data=$work/map$map
    mkdir -p "$data"
    # Stand one bubble in, so a passed bubble, the current one, the one filling and the presents
    # ahead all show.
    printf '{"value": 1}\n' > "$data/volumeFirstTime"
    printf '{"value": %d}\n' "$map" > "$data/mapNumber"
    printf '{"value": 1}\n' > "$data/levelNow"
    printf '{"value": %d}\n' "${totals[$map]}" > "$data/totallevel"
    printf '{"value": %d}\n' $(( (map - 1) % 8 + 1 )) > "$data/whichCharacter"
    current=$(( totals[map] + 2 ))
    cat > "$work/map$map.txt" <<S
until screen 7
until node $current
frames 20
state
shot $shots/map$map.png
quit
S
    out=$("$bin" --headless --data "$data" --script "$work/map$map.txt")
    grep -q "\"mapNumber\":$map" <<<"$out"
    [ -s "$shots/map$map.png" ]
done

data=$work/windows
mkdir -p "$data"
printf '{"value": 1}\n' > "$data/volumeFirstTime"
cat > "$work/windows.txt" <<S
until screen 7
until node 1
tapnode 1
frames 30
shot $shots/menu.png
tapnode exitMenu
frames 30
tapnode character
until node chooseCharacter 60
frames 5
shot $shots/chooser.png
quit
S
"$bin" --headless --data "$data" --script "$work/windows.txt" > /dev/null
[ -s "$shots/menu.png" ] && [ -s "$shots/chooser.png" ]
echo "progression_map_shots: ok ($shots)"
