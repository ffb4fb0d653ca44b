#!/usr/bin/env bash
# A whole level of find-the-letter played by ear, as a child would: a new user taps bubble 1,
# opens find-the-letter, listens for the letter named after "Salat/findLetter" and taps a letter
# with that number, six times (the first time after one wrong letter); opens the present; leaves with the home button; closes the menu.
# Checks the coins (chain, overlay count, present) and the map progress the closing pays for.
# Screenshots of the first board, a wrong and a right answer and the overlay go to $OTIPELE_SHOTS
# when it is set.
set -euo pipefail
bin=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
shots=${OTIPELE_SHOTS:-$work}

PYTHONPATH="$(dirname "$0")/lib" /usr/bin/python3 - "$bin" "$work/data" "$shots" <<'PY'
import os, sys

binary, data, shots = sys.argv[1:4]

import driver
from driver import check, reply, send, state, wait_until

driver.launch(binary, data, 11)
heard = driver.heard

def letters_shown(node, out):
    """Names of the letter buttons a child can see, from a dump."""
    if not node.get("visible"):
        return out
    if node.get("kind") == "button" and node.get("name", "").isdigit():
        out.append(node["name"])
    for c in node.get("children", []):
        letters_shown(c, out)
    return out

def target_after(start):
    """The letter named after the request at or after heard[start], and where it was heard."""
    for i in range(start, len(heard) - 1):
        if heard[i] == "Salat/findLetter" and heard[i + 1].startswith("letters/"):
            return heard[i + 1].split("/")[1], i + 2
    return None, start

send("until screen 7")
send("frames 30")
send("alert 0")      # the first-run notice
send("frames 30")
s = state()
check(s["screen"] == 7 and s["coins"] == 35 and s["levelNow"] == 0 and s["mapNumber"] == 1, "a new user on bubble 1")
send("tapnode 1")
send("frames 30")
check(state()["screen"] == 0, "bubble 1 opens the menu")
send("tapnode gameSalat")
send("until node clock 300")
s = state()
check(s["screen"] == 9 and s["sounds"]["background"] == "Salat/backGround", "find-the-letter with its loop")
start_coins = s["coins"]

cursor = 0
for answer in range(1, 7):
    found = {}
    def named(s):
        letter, after = target_after(cursor)
        found["letter"], found["after"] = letter, after
        return letter is not None
    wait_until(named, "answer %d: a letter is named" % answer)
    letter, cursor = found["letter"], found["after"]
    check(1 <= int(letter) <= 27, "answer %d: heard letters/%s" % (answer, letter))
    if answer == 1:
        send("shot " + os.path.join(shots, "salat-board.png"))
    before = state()["coins"]
    if answer == 1:
        # A wrong letter first: its mark shows, the board stays open and the letter is named again.
        send("dump")
        wrong = next((n for n in letters_shown(reply()["root"], []) if n != letter), None)
        check(wrong is not None, "answer 1: a letter other than %s lies on the board" % letter)
        send("tapnode " + wrong)
        send("frames 2")
        send("shot " + os.path.join(shots, "salat-wrong.png"))
        s = wait_until(lambda s: "letters/" + letter in heard[cursor:], "answer 1: the wrong tap names the letter again")
        check(s["coins"] == before, "answer 1: a wrong tap pays nothing")
        cursor = len(heard)
    send("tapnode " + letter)
    send("frames 2")
    if answer == 1:
        send("shot " + os.path.join(shots, "salat-right.png"))
    if answer < 6:
        # The coins land one by one (at least two per answer), then the next board asks again.
        s = wait_until(lambda s: target_after(cursor)[0] is not None, "answer %d: the next board" % answer)
        check(s["coins"] >= before + 2, "answer %d: %d coins landed" % (answer, s["coins"] - before))

s = wait_until(lambda s: s["toUpLevel"] > 0, "the level ends with the overlay")
check("endLevel" in heard, "the end-of-level jingle played")
send("shot " + os.path.join(shots, "salat-overlay.png"))
won = s["coins"] - start_coins
check(won >= 12 and s["toUpLevel"] == won and s["coinsBefore"] == s["coins"],
      "the overlay counted the %d coins won towards the map" % won)

send("tapnode presentB")
send("wait 3000")
s = state()
extra = s["coins"] - (start_coins + won)
check(1 <= extra <= 5, "the present gave %d extra coins" % extra)
send("storage numberOfCoins")
check(reply() == s["coins"], "the balance is written when the present opens")
s = wait_until(lambda s: target_after(cursor)[0] is not None, "a new board asks for a letter after the present")
check(s["screen"] == 9, "play goes on after the present")

send("tapnode home")
send("frames 10")
s = state()
check(s["screen"] == 0 and s["toUpLevel"] == won, "home leads to the menu, the count still waiting")
balance = s["coins"]
send("storage numberOfCoins")
check(reply() == balance, "the menu writes the balance")

# Closing the menu pays round(0.3 x coins won) units into the map. On map 1 the count starts at
# 1 of 6, so 5 units reach bubble index 1 (a present of 10 coins), 6 more index 2 (7 coins), and
# the next price is 42.
units = int(0.3 * won + 0.5)
check(11 <= units < 53, "%d units of progress to pay" % units)
send("tapnode exitMenu")
send("wait 6000")
s = state()
check(s["screen"] == 7 and s["toUpLevel"] == 0, "the map is back and the count was spent")
check(s["levelNow"] == 2 and s["mapNumber"] == 1, "the character walked to bubble index 2 (levelNow %d)" % s["levelNow"])
check(s["coins"] == balance + 10 + 7, "the two presents on the way paid 17 coins (%d)" % (s["coins"] - balance))
send("storage levelNow")
check(reply() == 2, "levelNow is stored")
send("storage numberOfCoins")
check(reply() == s["coins"], "the new balance is stored")
driver.quit()
PY
