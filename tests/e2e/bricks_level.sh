#!/usr/bin/env bash
# A board of the brick breaker played as a child would: the game is opened from the games menu,
# a tap launches the ball, and the paddle is moved under the falling ball from where `dump` shows
# it, at an angle that sends it on to the blocks still standing. Each question is answered by
# reading the letters shown (right to left) and tapping the picture whose word that is, once a
# wrong one first. The board is cleared, the present opened and the next board seen. Checks the
# instruction, the try-again, four coins a question, the coins of the clear and the overlay.
# Screenshots go to $OTIPELE_SHOTS when it is set.
set -euo pipefail
bin=$1
build=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
shots=${OTIPELE_SHOTS:-$work}

PYTHONPATH="$(dirname "$0")/lib" /usr/bin/python3 - "$bin" "$work/data" "$shots" "$build/GeneralAssets/elementsWords/words.tsv" <<'PY'
import math, os, sys

binary, data, shots, words_file = sys.argv[1:5]
# What the child knows: which picture shows which word, and how the word is written pointed.
word_of, pointed_of = {}, {}
for line in open(words_file, encoding="utf-8"):
    cells = line.rstrip("\n").split("\t")
    if len(cells) >= 5 and not line.startswith("#"):
        word_of["image" + cells[0] + cells[1]] = cells[2]
        pointed_of[cells[2]] = cells[4]

import driver
from driver import centre, check, find, reply, send, state

driver.launch(binary, data, 21)
heard = driver.heard

def screen():
    send("dump")
    root = reply()["root"]
    found = find(root, lambda n: n.get("name") == "BreakingBreaks", [])
    return found[0] if found else None

def named(scr, name):
    return find(scr, lambda n: n.get("name") == name, [])

def blocks(scr):
    return find(scr, lambda n: n.get("kind") == "image" and n.get("name", "").startswith("block"), [])

W, H = 1280, 720
ball_wh, base_w, base_y = 0.03 * W, 0.1 * W, 0.8 * H
slow, fast = 0.0025 * W, 0.01 * W
left_wall, right_wall = 0.1949 * W, 0.8429 * W - 0.5 * ball_wh

def flight(x, vx, stand):
    # The first standing block a ball leaving the paddle at x with sideways speed vx meets, up to
    # the top edge and falling back down to the paddle line.
    y, vy = base_y, -fast
    while y <= base_y:
        x += vx
        y += vy
        if x >= right_wall or x <= left_wall:
            vx = -vx
        if y <= 0:
            vy = slow
        for b in stand:
            if math.hypot(x - b[0], y - b[1]) < ball_wh:
                return b
    return None

def fall_to_paddle(x, y, vx, vy):
    while y < base_y:
        x += vx
        y += vy
        if x >= right_wall or x <= left_wall:
            vx = -vx
    return x

def aim(catch_x, stand, turn):
    # The offset of the catch from the paddle's centre sets the new sideways speed; a child tries
    # a few and keeps one that sends the ball to a block (question blocks first), else the one
    # heading for the nearest block.
    best = None
    for off in range(-45, 46, 3):
        vx = off / (base_w - ball_wh) * slow or 0.1
        hit = flight(catch_x, vx, stand)
        if hit:
            score = (0 if hit[2] == "blockQ1" else 1, abs(off - turn))
            if best is None or score < best[0]:
                best = (score, off)
    if best:
        return best[1]
    nearest = min(stand, key=lambda b: abs(b[0] - catch_x))
    return 45 if nearest[0] > catch_x else -45

def answer(scr, wrong_first):
    board = named(scr, "questionB")[0]
    letters = [n for n in named(board, "wordElement")[0]["children"] if n.get("visible")]
    shown = "".join(n["name"] for n in sorted(letters, key=lambda n: -n["bounds"]["x"]))
    buttons = find(board, lambda n: n.get("kind") == "button" and n.get("name", "").isdigit(), [])
    check(len(buttons) == 4, "the question shows four pictures")
    words = [word_of.get(b.get("texture", ""), "?") for b in buttons]
    check(len({w[0] for w in words}) == 4 and all(len(w) <= 3 for w in words),
          "four short words with four different initials (%s)" % " ".join(words))
    check(shown in [pointed_of.get(w) for w in words],
          "the word read from the pointed letters, %s, names one of the pictures" % shown)
    right = buttons[[pointed_of.get(w) for w in words].index(shown)]
    if wrong_first:
        wrong = next(b for b in buttons if b is not right)
        send("tap %d %d" % centre(wrong))
        send("frames 2")
        s = state()
        check("Tryagain" in s["played"], "a wrong picture says try again")
        check(named(screen(), "questionB"), "and the question stays open")
        tapped = [b for b in find(named(screen(), "questionB")[0], lambda n: n.get("kind") == "button", [])
                  if b.get("name") == wrong["name"]]
        check(tapped and tapped[0]["opacity"] < 1, "the wrong picture shakes and dims")
        send("frames 30")
        send("tapnode questionSpeaker")
        send("frames 3")
        check("breakingBreaks/Blocks2" in state()["played"], "the speaker sign says the instruction again")
    send("tap %d %d" % centre(right))
    return shown

