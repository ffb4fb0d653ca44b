#!/usr/bin/env bash
# Peg solitaire played by touch, as a child would, reading the board from `dump`: a new user opens
# it from the menu and reads how to play; a first game of greedy jumps sticks and beats the empty
# record ("מזל טוב!"); a second game, solved by a small search, ends with one ball ("מדהים"); a
# third greedy game cannot beat a record of 1 ("המשחק נגמר"). Each end's alert starts a new game
# and the record is stored at the jump that beats it. Leaving and coming back shows no help.
# Screenshots of the first board, mid-game and each end go to $OTIPELE_SHOTS when it is set;
# OTIPELE_WINDOWED=1 runs it in a window (under Xvfb) so the shots show the alerts too.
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

def stored():
    send("storage pegSolitareHighScore")
    return reply()

def board():
    """The cells as the child sees them: {(row, col): (state, centre)}, and the two counts."""
    nodes = shown(driver.dump())
    cells, counts = {}, {}
    for n in nodes:
        name = n.get("name", "")
        if name.startswith("peg") and len(name) == 5 and name[3:].isdigit():
            b = n["children"][0]
            r = b["bounds"]
            cells[(int(name[3]), int(name[4]))] = (b["name"], (r["x"] + r["w"] / 2, r["y"] + r["h"] / 2))
        if name in ("ScoreNumber", "topScoreNumber"):
            counts[name] = n["text"]
    return cells, counts

def tap(cells, cell):
    x, y = cells[cell][1]
    send("tap %d %d" % (round(x), round(y)))

STEPS = ((-2, 0), (2, 0), (0, -2), (0, 2))

def jumps(balls, holes):
    for (r, c) in sorted(balls):
        for dr, dc in STEPS:
            over, to = (r + dr // 2, c + dc // 2), (r + dr, c + dc)
            if over in balls and to in holes:
                yield (r, c), to

def play(cells, frm, to):
    tap(cells, frm)
    tap(cells, to)

def greedy_game(record):
    """Takes the first jump in reading order until none is left; returns the balls left. After
    each jump the stored record is the fewest balls seen so far."""
    made = 0
    while True:
        cells, _ = board()
        balls = {k for k, v in cells.items() if v[0] in "12"}
        holes = {k for k, v in cells.items() if v[0] == "0"}
        move = next(jumps(balls, holes), None)
        if move is None:
            return len(balls), made
        play(cells, *move)
        made += 1
        record = min(record, len(balls) - 1)
        got = stored()
        if got != record and not (record == 32 and got is None):
            check(False, "after jump %d the stored record is %s, not %d" % (made, got, record))
        s = state()
        if s["alert"] is not None:
            cells, _ = board()
            return sum(1 for v in cells.values() if v[0] in "12"), made

def solve(balls, holes, path, dead):
    if len(balls) == 1:
        return True
    key = frozenset(balls)
    if key in dead:
        return False
    for frm, to in list(jumps(balls, holes)):
        over = ((frm[0] + to[0]) // 2, (frm[1] + to[1]) // 2)
        nb = (balls - {frm, over}) | {to}
        nh = (holes - {to}) | {frm, over}
        path.append((frm, to))
        if solve(nb, nh, path, dead):
            return True
        path.pop()
    dead.add(key)
    return False

def new_game_after(alert_title):
    send("shot " + os.path.join(shots, "peg-end-%s.png" % alert_title))
    send("alert 0")
    send("frames 2")
    cells, counts = board()
    balls = sum(1 for v in cells.values() if v[0] == "1")
    check(balls == 32 and cells[(3, 3)][0] == "0" and counts["ScoreNumber"] == "32",
          "closing the alert starts a new game with 32 balls")
    return counts

driver.to_the_menu()
send("tapnode pegSolitare")
send("until node topScore 300")
send("frames 2")
s = state()
check(s["screen"] == 15, "peg solitaire is screen 15")
driver.how_to_play(s, "a new user is told how to play")
send("shot " + os.path.join(shots, "peg-help.png"))
send("alert 0")
send("frames 2")
cells, counts = board()
check(len(cells) == 49 and sum(1 for v in cells.values() if v[0] == "1") == 32
      and sum(1 for v in cells.values() if v[0] == "3") == 16, "49 cells: 32 balls, one hole, 16 outside")
check(counts == {"ScoreNumber": "32", "topScoreNumber": "32"}, "32 balls and a record of 32 shown")
send("shot " + os.path.join(shots, "peg-start.png"))

# Game 1: greedy jumps until none is left.
left, made = greedy_game(32)
s = state()
check(s["alert"] is not None and s["alert"]["title"] == "מזל טוב!", "the first game ends beating the record (%d left)" % left)
check(s["alert"]["message"] == " נכנסתם למועדון- %d" % left and s["alert"]["buttons"] == ["שחקו שוב"],
      "its message gives the %d balls left" % left)
check(stored() == left, "the record %d is stored" % left)
new_game_after("record")

# Game 2: solved by a search, played jump by jump.
cells, _ = board()
balls = {k for k, v in cells.items() if v[0] == "1"}
holes = {k for k, v in cells.items() if v[0] == "0"}
path = []
check(solve(balls, holes, path, set()) and len(path) == 31, "a search finds 31 jumps to one ball")
for i, (frm, to) in enumerate(path):
    cells, counts = board()
    if i % 10 == 0:
        check(counts["ScoreNumber"] == str(32 - i), "before jump %d: %d balls shown" % (i + 1, 32 - i))
    tap(cells, frm)
    if i == 15:
        send("frames 1")
        send("shot " + os.path.join(shots, "peg-midgame.png"))  # a ball selected
    tap(cells, to)
    if i % 10 == 9:
        check(state()["alert"] is None, "no end after jump %d" % (i + 1))
s = state()
check(s["alert"] is not None and s["alert"]["title"] == "מדהים"
      and s["alert"]["message"] == "כרגע ניצחתם את המשחק!!!!! :) \n\n ונכנסתם למועדון מסיימי אתגר פג סוליטר",
      "one ball left wins")
check(stored() == 1, "the record 1 is stored")
counts = new_game_after("won")
check(counts["topScoreNumber"] == "1", "the record stays at 1 for the next game")

# Game 3: greedy again, which cannot beat 1.
left, made = greedy_game(1)
s = state()
check(s["alert"] is not None and s["alert"]["title"] == "המשחק נגמר"
      and s["alert"]["message"] == " אתם יכולים להצליח טוב יותר :) מספר הכדורים שנשארו הוא- %d" % left,
      "the third game ends without a record (%d left)" % left)
check(stored() == 1, "the record stays 1")
new_game_after("over")

# Leaving and coming back: no help any more.
send("tapnode home")
send("frames 10")
check(state()["screen"] == 0, "home leads to the menu")
send("tapnode pegSolitare")
send("until node topScore 300")
send("frames 2")
s = state()
check(s["screen"] == 15 and s["alert"] is None, "no help once a record is stored")
cells, counts = board()
check(counts["topScoreNumber"] == "1", "the stored record is shown")
driver.quit()
PY
