#!/usr/bin/env bash
# A level of find-the-monster played by ear, as a child would: the game is opened by its id
# (no button leads to it), each monster hops and says its noise, the trumpet blows, a noise is
# played again, and the script taps the monster whose noise it was (read from `played`, placed
# from `dump`), once a wrong one first (it shakes and its noise is played again). Six prizes end
# the level; the present is opened and the next level begins. Checks the coins (one per monster for a clean set, none for the set with a
# wrong tap) and the set growing. Screenshots go to $OTIPELE_SHOTS when it is set.
set -euo pipefail
bin=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
shots=${OTIPELE_SHOTS:-$work}

PYTHONPATH="$(dirname "$0")/lib" /usr/bin/python3 - "$bin" "$work/data" "$shots" <<'PY'
import os, sys

binary, data, shots = sys.argv[1:4]

import driver
from driver import check, find, reply, send, state

driver.launch(binary, data, 5, "--screen", "8")
heard = driver.heard

def screen_nodes(pred):
    send("dump")
    root = reply()["root"]
    screens = find(root, lambda n: n.get("name") == "Monsters", [])
    return find(screens[0], pred, []) if screens else []

def monsters_standing():
    return screen_nodes(lambda n: n.get("kind") == "image" and n.get("name", "").isdigit())

def tap(node):
    b = node["bounds"]
    send("tap %d %d" % (b["x"] + b["w"] / 2, b["y"] + b["h"] / 2))

def noises_since(start):
    return [h.split("/")[1] for h in heard[start:] if h.startswith("monsters/") and h != "monsters/monsters"]

send("until screen 8 600")
send("alert 0")  # the first-run notice
s = state()
check(s["screen"] == 8 and s["sounds"]["background"] == "", "screen 8 by its id, with no loop behind it")
start = s["coins"]

cursor = len(heard)
sizes = []
for prize in range(1, 7):
    # The set: each monster says its noise once, then the request repeats one of them.
    standing = {}
    for _ in range(300):
        send("frames 10")
        state()
        shown = monsters_standing()
        if shown and len(noises_since(cursor)) > len(shown):
            standing = {n["name"]: n for n in shown}
            break
    check(standing, "set %d: the monsters were introduced and one asked for" % prize)
    intro = noises_since(cursor)
    target = intro[len(standing)]
    check(sorted(intro[:len(standing)]) == sorted(standing), "set %d: each of the %d monsters said its own noise"
          % (prize, len(standing)))
    check(target in standing, "set %d: the noise asked for is monsters/%s, one of theirs" % (prize, target))
    if prize == 1:
        check("monsters/monsters" in heard[cursor:], "the first request is led in by the instruction")
        send("shot " + os.path.join(shots, "monsters-set.png"))
    sizes.append(len(standing))
    before = state()["coins"]
    wrong_first = prize == 3
    if wrong_first:
        other = next(n for name, n in standing.items() if name != target)
        tap(other)
        s = state()
        check("Tryagain" in s["played"], "set %d: a wrong monster says try again" % prize)
        dimmed = [n for n in monsters_standing() if n["name"] == other["name"]]
        check(dimmed and dimmed[0]["opacity"] < 1, "set %d: the wrong monster shakes and dims" % prize)
        # Then its noise is played again, so the child need not guess.
        after = len(heard)
        send("frames 100")
        state()
        check(noises_since(after) == [target], "set %d: after try again, monsters/%s again" % (prize, target))
    tap(standing[target])
    send("frames 20")
    if prize == 1:
        send("shot " + os.path.join(shots, "monsters-prize-flying.png"))
    cursor = len(heard)
    send("frames 80")
    s = state()
    paid = s["coins"] - before
    want = 0 if wrong_first else len(standing)
    check(paid == want, "set %d: %d coins for %d monsters%s" % (prize, paid, len(standing),
                                                                " after a wrong tap" if wrong_first else ""))
    cursor = len(heard)

check(sizes[:3] == [2, 2, 3], "two clean sets grow the set to three (%s)" % sizes)
check(sizes[3] == 2, "the set with a wrong tap shrinks it back to two (%s)" % sizes)
prizes = screen_nodes(lambda n: n.get("name", "").startswith("prize"))
check(len(prizes) == 6, "six prizes sit over the six puddles")

for _ in range(100):
    send("frames 10")
    s = state()
    if s["toUpLevel"] > 0:
        break
check("endLevel" in heard, "the end-of-level jingle played")
check(s["toUpLevel"] == s["coins"] - start, "the overlay counted the %d coins won" % (s["coins"] - start))
send("shot " + os.path.join(shots, "monsters-six-prizes.png"))

won = s["coins"]
send("tapnode presentB")
send("wait 3000")
s = state()
check(1 <= s["coins"] - won <= 5, "the present gave %d extra coins" % (s["coins"] - won))
check(not screen_nodes(lambda n: n.get("name", "").startswith("prize")), "the next level starts with empty puddles")
cursor = len(heard)
for _ in range(100):
    send("frames 10")
    state()
    if noises_since(cursor):
        break
check(noises_since(cursor), "the next level's first set is introduced")
driver.quit()
PY
