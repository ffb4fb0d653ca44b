#!/usr/bin/env bash
# A whole maze played as a child would: a new user opens the maze from the games menu, reads the
# grid from the dump, steers the skater along the path to the flag by finger drags (lifting the
# finger now and then), and at every barrier met listens to the word named after "writeTheWord"
# and taps its letters in order (the first word with one wrong letter first). At the flag the
# skater dances, coins fly in, the overlay opens; the present starts the next, finer maze.
# At the first word the help is no longer heard, and a tap on the window's picture and on an empty
# place says the word again. The overlay opens with every coin landed. A second run, on an asset
# tree without the "writeTheWord" recording, still hears the word at the first barrier.
# Screenshots of the maze, a half-built word and the dance go to $OTIPELE_SHOTS when it is set.
set -euo pipefail
bin=$1
build=${2:-$(dirname "$bin")}
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
shots=${OTIPELE_SHOTS:-$work}
# The baked tree as links, less the instruction's recording.
mkdir -p "$work/untold"
cp -rs "$(cd "$build" && pwd)/GeneralAssets" "$work/untold/"
rm "$work/untold/GeneralAssets/audio/writeTheWord.mp3"

PYTHONPATH="$(dirname "$0")/lib" /usr/bin/python3 - "$bin" "$work/data" "$shots" "$here/../../content/words_collection.inc" "$work/untold" <<'PY'
import math, os, re, sys
from collections import deque

binary, data, shots, table, untold = sys.argv[1:6]
words = [m.group(1) for m in re.finditer(r'^\{\d+, "([^"]+)"', open(table, encoding="utf-8").read(), re.M)]
assert len(words) == 231, len(words)
W, H = 1280, 720

import driver
from driver import centre, check, reply, send, state

driver.launch(binary, data, 5)
heard = driver.heard

def nodes():
    send("dump")
    out = []
    def walk(n, shown):
        shown = shown and n.get("visible", True)
        n["shown"] = shown
        out.append(n)
        for c in n.get("children", []):
            walk(c, shown)
    walk(reply()["root"], True)
    return out

def named(all_nodes, name):
    return next((n for n in all_nodes if n.get("name") == name and n["shown"]), None)

class Board:
    def __init__(self, text):
        head, *rows = text.split("\n")
        c, r, cs, ox, oy = head.split()
        self.cols, self.rows, self.cs, self.ox, self.oy = int(c), int(r), float(cs), float(ox), float(oy)
        self.walls = [[int(ch, 16) for ch in row] for row in rows]

    def open(self, r, c, d):
        bit = {"N": 1, "E": 2, "S": 4, "W": 8}[d]
        return not self.walls[r][c] & bit

    def path(self):
        """Directions from the entrance cell to the exit cell (the maze has exactly one path)."""
        start, goal = (0, 0), (self.rows - 1, self.cols - 1)
        came = {start: None}
        q = deque([start])
        moves = {"N": (-1, 0), "S": (1, 0), "W": (0, -1), "E": (0, 1)}
        while q:
            cell = q.popleft()
            for d, (dr, dc) in moves.items():
                nxt = (cell[0] + dr, cell[1] + dc)
                if self.open(*cell, d) and nxt not in came:
                    came[nxt] = (cell, d)
                    q.append(nxt)
        out, cell = [], goal
        while came[cell]:
            cell, d = came[cell]
            out.append(d)
        return out[::-1]

def board():
    all_nodes = nodes()
    return Board(named(all_nodes, "mazeDis")["text"]), all_nodes

def skater_cell(b, all_nodes):
    x, y = centre(named(all_nodes, "skater"))
    mx, my = x - b.ox, y - b.oy + 0.2 * b.cs
    return int(math.floor(my / b.cs)), int(math.floor(mx / b.cs))

# The finger: steps are taken by moves of 8 px (more than 0.005 W) from the last point.
finger = {"x": W / 2, "y": H * 0.8, "down": False}
STEP = 8
DELTA = {"E": (STEP, 0), "W": (-STEP, 0), "S": (0, STEP), "N": (0, -STEP)}

