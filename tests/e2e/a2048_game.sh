#!/usr/bin/env bash
# A game of 2048 played by touch to a stuck board: a new user opens the puzzle from the menu and
# closes the how-to-play notice, then swipes (down, left, right, up: the first that changes the
# board, found with a copy of the slide rules) on the white sheet, reading the board from the
# dump after every swipe: it must be the slide of the board before plus exactly one new 2 or 4.
# At the stuck board the game-over alert names the record, which is in storage; closing it
# starts a new game. Reopened after a join, no notice. Screenshots (the notice, mid-game, the stuck board,
# the new game) go to $OTIPELE_SHOTS when it is set.
set -euo pipefail
bin=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
shots=${OTIPELE_SHOTS:-$work}

PYTHONPATH="$(dirname "$0")/lib" /usr/bin/python3 - "$bin" "$work/data" "$shots" <<'PY'
import os, sys

binary, data, shots = sys.argv[1:4]
E = 99

import driver
from driver import check, reply, send, shown, state

driver.launch(binary, data, 8)

def screen():
    """The board (from the cells' textures), the score images and the board's box."""
    all_nodes = shown(driver.dump())
    board = [[None] * 4 for _ in range(4)]
    found = {}
    for n in all_nodes:
        name = n["name"]
        if name.startswith("cell") and len(name) == 6:
            board[int(name[4])][int(name[5])] = int(n["texture"])
        if name in ("back", "ScoreImage", "topScoreImage"):
            found[name] = n
    return board, found

def slide(board, d):
    """The slide as the game has it: each line towards d, cells visited from the edge outwards,
    a tile made by a join may be joined again."""
    b = [row[:] for row in board]
    def cell(line, k):
        return {"left": (line, k), "right": (line, 3 - k), "up": (k, line), "down": (3 - k, line)}[d]
    moved = False
    for line in range(4):
        for k in range(1, 4):
            p = k
            while p > 0:
                r, c = cell(line, p)
                nr, nc = cell(line, p - 1)
                if b[r][c] != E and b[nr][nc] == b[r][c]:
                    b[nr][nc] *= 2
                    b[r][c] = E
                    moved = True
                    break
                if b[nr][nc] != E:
                    break
                if b[r][c] != E:
                    moved = True
                b[nr][nc], b[r][c] = b[r][c], E
                p -= 1
    return b, moved

def stuck(b):
    for r in range(4):
        for c in range(4):
            if b[r][c] == E or (c < 3 and b[r][c + 1] == b[r][c]) or (r < 3 and b[r + 1][c] == b[r][c]):
                return False
    return True

driver.to_the_menu()
send("tapnode 2048")
send("until node cell33 300")
s = state()
check(s["screen"] == 14, "the menu opens 2048")
driver.how_to_play(s, begins="מטרת המשחק היא להגיע למספר 2048.")
send("shot " + os.path.join(shots, "a2048-help.png"))
send("alert 0")
send("frames 2")
board, found = screen()
check(sum(v != E for row in board for v in row) == 2, "a new game shows two tiles")
box = found["back"]["bounds"]
cx, cy = box["x"] + box["w"] / 2, box["y"] + box["h"] / 2
reach = box["w"] / 2.5  # more than one cell side

vectors = {"down": (0, 1), "left": (-1, 0), "right": (1, 0), "up": (0, -1)}
swipes, best = 0, 2
while True:
    choice = None
    for d in ("down", "left", "right", "up"):
        after, moved = slide(board, d)
        if moved:
            choice, expected = d, after
            break
    check(choice is not None, "swipe %d: the board is not stuck yet" % (swipes + 1), quiet=True)
    dx, dy = vectors[choice]
    send("swipe %d %d %d %d 6" % (cx, cy, cx + dx * reach, cy + dy * reach))
    send("frames 8")  # the slide's tweens land
    swipes += 1
    board, found = screen()
    new = [(r, c) for r in range(4) for c in range(4) if expected[r][c] == E and board[r][c] != E]
    same = all(board[r][c] == expected[r][c] for r in range(4) for c in range(4) if (r, c) not in new)
    check(len(new) == 1 and same and board[new[0][0]][new[0][1]] in (2, 4),
          "swipe %d (%s): the slide and one new tile" % (swipes, choice), quiet=True)
    best = max(best, max(v for row in board for v in row if v != E))
    if swipes == 40:
        send("shot " + os.path.join(shots, "a2048-mid.png"))
    if stuck(board):
        break
    check(state()["alert"] is None, "swipe %d: no alert while the board can move" % swipes, quiet=True)
    check(swipes < 3000, "the game ends", quiet=True)

print("ok: %d swipes, each the slide of the board before and one new tile" % swipes)
s = state()
a = s["alert"]
send("storage A2048TopScore")
record = reply()
check(record is not None and record >= best and record >= 64, "the record %s is stored (best tile %d)" % (record, best))
check(a is not None and a["title"] == "המשחק נגמר" and a["message"] == " אתם במועדון- %d" % record and
      a["buttons"] == ["ניסיון נוסף"], "the game-over alert names the record")
check(found["topScoreImage"]["texture"] == str(record), "the record's tile is shown")
send("shot " + os.path.join(shots, "a2048-stuck.png"))
for d in vectors:
    dx, dy = vectors[d]
    send("swipe %d %d %d %d 6" % (cx, cy, cx + dx * reach, cy + dy * reach))
send("frames 8")
check(screen()[0] == board, "the stuck board stays while the alert is open")

send("alert 0")
send("frames 2")
board, found = screen()
check(sum(v != E for row in board for v in row) == 2, "closing the alert starts a new game")
check(found["ScoreImage"]["texture"] == "2" and found["topScoreImage"]["texture"] == str(record),
      "the score is back to 2, the record stays")
send("shot " + os.path.join(shots, "a2048-new-game.png"))

send("tapnode home")
send("frames 10")
check(state()["screen"] == 0, "home leads to the menu")
send("tapnode 2048")
send("until node cell33 300")
send("frames 2")
s = state()
check(s["screen"] == 14 and s["alert"] is None, "a record is stored: no notice on reopening")
driver.quit()
PY
