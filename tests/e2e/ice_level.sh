#!/usr/bin/env bash
# Levels of the penguin on the ice played as a child would: a new user opens the game from the
# menu, hears the instruction and the first letter's name, drags each piece of the named letter
# onto its floe (the floe letters' places from `dump`), three letters in turn (the very first
# piece let go well off its place first, sent back with a soft sound, then let go a little off
# it, where it snaps); then swipes the penguin from floe to floe to the left bank, hears it
# arrive home, opens the present and sees the next level's letters. Four levels are played, the
# jumping getting harder each time (no falls in a level makes the next harder): from the second
# level on the floes drift, and the script waits for the next floe to come level before jumping.
# One jump is made into the water on purpose. Screenshots (a letter half built, the jumping stage
# at difficulty 3, a fall) go to $OTIPELE_SHOTS when it is set.
set -euo pipefail
bin=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
shots=${OTIPELE_SHOTS:-$work}

PYTHONPATH="$(dirname "$0")/lib" /usr/bin/python3 -u - "$bin" "$work/data" "$shots" <<'PY'
import os, sys

binary, data, shots = sys.argv[1:4]
W, H = 1280.0, 720.0
S = 0.0878942528 * W  # a piece's side on the block

import driver
from driver import centre, check, dump, reply, send, state, wait_until

driver.launch(binary, data, 5, "--size", "1280x720")
heard = driver.heard

def walk(node, out, shown=True):
    shown = shown and node.get("visible", False)
    out.append((node, shown))
    for c in node.get("children", []):
        walk(c, out, shown)
    return out

def find(root, pred):
    return [n for n, shown in walk(root, []) if shown and pred(n)]

def ice(root):
    screens = find(root, lambda n: n.get("name") == "Ice")
    return screens[0] if screens else None

def floe(root, k):
    """The floe k (1..3): its bounds and its letter node."""
    f = find(root, lambda n: n.get("name") == "floe%d" % k)[0]
    letter = [c for c in f["children"] if c.get("kind") == "image" and c.get("name", "").isdigit()][0]
    return f, letter

def letter_heard(after):
    for i in range(after, len(heard)):
        if heard[i].startswith("letters/"):
            return heard[i].split("/")[1], i + 1
    return None, after

def build_letter(k, cursor, shot=None, probe=False):
    """Drags every piece of floe k's letter onto it; returns where listening goes on."""
    found = {}
    def named(s):
        found["v"] = letter_heard(cursor)
        return found["v"][0] is not None
    wait_until(named, "letter %d is named" % k)
    letter, cursor = found["v"]
    root = dump()
    _, target = floe(root, k)
    check(target["name"] == letter, "letter %d: the floe shows the letter heard (%s)" % (k, letter))
    # The pieces of letter k come out once its floe has lit up.
    def pieces_out(s):
        found["p"] = find(ice(dump()), lambda n: n.get("name") == letter and len(n.get("texture", "")) > len(letter))
        return len(found["p"]) >= 2
    wait_until(pieces_out, "letter %d: its pieces lie on the block" % k)
    pieces = found["p"]
    tb = target["bounds"]
    # A lifted piece hangs 3 piece sides left of the finger in the block's frame.
    tx, ty = tb["x"] - 0.137 * W + 3.038 * S, tb["y"]
    def drop(p, x, y):
        px, py = centre(p)
        send("down %d %d" % (px, py))
        send("frames 1")
        send("move %d %d" % ((px + x) / 2, (py + y) / 2))
        send("frames 1")
        send("move %.2f %.2f" % (x, y))
        send("frames 2")
        send("up %.2f %.2f" % (x, y))
        send("frames 1")
    for i, p in enumerate(pieces):
        if probe and i == 0:
            # Let go well off the outline: back to the block with a soft sound. Then let go a
            # little off it, as a finger does: it snaps all the same.
            start = len(heard)
            drop(p, tx + 1.2 * S, ty + 0.6 * S)
            state()
            back = [n for n in find(ice(dump()), lambda n: n.get("texture") == p["texture"])][0]
            check(back["bounds"] == p["bounds"] and "Ice/pieceBack" in heard[start:],
                  "letter %d: a piece let go off its place goes back with a soft sound" % k)
            drop(p, tx + 0.25 * S, ty - 0.25 * S)
        else:
            drop(p, tx, ty)
        placed = [n for n in find(ice(dump()), lambda n: n.get("texture") == p["texture"])][0]
        pb = placed["bounds"]
        check(abs(pb["x"] - tb["x"]) < 1.5 and abs(pb["y"] - tb["y"]) < 1.5 and abs(pb["w"] - tb["w"]) < 1,
              "letter %d: piece %s lies over its floe's letter" % (k, p["texture"]))
        if shot and i == 0:
            send("shot " + os.path.join(shots, shot))
    return cursor

def penguin(root):
    box = find(root, lambda n: n.get("name") == "pingiBox")[0]
    return box["bounds"]

def swipe_left(root):
    b = penguin(root)
    x, y = b["x"] + b["w"] / 2, b["y"] + b["h"] / 2
    send("swipe %d %d %d %d 3" % (x, y, x - 30, y))

def wait_landed(what):
    """Until the penguin stands still (jump over and any fall back at its base)."""
    last = None
    for _ in range(200):
        send("frames 4")
        b = penguin(dump())
        if last and abs(b["x"] - last["x"]) < 0.01 and b["y"] == last["y"] and b.get("opacity", 1) >= 0:
            return b
        last = b
    check(False, what)