def press():
    finger.update(x=W / 2, y=H * 0.55, down=True)
    send("down %d %d" % (finger["x"], finger["y"]))
    send("frames 1")

def lift():
    send("up %d %d" % (finger["x"], finger["y"]))
    send("frames 1")
    finger["down"] = False

def drag(d):
    if not finger["down"] or not (60 < finger["x"] < W - 60 and 60 < finger["y"] < H - 60):
        if finger["down"]:
            lift()
        press()  # a fresh touch: its first movement is measured from here
    dx, dy = DELTA[d]
    finger["x"] += dx
    finger["y"] += dy
    send("move %d %d" % (finger["x"], finger["y"]))
    send("frames 1")

def window_open(all_nodes):
    w = named(all_nodes, "mazeWords")
    return w is not None and abs(w["bounds"]["y"] - named(all_nodes, "window")["bounds"]["y"] + 0) < 1e9 and \
        -50 < named(all_nodes, "window")["bounds"]["y"] < H

words_built = 0
def build_word(first):
    """Listens for the word, then taps its tiles in order."""
    global words_built
    start = len(heard)
    for _ in range(100):
        state()
        spoken = [h for h in heard[start:] if h.startswith("Words_Audio/")]
        if spoken:
            break
        send("wait 200")
    check("writeTheWord" in heard[start:], "word %d: the instruction is spoken" % (words_built + 1))
    check(spoken, "word %d: a word recording is named" % (words_built + 1))
    number = int(spoken[0].split("/")[1])
    word = words[number]
    letters = list(word)
    send("wait 2500")  # the window's drop
    if first:
        check(state()["sounds"]["voice"] != "Maze/HelpScater", "word 1: the help is not heard over it")
        win = named(nodes(), "window")["bounds"]
        instructions = heard.count("writeTheWord")
        for where, (x, y) in (("the window's picture", (win["x"] + win["w"] / 2, win["y"] + 0.08 * win["h"])),
                              ("an empty place", (W - 30, H - 30))):
            said = heard.count(spoken[0])
            send("tap %d %d" % (x, y))
            send("wait 1500")
            state()
            check(heard.count(spoken[0]) == said + 1, "word 1: a tap on %s says %s again" % (where, spoken[0]))
        check(heard.count("writeTheWord") == instructions, "word 1: said again without the instruction")
    coins = state()["coins"]
    def tiles():
        return [n for n in nodes() if n.get("name", "").startswith("tile") and n["shown"]]
    shown = tiles()
    check(sorted(t["texture"] for t in shown) == sorted(letters),
          "word %d (%s): its %d letters lie on the tiles" % (words_built + 1, word, len(letters)))
    for i, letter in enumerate(letters):
        if first and i == 0:
            wrong = next(t for t in shown if t["touchable"] and t["texture"] != letter)
            send("tap %d %d" % centre(wrong))
            send("wait 1400")
            back = next(t for t in tiles() if t["name"] == wrong["name"])
            check(abs(back["bounds"]["x"] - wrong["bounds"]["x"]) < 1 and back["touchable"],
                  "a wrong letter springs back to its place")
        tile = next(t for t in tiles() if t["touchable"] and t["texture"] == letter)
        send("tap %d %d" % centre(tile))
        send("wait 400")
        if first and i == (len(letters) - 1) // 2:
            send("shot " + os.path.join(shots, "maze-word.png"))
    send("wait 1200")
    s = state()
    check(s["coins"] == coins + 1, "word %d (%s) built: one coin (%d -> %d)" % (words_built + 1, word, coins, s["coins"]))
    words_built += 1

driver.to_the_menu()
send("tapnode gameButtonMaze")
send("until node skater 300")
s = state()
check(s["screen"] == 2 and s["sounds"]["background"] == "Maze/back", "the maze with its calm loop")
send("wait 200")
check("Maze/HelpScater" in heard + state()["played"], "the help is spoken")
start_coins = state()["coins"]
b, all_nodes = board()
check((b.cols, b.rows) == (12, 5), "the first maze on a 16:9 stage: 12 x 5 (%d x %d)" % (b.cols, b.rows))
send("shot " + os.path.join(shots, "maze-board.png"))
route = b.path()
print("path:", "".join(route))

