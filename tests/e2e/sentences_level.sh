#!/usr/bin/env bash
# A whole level of the sentence builder played as a child would: a new user taps bubble 1, opens
# the sentence game from the menu and, hearing no sentence first, drags the three word cards into
# the places in the order of the set (its first word into the right-hand place), taps the check
# button and listens to the reading: the three recordings right to left. Six sentences, the first
# one laid in a wrong order first (read as it lies, then "Tryagain", the misplaced cards shaking),
# the speaker sign heard, and put right by moving a card from place to place (a swap); never the
# same sentence twice in a row; the overlay; the present; the next sentence dealt.
# Screenshots of a dealt sentence, a half-built one, the reading, the overlay and the sentence
# after the present go to $OTIPELE_SHOTS when it is set.
set -euo pipefail
bin=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
shots=${OTIPELE_SHOTS:-$work}

PYTHONPATH="$(dirname "$0")/lib" /usr/bin/python3 - "$bin" "$work/data" "$shots" <<'PY'
import os, re, sys

binary, data, shots = sys.argv[1:4]

import driver
from driver import check, reply, send, state, wait_until

driver.launch(binary, data, 5)
heard = driver.heard

def nodes(node, out):
    """Shown nodes by name, with their stage bounds."""
    if not node.get("visible"):
        return out
    out.setdefault(node.get("name", ""), []).append(node["bounds"])
    for c in node.get("children", []):
        nodes(c, out)
    return out

def walk(node):
    if node.get("visible"):
        yield node
        for c in node.get("children", []):
            yield from walk(c)

pause_shot_place = [None]

def scene():
    send("dump")
    return nodes(reply()["root"], {})

def centre(b):
    return b["x"] + b["w"] / 2, b["y"] + b["h"] / 2

CARD = re.compile(r"^(\d+)([ABC])$")

def cards(sc):
    """The word cards shown: name -> centre."""
    return {n: centre(bs[0]) for n, bs in sc.items() if CARD.match(n)}

def places(sc):
    return [centre(sc["wordPlace%d" % p][0]) for p in (1, 2, 3)], sc["wordPlace1"][0]["w"]

def in_tray(sc):
    (p1, _, _), side = places(sc)
    cs = cards(sc)
    return len(cs) == 3 and all(y > p1[1] + side / 2 for _, y in cs.values())

def drag(frm, to, side, hold=0, pause_shot=None):
    # The card follows the finger a tenth of a place to its left, so the finger aims right of the place.
    fx, fy = to[0] + 0.1 * side, to[1]
    send("down %.1f %.1f" % frm)
    send("frames 1")
    if pause_shot:
        # Held just below the place, near enough to light it but not to snap.
        send("move %.1f %.1f" % (fx, fy + 0.6 * side))
        send("frames 2")
        send("shot " + pause_shot)
        send("dump")
        lit = [n["name"] for n in walk(reply()["root"]) if n.get("texture") == "wordPlaceLit"]
        check(lit == [pause_shot_place[0]], "the place the card heads for is lit (%s)" % lit)
    for i in range(1, 9):
        t = i / 8
        send("move %.1f %.1f" % (frm[0] + (fx - frm[0]) * t, frm[1] + (fy - frm[1]) * t))
        send("frames 2")
    if hold:
        send("frames %d" % hold)
    send("up %.1f %.1f" % (fx, fy))
    send("frames 2")

def lay(order, side_places):
    """Drags the named cards into places 3, 2, 1 (the order given is right to left)."""
    pl, side = side_places
    for name, place in zip(order, (3, 2, 1)):
        drag(cards(scene())[name], pl[place - 1], side)

def reading_after(start):
    """The sentence recordings heard from heard[start] on."""
    return [h.split("/")[1] for h in heard[start:] if re.match(r"^sentences/\d+[ABC]$", h)]

send("until screen 7")
send("frames 30")
send("alert 0")      # the first-run notice
send("frames 30")
s = state()
check(s["screen"] == 7 and s["coins"] == 35, "a new user on the map")
send("tapnode 1")
send("frames 30")
check(state()["screen"] == 0, "bubble 1 opens the menu")
send("tapnode gameStory")
send("until node checkButton 300")
s = wait_until(lambda s: in_tray(scene()), "the first sentence is dealt")
check(s["screen"] == 10 and s["sounds"]["background"] == "sentences/sentencesBack", "the sentence game with its loop")
check("sentences/instructions" in heard, "the instructions are spoken")
check(not reading_after(0), "no sentence is heard before the child builds one")
start_coins = s["coins"]
send("shot " + os.path.join(shots, "sentences-dealt.png"))

