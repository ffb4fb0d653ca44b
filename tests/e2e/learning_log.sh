#!/usr/bin/env bash
# What a child's answers leave in the learning log: two boards of find-the-letter (the first with
# one wrong letter before the right one), then home to the menu, which writes the log. Checks the
# counts and the last answers per letter, the time booked to the day, and that a second start
# reads the same log and adds to it.
set -euo pipefail
bin=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

PYTHONPATH="$(dirname "$0")/lib" /usr/bin/python3 - "$bin" "$work/data" <<'PY'
import sys

binary, data = sys.argv[1:3]

import driver
from driver import check, send, state, storage, wait_until

heard = driver.heard
SALAT = 9
FIRST_DAY = 20819  # a headless run's first day


def target_after(start):
    for i in range(start, len(heard) - 1):
        if heard[i] == "Salat/findLetter" and heard[i + 1].startswith("letters/"):
            return heard[i + 1].split("/")[1], i + 2
    return None, start


def letters_shown():
    return [n["name"] for n in driver.find(driver.dump(), lambda n: n.get("kind") == "button" and n.get("name", "").isdigit(), [])]


def next_letter(cursor, what):
    found = {}

    def named(s):
        found["v"] = target_after(cursor)
        return found["v"][0] is not None

    wait_until(named, what)
    return found["v"]


def entry(log, letter):
    item = "letter/" + letter
    return next((e for e in log["entries"] if e["item"] == item and e["game"] == SALAT), None)


def play_two_boards():
    """Answers two boards, the first after one wrong letter; the letters asked."""
    send("tapnode gameSalat")
    send("until node clock 300")
    check(state()["screen"] == SALAT, "find-the-letter is open")
    first, cursor = next_letter(len(heard), "the first board names a letter")
    wrong = next(n for n in letters_shown() if n != first)
    send("tapnode " + wrong)
    send("frames 2")
    send("tapnode " + first)
    second, cursor = next_letter(cursor, "the second board names a letter")
    send("tapnode " + second)
    send("wait 3000")
    send("tapnode home")
    send("frames 10")
    check(state()["screen"] == 0, "home leads to the menu")
    return first, wrong, second


driver.launch(binary, data, 5)
driver.to_the_menu()
fresh = storage("learningLog")
check(fresh is None or fresh["entries"] == [], "a new user's log holds no answers (%s)" % fresh)
first, wrong, second = play_two_boards()
log = storage("learningLog")
check(log is not None, "the menu writes the learning log")
e = entry(log, first)
if first == second:
    check(e is not None and e["right"] == 2 and e["wrong"] == 1 and e["recent"] == "011",
          "letter %s: wrong, right, right (%s)" % (first, e))
else:
    check(e is not None and e["right"] == 1 and e["wrong"] == 1 and e["recent"] == "01",
          "letter %s: one wrong, then right (%s)" % (first, e))
    e2 = entry(log, second)
    check(e2 is not None and e2["right"] == 1 and e2["wrong"] == 0 and e2["recent"] == "1",
          "letter %s: right at once (%s)" % (second, e2))
check(entry(log, wrong) is None or wrong in (first, second), "the letter tapped wrongly is not what was asked")
check(all(x["game"] == SALAT and x["last"] == FIRST_DAY for x in log["entries"]), "every answer is find-the-letter's, today")
days = log["days"]
check(len(days) == 1 and days[0]["day"] == FIRST_DAY and 10 <= days[0]["seconds"] <= 600,
      "the time in front is booked to today (%s)" % days)
driver.quit()

# A second start reads the log and adds to it.
driver.launch(binary, data, 6)
for line in ("until screen 7", "frames 30", "tapnode 1", "frames 30"):
    send(line)
check(state()["screen"] == 0, "bubble 1 opens the menu again")
before = sum(x["right"] + x["wrong"] for x in log["entries"])
play_two_boards()
again = storage("learningLog")
after = sum(x["right"] + x["wrong"] for x in again["entries"])
check(after == before + 3, "the second visit's three answers are added to the first's (%d, then %d)" % (before, after))
check(again["days"][0]["seconds"] > days[0]["seconds"], "and its time to the same day")
driver.quit()
PY
