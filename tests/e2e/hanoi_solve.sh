#!/usr/bin/env bash
# The Towers of Hanoi solved by touch, as a child would: a new user opens the puzzle from the
# menu, closes the how-to-play notice, tries a disk on a smaller one (refused), then moves the
# three-disk tower to the right pole by dragging disks on the background, each move planned from
# where the dump shows the disks. The win is stored, the alert names the level, and closing it
# sets up four disks; the count's plus and minus restart the tower. Reopened, no notice.
# Screenshots (the notice, mid-game, the win alert, the next level) go to $OTIPELE_SHOTS when it is set.
set -euo pipefail
bin=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
shots=${OTIPELE_SHOTS:-$work}

PYTHONPATH="$(dirname "$0")/lib" /usr/bin/python3 - "$bin" "$work/data" "$shots" <<'PY'
import os, sys

binary, data, shots = sys.argv[1:4]

import driver
from driver import check, reply, send, shown, state

driver.launch(binary, data, 5)

def scene():
    return shown(driver.dump())

def poles_and_disks():
    """Pole centres (from the three bases) and each pole's disks, bottom up, from the dump."""
    all_nodes = scene()
    bases = sorted((n["bounds"] for n in all_nodes if n["name"] == "base"), key=lambda b: b["x"])
    centres = [b["x"] + b["w"] / 2 for b in bases]
    stacks = [[], [], []]
    for n in all_nodes:
        if n["name"].startswith("disk") and n["name"][4:].isdigit():
            b = n["bounds"]
            mid = b["x"] + b["w"] / 2
            pole = min(range(3), key=lambda p: abs(centres[p] - mid))
            stacks[pole].append((b["y"], int(n["name"][4:])))
    return centres, [[rank for _, rank in sorted(s, reverse=True)] for s in stacks]

def count_text():
    return next(n.get("text") for n in scene() if n["name"] == "count")

def drag(centres, a, b):
    # On the background (the top three quarters), in small steps: one pole step per movement.
    send("swipe %d 300 %d 300 16" % (centres[a], centres[b]))
    send("frames 2")

driver.to_the_menu()
send("tapnode hanoi")
send("until node disk1 300")
s = state()
check(s["screen"] == 16, "the menu opens the Towers of Hanoi")
driver.how_to_play(s, begins="מטרת המשחק היא להעביר את כל הדיסקיות לעמוד אחר.")
send("shot " + os.path.join(shots, "hanoi-help.png"))
send("alert 0")
send("frames 2")
centres, stacks = poles_and_disks()
check(stacks == [[1, 2, 3], [], []] and count_text() == "3", "three disks on the left pole, count 3")

# A try a child makes: the small disk to the middle, then the middle one onto it: refused.
drag(centres, 0, 1)
drag(centres, 0, 1)
_, stacks = poles_and_disks()
check(stacks == [[1, 2], [3], []], "a larger disk on a smaller one is refused")
drag(centres, 1, 0)  # back again
_, stacks = poles_and_disks()
check(stacks == [[1, 2, 3], [], []], "the small disk went back")

def solve(n, frm, to, via, log):
    if n == 0:
        return
    solve(n - 1, frm, via, to, log)
    log.append((frm, to))
    solve(n - 1, via, to, frm, log)

def play(n):
    plan = []
    solve(n, 0, 2, 1, plan)
    for i, (a, b) in enumerate(plan):
        _, before = poles_and_disks()
        check(before[a], "move %d: pole %d has a disk" % (i + 1, a))
        disk = before[a][-1]
        drag(centres, a, b)
        _, after = poles_and_disks()
        check(after[b] and after[b][-1] == disk, "move %d: disk %d from pole %d to pole %d" % (i + 1, disk, a, b))
        if i == len(plan) // 2:
            send("shot " + os.path.join(shots, "hanoi-%d-mid.png" % n))
    return len(plan)

moves = play(3)
check(moves == 7, "three disks in seven moves")
s = state()
a = s["alert"]
check(a is not None and a["title"] == "יפה מאוד!" and a["message"] == " פתרתם את חידת הנוי ברמה- 3" and
      a["buttons"] == ["המשיכו לרמה הבאה"], "the win alert names level 3")
send("storage playedHanoi")
check(reply() == 99, "the win is stored")
check(count_text() == "4", "the count went up to 4")
send("shot " + os.path.join(shots, "hanoi-win.png"))
send("alert 0")
send("frames 2")
centres, stacks = poles_and_disks()
check(stacks == [[1, 2, 3, 4], [], []], "the next level: four disks on the left pole")
drag(centres, 0, 1)
send("shot " + os.path.join(shots, "hanoi-4-first-move.png"))

send("tapnode minus")
send("frames 2")
_, stacks = poles_and_disks()
check(count_text() == "3" and stacks == [[1, 2, 3], [], []], "minus: three disks, the tower restarted")
for _ in range(7):
    send("tapnode plus")
send("frames 2")
_, stacks = poles_and_disks()
check(count_text() == "9" and stacks == [list(range(1, 10)), [], []], "plus stops at nine disks")
send("shot " + os.path.join(shots, "hanoi-9.png"))

send("tapnode home")
send("frames 10")
check(state()["screen"] == 0, "home leads to the menu")
send("tapnode hanoi")
send("until node disk1 300")
send("frames 2")
s = state()
check(s["screen"] == 16 and s["alert"] is None, "solved once: no notice on reopening")
check(count_text() == "3", "the count starts at 3 again")
driver.quit()
PY
