#!/usr/bin/env bash
# The sliding puzzle played by touch through its four levels, as a child would, reading the
# pieces from `dump`: a new user opens it from the menu and reads how to play; the first tap
# shuffles the board in 41 moves a tenth of a second apart (never the same piece twice in a row,
# a tap meanwhile moving nothing); a small search finds the slides back to order and each is a
# tap on a piece. Each solved board's alert names its challenge, its closing stores the mark and
# brings the next level in order; the last level comes back after it is solved. A level button
# shows its level in order; coming back later shows no help.
# Screenshots go to $OTIPELE_SHOTS when it is set; OTIPELE_WINDOWED=1 runs it in a window (under
# Xvfb) so the shots show the alerts too.
set -euo pipefail
bin=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
shots=${OTIPELE_SHOTS:-$work}

PYTHONPATH="$(dirname "$0")/lib" /usr/bin/python3 - "$bin" "$work/data" "$shots" <<'PY'
import heapq, os, sys

binary, data, shots = sys.argv[1:4]
LEVELS = [("6", 3, 2), ("12", 4, 3), ("15", 5, 3), ("19", 5, 4)]
SOLVED = [("יפה מאוד (:", "הצלחתם לסיים את אתגר הברונזה", "המשיכו לרמה הבאה"),
          ("מעולה :)", "הצלחתם לסיים את אתגר הכסף", "המשיכו לרמה הבאה"),
          ("מדהים: -)", "הצלחתם לסיים את אתגר הזהב", "המשיכו לרמה הבאה"),
          ("עבודה מעולה!!!! :)", "הצלחתם לסיים את אתגר הפלטיניום", "שחקו שוב")]

import driver
from driver import check, reply, send, shown, state

driver.launch(binary, data, 9)

def board(cols, rows):
    """The pieces as the child sees them: the board row by row (0 the empty place) and each
    piece's centre, from the dark board behind them."""
    nodes = shown(driver.dump())
    back = next(n["bounds"] for n in nodes if n.get("name") == "board")
    side = back["h"] / rows
    cells, centres = [0] * (cols * rows), {}
    for n in nodes:
        name = n.get("name", "")
        if n.get("kind") == "button" and name.isdigit() and n.get("texture") == name:
            b = n["bounds"]
            col, row = round((b["x"] - back["x"]) / side), round((b["y"] - back["y"]) / side)
            cells[row * cols + col] = int(name)
            centres[int(name)] = (b["x"] + b["w"] / 2, b["y"] + b["h"] / 2)
    return tuple(cells), centres

def marked():
    """The level button marked as the level in play (the larger one, fully opaque), checked
    clear of the home button."""
    nodes = shown(driver.dump())
    buttons = [n for n in nodes if n.get("kind") == "button" and n.get("texture", "").startswith("level")]
    home = next(n["bounds"] for n in nodes if n.get("name") == "home")
    check(all(b["bounds"]["x"] >= home["x"] + home["w"] for b in buttons), "the level buttons stand clear of home",
          quiet=True)
    top = max(buttons, key=lambda b: b["bounds"]["w"])
    others = [b for b in buttons if b is not top]
    return top["name"] if top["opacity"] == 1 and all(b["opacity"] < 1 for b in others) else None

def in_order(cells):
    return cells == tuple(list(range(1, len(cells))) + [0])

