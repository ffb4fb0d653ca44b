#!/usr/bin/env bash
# Two levels of the fish and the picture bubbles, played as a child would: the script steers the
# fish up and down with a finger to pass over standing and under hanging branches (their places
# from `dump`), hears the letter asked for (`played`), finds the bubble whose picture begins with
# it and swims into its row; in the first level it swims into a wrong row first and is sent back.
# Once the right bubble is taken the finger moves into another row while the coins fly: no
# try-again. Checks the coins (five for a right bubble), the overlay with no seam between the
# dimmed seas, and the next level's pictures.
# Screenshots go to $OTIPELE_SHOTS when it is set.
set -euo pipefail
bin=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
shots=${OTIPELE_SHOTS:-$work}

PYTHONPATH="$(dirname "$0")/lib" /usr/bin/python3 - "$bin" "$work/data" "$shots" <<'PY'
import os, subprocess, sys

binary, data, shots = sys.argv[1:4]
W, H = 1280, 720

import driver
from driver import check, find, reply, send, state

driver.launch(binary, data, 9, "--screen", "4")
heard = driver.heard

def scene():
    send("dump")
    return reply()["root"]

FISH_W, FISH_H, NOSE = 0.1 * W, 0.07 * W, 0.3 * W
ROW_Y = [0.08 * H, 0.32 * H, 0.53 * H, 0.75 * H]  # a fish top well inside each row's band
OVER, UNDER = 0.12 * H, 0.7 * H  # over a standing branch, under a hanging one

def steer(y):
    send("down 640 %d" % y)
    send("up 640 %d" % y)

def dodge(root):
    """Keeps the fish clear of the next branch the fish's nose will pass."""
    ahead = [b for b in find(root, lambda n: n.get("name", "").startswith("branch"), [])
             if b["bounds"]["x"] + b["bounds"]["w"] > NOSE - FISH_W]
    if ahead:
        nearest = min(ahead, key=lambda b: b["bounds"]["x"])
        steer(UNDER if nearest["name"].endswith("Upward") else OVER)

def asked_letter(since):
    for i in range(since, len(heard) - 1):
        if heard[i] == "underWater/UnderwaterWord":
            for h in heard[i + 1:]:
                if h.startswith("letters/"):
                    return int(h.split("/")[1])
    return None

send("until screen 4 600")
send("alert 0")  # the first-run notice
send("frames 5")
s = state()
check(s["sounds"]["background"] == "underWater/backGround", "the sea with its loop")

for level in (1, 2):
    start = len(heard)
    coins = state()["coins"]
    hits_before = heard.count("underWater/stuckOnTree")
    letter = None
    for step in range(2000):
        send("frames 4")
        state()
        root = scene()
        letter = asked_letter(start)
        if letter is not None:
            break
        dodge(root)
        if level == 1 and step == 150:
            send("shot " + os.path.join(shots, "underwater-stream.png"))
    check(letter is not None, "level %d: a letter is asked for (letters/%s)" % (level, letter))
    check(heard.count("underWater/stuckOnTree") == hits_before, "level %d: the fish passed every branch" % level)
    code = chr(ord("A") + letter - 1)
    bubbles = find(scene(), lambda n: n.get("name", "").startswith("image"), [])
    check(len(bubbles) == 4 and len({b["name"][5] for b in bubbles}) == 4, "level %d: four pictures of four letters" % level)
    rows = sorted(bubbles, key=lambda b: b["bounds"]["y"])
    right = next(i for i, b in enumerate(rows) if b["name"][5] == code)
    check(True, "level %d: %s begins with the letter, in row %d" % (level, rows[right]["name"], right))
    if level == 1:
        send("shot " + os.path.join(shots, "underwater-bubbles.png"))
        wrong = (right + 2) % 4
        before_wrong = state()["coins"]
        steer(ROW_Y[wrong])
        for _ in range(400):
            send("frames 2")
            s = state()
            if "Tryagain" in heard[start:]:
                break
        check("Tryagain" in heard[start:], "level 1: a wrong row says try again")
        send("frames 20")
        send("shot " + os.path.join(shots, "underwater-rewind.png"))
        check(s["coins"] == before_wrong, "level 1: a wrong bubble pays nothing")
    steer(ROW_Y[right])
    before_right = state()["coins"]
    target = rows[right]["name"]
    overlay = lambda: find(scene(), lambda n: n.get("name") == "collect", [])
    taken = None
    for _ in range(500):
        send("frames 4")
        s = state()
        if taken is None and not find(scene(), lambda n: n.get("name") == target, []):
            taken = len(heard)
            steer(ROW_Y[(right + 1 + level) % 4])  # the finger moves on while the coins fly
        if overlay():
            break
    check(taken is not None, "level %d: the fish takes the right bubble" % level)
    check(not {"Tryagain", "underWater/stuckOnTree"} & set(heard[taken:]),
          "level %d: steering into another row while the coins fly is no wrong bubble" % level)
    check(overlay(), "level %d: the right bubble ends the level with the overlay" % level)
    check(s["coins"] - before_right == 5, "level %d: five coins for the right bubble" % level)
    if level == 1:
        shot = os.path.join(shots, "underwater-overlay.png")
        send("shot " + shot)
        state()
        seas = sorted(find(scene(), lambda n: n.get("name") == "back", []), key=lambda n: n["bounds"]["x"])
        seam = seas[1]["bounds"]["x"]
        check(seam == int(seam), "level 1: the seas meet on a whole pixel (x %s)" % seam)
        if 2 < seam < W - 2:
            # The mean brightness of the columns beside the seam, in a band below the overlay's
            # window and above the sand: the seam's columns no lighter than their neighbours.
            x = int(seam)
            def grey(c):
                out = subprocess.run(["convert", shot, "-crop", "1x40+%d+610" % c, "-resize", "1x1!", "-format",
                                      "%[fx:255*(r+g+b)/3]", "info:"], capture_output=True, text=True).stdout
                return float(out)
            g = [grey(c) for c in (x - 2, x - 1, x, x + 1)]
            check(max(g[1], g[2]) <= max(g[0], g[3]) + 4,
                  "level 1: no light seam between the dimmed seas (%s)" % [round(v) for v in g])
    send("tapnode presentB")
    send("wait 3000")
    s = state()
    check(not overlay() and s["screen"] == 4, "level %d: the present opened, the game goes on" % level)

driver.quit()
PY
