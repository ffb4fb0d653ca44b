#!/bin/bash
# A sticker bought and a character's 400th coin, each killed at every rename the game makes (the
# kill_at_rename shim: SIGKILL just before the Nth), from the start of the run until one run gets
# through unkilled. After every kill a fresh start must find the old state or the new one: the
# sticker may come a moment before its price is taken, never the price without the sticker; the
# character may open a moment before its coin is taken, never the coin gone and it still locked.
# Usage: purchase_kill_points.sh BUILD_DIR SOURCE_DIR
set -euo pipefail
build=$(cd "$1" && pwd)
bin=$build/otipele
shim=$build/tests/libkill_at_rename.so
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

put() { printf '{"value":%s}' "$3" > "$1/$2"; }
prepare() {
    rm -rf "$work/data"
    mkdir -m 700 "$work/data"
    put "$work/data" volumeFirstTime 1
    put "$work/data" numberOfCoins 500
    put "$work/data" stampsLocationsAndType '[{"textureStamp":"c1","stampX":10,"stampY":10}]'
    put "$work/data" coinsPaidIntoCharacters '[0,399,0,0]'
}
# What a fresh start stores: the balance, the stickers in the room, whether character 6 is open
# (by its flag or its paid count).
stored() {
    printf 'until screen 7\nstorage numberOfCoins\nstorage stampsLocationsAndType\nstorage whichCloseGotOpend\nstorage coinsPaidIntoCharacters\nquit\n' |
        "$bin" --headless --seed 3 --assets "$build" --data "$work/data" --script - |
        python3 -c '
import json, sys
coins, room, flags, paid = [json.loads(l) for l in sys.stdin if l.strip()][-4:]
opened = bool(flags and len(flags) > 1 and flags[1]) or bool(paid and paid[1] >= 400)
print(coins, len(room or []), int(opened))'
}

buy=$'until screen 7\nuntil node coinSum 600\ntapnode coinSum\nuntil node plusSign 600\ntapnode plusSign\nuntil node bubbleForSticker 600\ntapnode bubbleForSticker\nframes 30\nquit\n'
pay=$'until screen 7\nuntil node character 600\ntapnode character\nuntil node lockedCharacter6 600\ntapnode lockedCharacter6\nwait 1000\nquit\n'

fails=0
for what in buy pay; do
    script=${!what}
    kills=0 old=0 early=0 new=0
    for n in $(seq 1 200); do
        prepare
        code=0
        OTIPELE_KILL_AT_RENAME=$n LD_PRELOAD=$shim "$bin" --headless --seed 3 --assets "$build" --data "$work/data" \
            --script - <<<"$script" >/dev/null 2>&1 || code=$?
        read -r coins stickers opened <<<"$(stored)"
        if [ "$what" = buy ]; then
            # The expensive offer is the topmost bubble: 170 coins.
            case "$coins $stickers" in
                "500 1") old=$((old + 1)) ;;
                "500 2") early=$((early + 1)) ;;
                "330 2") new=$((new + 1)) ;;
                *) echo "FAIL buy killed at rename $n: $coins coins, $stickers stickers"; fails=$((fails + 1)) ;;
            esac
        else
            case "$coins $opened" in
                "500 0") old=$((old + 1)) ;;
                "500 1") early=$((early + 1)) ;;
                "499 1") new=$((new + 1)) ;;
                *) echo "FAIL last coin killed at rename $n: $coins coins, opened $opened"; fails=$((fails + 1)) ;;
            esac
        fi
        [ "$code" = 137 ] || break  # this run got through: every rename before its end was a kill point
        kills=$((kills + 1))
    done
    echo "{\"what\":\"$what\",\"killPoints\":$kills,\"old\":$old,\"early\":$early,\"new\":$new}"
    if [ "$kills" -lt 3 ] || [ "$new" -lt 1 ] || [ "$old" -lt 1 ]; then
        echo "FAIL $what: the kill points did not span the change"
        fails=$((fails + 1))
    fi
done
[ "$fails" = 0 ]