last_set = None
for sentence in range(1, 7):
    sc = scene()
    names = sorted(cards(sc))
    n = CARD.match(names[0]).group(1)
    check(names == [n + "A", n + "B", n + "C"], "sentence %d: the three cards of set %s" % (sentence, n))
    check(n != last_set, "sentence %d: not the sentence just played (set %s)" % (sentence, n))
    last_set = n
    pl = places(sc)
    before = state()["coins"]
    cursor = len(heard)
    if sentence == 1:
        # Wrong first: the second word on the right, the first in the middle.
        lay([n + "B", n + "A"], pl)
        send("shot " + os.path.join(shots, "sentences-half.png"))
        pause_shot_place[0] = "wordPlace1"
        drag(cards(scene())[n + "C"], pl[0][0], pl[1], pause_shot=os.path.join(shots, "sentences-lit.png"))
        send("tapnode checkButton")
        wait_until(lambda s: "Tryagain" in heard[cursor:], "sentence 1: a wrong order is answered by Tryagain")
        check(reading_after(cursor) == [n + "B", n + "A", n + "C"], "sentence 1: read as it lies, right to left")
        check(state()["coins"] == before, "sentence 1: a wrong order pays nothing")
        # The two cards in a wrong place shake and dim for a moment; the right one stays.
        send("dump")
        alpha = {n_["name"]: n_["opacity"] for n_ in walk(reply()["root"]) if CARD.match(n_.get("name", ""))}
        check(alpha[n + "A"] < 1 and alpha[n + "B"] < 1 and alpha[n + "C"] == 1,
              "sentence 1: the misplaced cards dim (%s)" % alpha)
        send("frames 30")
        # The speaker sign says the instructions again.
        cursor = len(heard)
        send("tapnode speaker")
        wait_until(lambda s: "sentences/instructions" in heard[cursor:], "sentence 1: the speaker repeats the instructions")
        # Put right: the first word, from the middle place straight onto the full right-hand one,
        # swaps with the second word there.
        drag(cards(scene())[n + "A"], pl[0][2], pl[1])
        sc = cards(scene())
        for word, place in ((n + "A", 3), (n + "B", 2)):
            x, y = sc[word]
            check(abs(x - pl[0][place - 1][0]) < 1 and abs(y - pl[0][place - 1][1]) < 1,
                  "sentence 1: %s lies in place %d after the swap" % (word, place))
        cursor = len(heard)
    else:
        lay([n + "A", n + "B", n + "C"], pl)
    send("tapnode checkButton")
    if sentence == 1:
        send("frames 20")
        send("shot " + os.path.join(shots, "sentences-reading.png"))
    wait_until(lambda s: len(reading_after(cursor)) >= 3, "sentence %d: the reading" % sentence)
    check(reading_after(cursor) == [n + "A", n + "B", n + "C"], "sentence %d: read right to left" % sentence)
    if sentence < 6:
        s = wait_until(lambda s: in_tray(scene()), "sentence %d: the next sentence is dealt" % sentence)
        won = s["coins"] - before
        low = 9 if sentence == 1 else 11
        check(low <= won <= 19, "sentence %d: %d coins" % (sentence, won))

s = wait_until(lambda s: s["toUpLevel"] > 0, "the sixth sentence ends the level with the overlay")
check("endLevel" in heard, "the end-of-level jingle played")
send("shot " + os.path.join(shots, "sentences-overlay.png"))
won = s["coins"] - start_coins
check(won >= 9 + 5 * 11 and s["toUpLevel"] == won, "the overlay counted the %d coins won" % won)

send("tapnode presentB")
send("wait 3000")
s = wait_until(lambda s: in_tray(scene()), "the next sentence after the present")
extra = s["coins"] - (start_coins + won)
check(1 <= extra <= 5, "the present gave %d extra coins" % extra)
check(s["screen"] == 10, "play goes on after the present")
send("shot " + os.path.join(shots, "sentences-next.png"))

send("tapnode home")
send("frames 10")
check(state()["screen"] == 0, "home leads to the menu")
driver.quit()
PY