def solve(start, cols, rows, weight=2):
    """Weighted A* over slides (Manhattan distance): the pieces to tap, in order."""
    goal = tuple(list(range(1, cols * rows)) + [0])
    def h(s):
        return sum(abs(i % cols - (v - 1) % cols) + abs(i // cols - (v - 1) // cols) for i, v in enumerate(s) if v)
    todo, parent, best = [(weight * h(start), 0, start)], {start: None}, {start: 0}
    while todo:
        _, g, s = heapq.heappop(todo)
        if s == goal:
            path = []
            while parent[s] is not None:
                s, piece = parent[s]
                path.append(piece)
            return path[::-1]
        if g > best[s]:
            continue
        e = s.index(0)
        er, ec = divmod(e, cols)
        for r, c in ((er, ec + 1), (er, ec - 1), (er + 1, ec), (er - 1, ec)):
            if 0 <= r < rows and 0 <= c < cols:
                j = r * cols + c
                t = list(s)
                t[e], t[j] = t[j], 0
                t = tuple(t)
                if g + 1 < best.get(t, 1 << 30):
                    best[t], parent[t] = g + 1, (s, s[j])
                    heapq.heappush(todo, (g + 1 + weight * h(t), g + 1, t))
    return None

def tap(centres, piece):
    x, y = centres[piece]
    send("tap %d %d" % (round(x), round(y)))

def shuffle(level):
    """Taps a piece and watches the shuffle frame by frame; returns the board it leaves."""
    name, cols, rows = LEVELS[level]
    cells, centres = board(cols, rows)
    check(in_order(cells), "level %s waits in order" % name)
    tap(centres, 1)  # the first tap shuffles, even on a piece that could not slide
    now, _ = board(cols, rows)
    # The first move comes with the tap (frame 0), the others a tenth of a second apart.
    moves = [(0, v) for a, v in zip(cells, now) if a != v and v]
    check(len(moves) == 1, "the tap makes the first move of the shuffle")
    before, frame, tapped = now, 0, False
    while frame < 400 and (len(moves) < 41 or frame < moves[-1][0] + 30):
        if len(moves) == 20 and not tapped:
            # A tap during the shuffle, on a piece next to the empty place, moves nothing.
            e = before.index(0)
            near = next(before[j] for j in (e - 1, e + 1, e - cols, e + cols) if 0 <= j < len(before) and before[j])
            tap(board(cols, rows)[1], near)
            frame += 2
            tapped = True
        else:
            send("frames 1")
            frame += 1
        now, _ = board(cols, rows)
        changed = [v for a, v in zip(before, now) if a != v and v]
        if len(changed) > 1:
            check(False, "one piece at a time (%s moved at once)" % changed)
        moves += [(frame, v) for v in changed]
        before = now
    pieces = [p for _, p in moves]
    gaps = [b[0] - a[0] for a, b in zip(moves, moves[1:])]
    check(len(moves) == 41, "level %s: the shuffle made %d moves" % (name, len(moves)))
    # The clock of the tap's frame is the frame before's, so the second move may come a frame early.
    check(gaps[0] in (5, 6) and all(g == 6 for g in gaps[1:]),
          "a tenth of a second between moves (frames apart: %s)" % gaps)
    check(all(a != b for a, b in zip(pieces, pieces[1:])), "no piece moved twice in a row")
    check(not in_order(before), "the board is shuffled")
    return before

def play_level(level, shot_mid=False):
    name, cols, rows = LEVELS[level]
    cells = shuffle(level)
    path = solve(cells, cols, rows)
    check(path is not None, "level %s: a search finds %d slides back" % (name, len(path)))
    for i, piece in enumerate(path):
        _, centres = board(cols, rows)
        tap(centres, piece)
        if shot_mid and i == len(path) // 2:
            send("shot " + os.path.join(shots, "slide-midgame-%s.png" % name))
        if i < len(path) - 1 and i % 8 == 0:
            check(state()["alert"] is None, "no alert before the board is solved")
    cells, _ = board(cols, rows)
    check(in_order(cells), "level %s solved by touch" % name)
    s = state()
    title, message, button = SOLVED[level]
    check(s["alert"] is not None and s["alert"]["title"] == title and s["alert"]["message"] == message
          and s["alert"]["buttons"] == [button], "level %s: the alert \"%s\"" % (name, title))
    send("shot " + os.path.join(shots, "slide-solved-%s.png" % name))
    send("alert 0")
    send("frames 2")
    send("storage slidePuzzlePlayes")
    check(reply() == 99, "closing the alert stores the mark")

driver.to_the_menu()
send("tapnode slidePuzzle")
send("until node board 300")
send("frames 2")
s = state()
check(s["screen"] == 13, "the sliding puzzle is screen 13")
driver.how_to_play(s, "a new user is told how to play")
send("shot " + os.path.join(shots, "slide-help.png"))
send("alert 0")
send("storage slidePuzzlePlayes")
check(reply() is None, "nothing is stored before a board is solved")

for level in range(4):
    play_level(level, shot_mid=level in (1, 3))
    name, cols, rows = LEVELS[min(level + 1, 3)]
    cells, _ = board(cols, rows)
    check(len(cells) == cols * rows and in_order(cells), "then level %s waits in order" % name)
    check(marked() == name, "and its button is marked as the level in play")
check(state()["alert"] is None, "the last level is set up again")

# A level button shows its level in order.
send("tapnode level12")  # the button, not the piece "12" of this level
send("frames 2")
cells, _ = board(4, 3)
check(in_order(cells) and len(cells) == 12, "the silver button shows its board in order")
check(marked() == "12", "the silver button is marked as the level in play")
send("shot " + os.path.join(shots, "slide-level12.png"))

send("tapnode home")
send("frames 10")
check(state()["screen"] == 0, "home leads to the menu")
send("tapnode slidePuzzle")
send("until node board 300")
send("frames 2")
s = state()
check(s["screen"] == 13 and s["alert"] is None, "no help once a board has been solved")
cells, _ = board(3, 2)
check(in_order(cells) and len(cells) == 6, "each opening starts at the bronze level")
driver.quit()
PY
