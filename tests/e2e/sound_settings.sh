#!/usr/bin/env bash
# The sound settings of the parents' corner: behind the grown-ups' question, a level chosen is
# heard at once and written; the next start plays at it; --mute starts silent and leaves it stored.
set -euo pipefail
bin=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

PYTHONPATH="$(dirname "$0")/lib" /usr/bin/python3 - "$bin" "$work/data" <<'PY'
import sys

binary, data = sys.argv[1:3]

import driver
from driver import check, send, state, storage


def panel_shown():
    return bool(driver.find(driver.dump(), lambda n: n.get("name") == "soundPanel", []))


def to_the_corner(first):
    send("until screen 7")
    send("frames 30")
    if first:
        send("alert 0")
        send("frames 30")
    send("tapnode parentsScreen")
    send("until node soundSettings")


driver.launch(binary, data, 3)
to_the_corner(True)
s = state()
check(s["volumes"] == {"music": 1.0, "voice": 1.0}, "a first start plays at full (%s)" % s["volumes"])

send("tapnode soundSettings")
send("frames 5")
check(state()["alert"] is not None, "the sound settings ask the grown-ups' question first")
send("gate fail")
send("frames 5")
check(not panel_shown(), "a wrong answer opens nothing")

send("tapnode soundSettings")
send("frames 5")
send("gate pass")
send("frames 5")
check(panel_shown(), "a right answer opens the sound settings")
send("tapnode music1")
send("tapnode voice2")
send("frames 2")
s = state()
check(s["volumes"] == {"music": 0.25, "voice": 0.5}, "the levels chosen are applied at once (%s)" % s["volumes"])
check(storage("musicVolume") == 25 and storage("voiceVolume") == 50, "and written")
send("tapnode soundClose")
send("frames 5")
check(not panel_shown(), "closing puts the settings away")
driver.quit()

driver.launch(binary, data, 4)
send("until screen 7")
send("frames 10")
s = state()
check(s["volumes"] == {"music": 0.25, "voice": 0.5}, "the next start plays at the levels kept (%s)" % s["volumes"])
driver.quit()

driver.launch(binary, data, 5, "--mute")
send("until screen 7")
send("frames 10")
s = state()
check(s["volumes"] == {"music": 0.0, "voice": 0.0}, "--mute starts silent (%s)" % s["volumes"])
check(storage("musicVolume") == 25 and storage("voiceVolume") == 50, "and leaves the settings as they were")
driver.quit()
PY
