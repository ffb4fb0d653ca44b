#!/usr/bin/env bash
# The review sheet of screen shapes: the map, the games menu, the character chooser and every game
# screen, shot headless at phone, tablet and desktop sizes, one contact sheet per size.
# Usage: tools/review_sheet.sh [BUILD_DIR] [OUT_DIR]   (default build/ and BUILD_DIR/shots/review)
set -euo pipefail
build=${1:-build}
out=${2:-$build/shots/review}
bin=$build/otipele
sizes=(800x480 1024x768 1280x720 1280x1024 2400x1080 2960x1440)
screens=(1 2 3 4 5 6 8 9 10 11 12 13 14 15 16)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$out"

for size in "${sizes[@]}"; do
    dir=$out/$size
    mkdir -p "$dir"
    data=$work/$size
    mkdir -p "$data"
    printf '{"value": 1}\n' > "$data/volumeFirstTime"  # no first-run notice in the way
    {
        echo "until screen 7"
        echo "until node 1"
        echo "frames 40"
        echo "shot $dir/07-map.png"
        echo "tapnode 1"
        echo "frames 40"
        echo "shot $dir/00-menu.png"
        echo "tapnode exitMenu"
        echo "frames 30"
        echo "tapnode character"
        echo "until node chooseCharacter 60"
        echo "frames 10"
        echo "shot $dir/07-chooser.png"
        echo "key back"
        echo "frames 10"
        for id in "${screens[@]}"; do
            echo "screen $id"
            echo "until screen $id 300"
            echo "frames 150"
            # The puzzles greet a first visit with how to play: answered, so the board shows.
            if [ "$id" -ge 13 ]; then echo "alert 0"; echo "frames 20"; fi
            echo "shot $dir/$(printf %02d "$id")-screen.png"
        done
        echo "quit"
    } > "$work/$size.txt"
    "$bin" --headless --size "$size" --data "$data" --config <(printf '{"versionUrlAndroid": "http://127.0.0.1:9/v.json"}') \
        --script "$work/$size.txt" > /dev/null
    font=$(fc-match -f '%{file}' DejaVuSans 2>/dev/null || true)
    montage "$dir"/*.png -tile 6x -geometry 480x+6+6 ${font:+-font "$font"} -title "$size" "$out/sheet-$size.png"
done
echo "review sheets: $out/sheet-*.png"