driver.to_the_menu()
send("tapnode gameButtonBlock")
send("until node ball 600")
send("frames 5")
s = state()
check(s["screen"] == 6, "the games menu opens the brick breaker")
check("breakingBreaks/Blocks1" in heard, "the instruction is spoken")
check(s["sounds"]["background"] == "breakingBreaks/back", "its loop plays")
start = s["coins"]
scr = screen()
first_board = sorted(centre(b) for b in blocks(scr))
check(5 <= len(first_board) <= 15, "a board of %d blocks stands" % len(first_board))
send("shot " + os.path.join(shots, "bricks-board.png"))

questions = 0
cleared = False
turn = 0
for step in range(3000):
    scr = screen()
    if named(scr, "questionB"):
        send("frames 5")
        scr = screen()
        before = state()["coins"]
        if questions == 0:
            check("breakingBreaks/Blocks2" in heard, "the first question is led in by its instruction")
            check(not named(scr, "smoke"), "the trail hides under the question")
            send("shot " + os.path.join(shots, "bricks-question.png"))
        word = answer(scr, wrong_first=questions == 0)
        questions += 1
        send("frames 100")
        s = state()
        if s["toUpLevel"] > 0 or "endLevel" in heard:
            cleared = True
            break
        check(s["coins"] - before == 4, "question %d (%s): four coins for the right picture" % (questions, word))
        check(not named(screen(), "questionB"), "the board closes on the right picture")
        continue
    if "endLevel" in heard[-20:]:
        cleared = True
        break
    ball = named(scr, "ball")[0]
    x1, y1 = centre(ball)
    send("frames 1")
    x2, y2 = centre(named(screen(), "ball")[0])
    vx, vy = x2 - x1, y2 - y1
    base_x = centre(named(scr, "base")[0])[0]
    if vx == 0 and vy == 0:
        s = state()
        if "endLevel" in s["played"] or s["toUpLevel"] > 0:
            cleared = True
            break
        send("down %d %d" % (base_x, base_y + 40))  # the ball waits: a tap launches it
        send("up %d %d" % (base_x, base_y + 40))
        send("frames 3")
        continue
    if vy < 0 or y2 > base_y:
        send("frames 8")
        continue
    catch = fall_to_paddle(x2, y2, vx, vy)
    stand = [centre(b) + (b["name"],) for b in blocks(screen())]
    if not stand:
        send("frames 20")
        continue
    turn = -turn if step % 7 == 0 else turn
    off = aim(catch, stand, turn)
    target = min(max(catch - off, left_wall + 1), right_wall - 1)
    send("down %d %d" % (target, base_y + 40))
    send("up %d %d" % (target, base_y + 40))
    send("frames %d" % max(1, int((base_y - y2) / vy) + 2))

check(cleared, "the board was cleared (%d questions answered)" % questions)
check(questions >= 1, "at least one question was answered on the way")
for _ in range(100):
    send("frames 10")
    s = state()
    if s["toUpLevel"] > 0:
        break
check("endLevel" in heard, "the end-of-level sound played")
won = s["coins"] - start
check(s["toUpLevel"] == won, "the overlay counted the %d coins won" % won)
check(4 * questions + 4 <= won <= 4 * questions + 9, "the clear paid 4 to 9 coins besides the questions")
send("shot " + os.path.join(shots, "bricks-cleared.png"))

before = s["coins"]
send("tapnode presentB")
send("wait 3000")
s = state()
check(1 <= s["coins"] - before <= 5, "the present gave %d extra coins" % (s["coins"] - before))
scr = screen()
next_board = sorted(centre(b) for b in blocks(scr))
check(next_board and all(b.get("opacity") == 1 for b in blocks(scr)), "a new board of %d blocks stands" % len(next_board))
send("shot " + os.path.join(shots, "bricks-next-board.png"))
driver.quit()
PY
