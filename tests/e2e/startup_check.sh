#!/usr/bin/env bash
# A start-up that cannot work ends at once with one line naming what is missing or damaged and
# exit code 3, instead of a black splash for ever: no asset tree, each file the start-up needs
# missing, several of them damaged, and a data folder others can write. A whole tree starts.
set -euo pipefail
bin=$1
build=$(cd "$2" && pwd)
work=$(mktemp -d)
trap 'chmod -R u+rwx "$work" 2>/dev/null; rm -rf "$work"' EXIT
mkdir -m 700 "$work/data"

fails=0
# expect NAME ASSETS_ROOT DATA LINE: the run must print exactly LINE on stderr, nothing on stdout,
# and exit 3.
expect() {
    local name=$1 root=$2 data=$3 want=$4 out err code=0
    out=$(echo state | timeout 20 "$bin" --headless --assets "$root" --data "$data" --script - 2>"$work/err") || code=$?
    err=$(cat "$work/err")
    if [ "$code" != 3 ] || [ "$err" != "$want" ] || [ -n "$out" ]; then
        echo "FAIL $name: exit $code, stderr '$err', stdout '${out:0:80}'"
        fails=$((fails + 1))
    else
        echo "ok: $name"
    fi
}

# A copy of the baked tree made of links, in which one file at a time is taken away or replaced
# by damaged bytes, and then put back.
mkdir "$work/root"
cp -as "$build/GeneralAssets" "$work/root/GeneralAssets"
restore() { rm -f "$work/root/$1"; ln -s "$build/$1" "$work/root/$1"; }

expect "no asset tree" /nonexistent "$work/data" "otipele: cannot start: no asset tree at '/nonexistent/GeneralAssets'"

needs=(GeneralAssets/LoadingScreen.png)
for f in NumbersForMapsLevels NumbersForMapCoin fontForTitles fontforSecondaryTitle; do
    needs+=("GeneralAssets/fonts/$f.png" "GeneralAssets/fonts/$f.fnt")
done
needs+=(GeneralAssets/General.png GeneralAssets/General.xml)
for m in $(seq 1 13); do needs+=("GeneralAssets/maps/map$m.png"); done
for s in Tryagain endLevel CC0 CC1 CC2 CC3 CC4 title0 title1 title2 title3 title4 title5 title6 title7; do
    needs+=("GeneralAssets/audio/$s.mp3")
done
for f in "${needs[@]}"; do
    rm "$work/root/$f"
    expect "$f missing" "$work/root" "$work/data" "otipele: cannot start: $f is missing"
    restore "$f"
done

# Damage of several kinds: cut short, one byte changed, not what it claims to be.
damage() {  # damage FILE HOW
    local f="$work/root/$1" src="$build/$1"
    rm "$f"
    case $2 in
        cut) head -c $(( $(stat -c %s "$src") / 2 )) "$src" > "$f" ;;
        flip) cp "$src" "$f"; printf '\x55' | dd of="$f" bs=1 seek=$(( $(stat -c %s "$src") / 2 )) conv=notrunc status=none ;;
        junk) printf 'not what it claims to be' > "$f" ;;
    esac
}
for c in "GeneralAssets/General.png cut" "GeneralAssets/General.png flip" "GeneralAssets/General.xml junk" \
         "GeneralAssets/fonts/fontForTitles.png flip" "GeneralAssets/fonts/NumbersForMapCoin.fnt junk" \
         "GeneralAssets/LoadingScreen.png junk" "GeneralAssets/maps/map7.png cut" "GeneralAssets/audio/endLevel.mp3 junk"; do
    set -- $c
    damage "$1" "$2"
    expect "$1 $2" "$work/root" "$work/data" "otipele: cannot start: $1 is damaged"
    restore "$1"
done

mkdir -m 777 "$work/open"
expect "a data folder others can write" "$build" "$work/open" \
    "otipele: cannot start: the data folder '$work/open' can be written by other users"

# The whole tree, through the same links, everything put back: the game starts and reaches the map.
out=$(printf 'until screen 7\nstate\nquit\n' | "$bin" --headless --assets "$work/root" --data "$work/data" --script -)
grep -q '"screen":7' <<<"$out" && echo "ok: a whole tree starts" || { echo "FAIL: a whole tree did not start"; fails=$((fails + 1)); }

[ "$fails" = 0 ]