def floe_y(root, k):
    return floe(root, k)[0]["bounds"]["y"]

def where(root):
    """0 on the base (or the right bank), k on floe k, 4 past floe 3."""
    x = find(root, lambda n: n.get("name") == "pingi")[0]["bounds"]["x"]
    if x > 0.8 * W:
        return 0
    for k in (1, 2, 3):
        if abs(x - (FLOE_X[k - 1] + 0.05) * W) < 2:
            return k
    return 4

FLOE_X = (0.62845, 0.39405, 0.17723)

def jump_over(level, shot_at=None):
    """Jumps the penguin from floe to floe to home, each time when the next floe will be level
    with it on landing. Returns the falls on the way (a sinking floe, a misjudged jump)."""
    falls = sum(1 for h in heard if h == "Ice/pingi2Water")
    for _ in range(600):
        root = dump()
        on = where(root)
        if on < 3:
            y0 = floe_y(root, on + 1)
            send("frames 2")
            root = dump()
            if where(root) != on:
                continue
            y1 = floe_y(root, on + 1)
            start = penguin(root)["y"]
            ahead = y1 + (y1 - y0) * 15  # where the floe is when the penguin comes down
            ok = lambda fy: fy - 0.05 * W + 30 < start < fy + (0.2717414 - 0.13) * W - 30
            if not (ok(y1) and ok(ahead)):
                send("frames 3")
                continue
            if shot_at == on:
                send("shot " + os.path.join(shots, "ice-jumping-difficulty3.png"))
                shot_at = None
        before = len(heard)
        swipe_left(root)
        send("frames 40")
        wait_until(lambda s: "Ice/jump1" in heard[before:], "level %d: the swipe makes the penguin jump" % level)
        if on == 3:
            return sum(1 for h in heard if h == "Ice/pingi2Water") - falls
        send("frames 30")  # a fall fades out and comes back to the base meanwhile
        state()
    check(False, "level %d: the penguin never got home" % level)

send("until screen 7")
send("frames 30")
send("alert 0")
send("frames 30")
check(state()["screen"] == 7, "a new user on the map")
send("tapnode 1")
send("frames 30")
send("tapnode gameButtonIce")
send("until node midUp 300")
s = state()
check(s["screen"] == 3 and s["sounds"]["background"] == "Ice/pingiBack", "the penguin game with its loop")
wait_until(lambda s: "Ice/IceLettersDirection" in heard, "the letter instruction plays")
start_coins = s["coins"]

cursor = heard.index("Ice/IceLettersDirection")
for level in range(1, 5):
    for k in (1, 2, 3):
        cursor = build_letter(k, cursor, "ice-letter-half-built.png" if level == 1 and k == 2 else None,
                              probe=level == 1 and k == 1)
    wait_until(lambda s: "Ice/IceDirctions" in heard[cursor:], "level %d: the jumping instruction" % level)
    send("frames 40")
    root = ice(dump())
    check(not find(root, lambda n: n.get("name") == "midUp"), "level %d: the block is gone" % level)
    coins = find(root, lambda n: n.get("name") == "coinSparkling")
    # The coins tell the difficulty: 10, 14, 16, 18 for difficulties 0 to 3 (one fall a level at most).
    check(len(coins) == (10, 14, 16, 18)[level - 1], "level %d: %d coins over the sea" % (level, len(coins)))
    if level == 1:
        # A straight-up jump from the base lands where it started.
        b = penguin(dump())
        x, y = b["x"] + b["w"] / 2, b["y"] + b["h"] / 2
        send("swipe %d %d %d %d 3" % (x, y, x, y - 30))
        a = wait_landed("a jump straight up lands")
        check(abs(a["x"] - b["x"]) < 1 and abs(a["y"] - b["y"]) < 1, "a straight-up jump lands where it started")
    if level == 2:
        # A jump while floe 1 drifts near the top of its course lands beside it, in the water;
        # the penguin comes back to its base.
        prev = None
        for _ in range(300):
            fy = floe_y(dump(), 1)
            if prev is not None and fy < 95 and fy < prev:
                break
            prev = fy
            send("frames 2")
        swipe_left(dump())
        wait_until(lambda s: "Ice/pingi2Water" in heard[cursor:], "level 2: the fall is heard", "frames 3", 40)
        send("frames 12")
        send("shot " + os.path.join(shots, "ice-fall.png"))
        send("frames 60")
    falls = jump_over(level, 0 if level == 4 else None)
    print("level %d: %d falls on the way home" % (level, falls))
    wait_until(lambda s: "Ice/PingiAtHome" in heard[cursor:], "level %d: the penguin is home" % level)
    wait_until(lambda s: find(dump(), lambda n: n.get("name") == "presentB"), "level %d: the present is offered" % level)
    send("tapnode presentB")
    send("wait 3000")
    s = state()
    check(s["screen"] == 3, "level %d: play goes on after the present" % level)
    cursor = len(heard) - len(s["played"]) - 1
    cursor = max(0, len(heard) - 12)
    root = ice(dump())
    check(find(root, lambda n: n.get("name") == "midUp"), "level %d: the next level's block is back" % (level + 1))

send("tapnode home")
send("frames 10")
check(state()["screen"] == 0, "home leads to the menu")
driver.quit()
PY