press()  # the first touch steps into the entrance
path_cells = [(0, 0)]
for d in route:
    r, c = path_cells[-1]
    dr, dc = {"N": (-1, 0), "S": (1, 0), "W": (0, -1), "E": (0, 1)}[d]
    path_cells.append((r + dr, c + dc))
for target, d in zip(path_cells[1:], route):
    for _ in range(40):
        all_nodes = nodes()
        if skater_cell(b, all_nodes) == target:
            break
        if window_open(all_nodes):
            lift()
            build_word(words_built == 0)
            continue
        drag(d)
    check(skater_cell(b, nodes()) == target, "the skater reached cell %s" % (target,))
# On the exit cell one more step leaves the maze.
for _ in range(3):
    drag("E")
lift()
send("frames 20")
all_nodes = nodes()
flag = named(all_nodes, "flagFinish")
sx, sy = centre(named(all_nodes, "skater"))
check(flag["bounds"]["x"] <= sx <= flag["bounds"]["x"] + flag["bounds"]["w"] + 1, "the skater stands on the end tile")
send("shot " + os.path.join(shots, "maze-dance.png"))
facings = set()
for _ in range(12):
    send("frames 5")
    facings.add(named(nodes(), "skater")["texture"])
check(facings >= {"aback", "aleft", "afront", "aright"}, "the skater turns on the spot (%s)" % sorted(facings))
s = None
for _ in range(60):
    s = state()
    if s["toUpLevel"] > 0:
        break
    send("wait 250")
check("endLevel" in heard, "the end-of-level jingle played")
won = s["coins"] - start_coins
check(s["toUpLevel"] == won and won >= words_built + 3 and won <= words_built + 11,
      "the overlay counts %d coins: %d words and 3 to 11 at the flag" % (won, words_built))
send("wait 1000")
check(state()["coins"] == s["coins"], "no coin lands after the overlay has counted them")
check(heard.count("sumPlusCoin") >= won, "one coin sound per coin")
send("shot " + os.path.join(shots, "maze-overlay.png"))
send("tapnode presentB")
send("wait 3000")
s = state()
check(s["screen"] == 2 and s["coins"] > start_coins + won, "the present paid its extra coins")
b2, all_nodes = board()
check((b2.cols, b2.rows) == (13, 6), "the next maze is finer: 13 x 6 (%d x %d)" % (b2.cols, b2.rows))
check(skater_cell(b2, all_nodes)[1] < 0, "the skater waits on the road again")
drag("E")
check(skater_cell(b2, nodes()) == (0, 0), "and steers into the new maze")
send("shot " + os.path.join(shots, "maze-next.png"))
driver.quit()

# Without the instruction's recording the word is still said when the window drops.
driver.launch(binary, data + "-untold", 5, "--assets", untold)
heard = driver.heard
driver.to_the_menu()
send("tapnode gameButtonMaze")
send("until node skater 300")
b, all_nodes = board()
route = b.path()
finger["down"] = False
press()
opened, cell = False, (0, 0)
for d in route:
    dr, dc = {"N": (-1, 0), "S": (1, 0), "W": (0, -1), "E": (0, 1)}[d]
    cell = (cell[0] + dr, cell[1] + dc)
    for _ in range(40):
        all_nodes = nodes()
        opened = window_open(all_nodes)
        if opened or skater_cell(b, all_nodes) == cell:
            break
        drag(d)
    if opened:
        break
lift()
check(opened, "untold: a barrier on the path calls the window in")
start = len(heard)
for _ in range(30):
    state()
    if any(h.startswith("Words_Audio/") for h in heard[start:]):
        break
    send("wait 200")
check("writeTheWord" not in heard and any(h.startswith("Words_Audio/") for h in heard[start:]),
      "untold: the word is said without its instruction")
driver.quit()
PY
