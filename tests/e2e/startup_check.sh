#!/usr/bin/env bash
# A start-up that cannot work ends at once with one line naming what is missing or damaged and
# exit code 3, instead of a black splash for ever: no asset tree, each file the start-up needs
# missing, several of them damaged, a data folder others can write and a stored file that cannot be
# opened; a script or settings file that is no regular file is exit 2. A whole tree starts.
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

# A stored file this user may not open: the start stops before anything is written. Root opens any
# file, so as root the game runs as another user on a folder of that user's.
as_user=()
[ "$(id -u)" = 0 ] && as_user=(setpriv --reuid=65534 --regid=65534 --clear-groups)
mkdir -m 700 "$work/locked"
printf '{"value":500}' > "$work/locked/numberOfCoins"
printf '{"value":500}' > "$work/locked/.copy-numberOfCoins"
chmod 200 "$work/locked/numberOfCoins"
if [ "$(id -u)" = 0 ]; then chown -R 65534:65534 "$work/locked"; chmod 711 "$work"; fi
before=$(ls -la --time-style=full-iso "$work/locked")
code=0
err=$(echo state | timeout 20 "${as_user[@]}" "$bin" --headless --assets "$build" --data "$work/locked" --script - 2>&1 >/dev/null) || code=$?
if [ "$code" = 3 ] && [ "$err" = "otipele: cannot start: the stored file '$work/locked/numberOfCoins' cannot be opened (no permission)" ] &&
   [ "$before" = "$(ls -la --time-style=full-iso "$work/locked")" ]; then
    echo "ok: a stored file that cannot be opened"
else
    echo "FAIL a stored file that cannot be opened: exit $code, stderr '$err'"
    fails=$((fails + 1))
fi

# Anything but a readable regular file as the script or the settings is a bad command line (2),
# at once: a folder or /dev/zero ran nothing and said 0, a FIFO with no writer hung the start.
mkfifo "$work/fifo"
for c in "--script $work" "--script /dev/zero" "--script $work/fifo" "--config $work/fifo" "--config $work"; do
    set -- $c
    code=0
    script=(--script -)
    [ "$1" = --script ] && script=()
    err=$(timeout 10 "$bin" --headless --assets "$build" --data "$work/data" "${script[@]}" "$1" "$2" </dev/null 2>&1 >/dev/null) || code=$?
    if [ "$code" = 2 ] && [[ "$err" == "otipele: $1 expects a regular file, '$2' is not one" ]]; then
        echo "ok: $1 $2"
    else
        echo "FAIL $1 $2: exit $code, stderr '$err'"
        fails=$((fails + 1))
    fi
done

# The whole tree, through the same links, everything put back: the game starts and reaches the map.
out=$(printf 'until screen 7\nstate\nquit\n' | "$bin" --headless --assets "$work/root" --data "$work/data" --script -)
grep -q '"screen":7' <<<"$out" && echo "ok: a whole tree starts" || { echo "FAIL: a whole tree did not start"; fails=$((fails + 1)); }

[ "$fails" = 0 ]
