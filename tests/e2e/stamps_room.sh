#!/usr/bin/env bash
# The sticker room as a child uses it: coins earned in find-the-letter (played by ear, two
# letters) on top of a balance set up in storage, the sticker button on the map (its jingle heard
# out before the instructions start), the buy window
# with its three offers, three stickers bought (each price taken and written at once), an offer
# the coins no longer reach, each sticker dragged to a place of its own (every release stored),
# leaving, and after a restart with the same data the stickers where they were left. A last run
# opens a stored room of ten stickers for its screenshot. Screenshots go to $OTIPELE_SHOTS when set.
set -euo pipefail
bin=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
shots=${OTIPELE_SHOTS:-$work}

PYTHONPATH="$(dirname "$0")/lib" /usr/bin/python3 - "$bin" "$work/data" "$shots" "$work/ten" <<'PY'
import json, os, sys

import driver as app  # one game at a time on the pipes: the first run, the restart, the stored room
from driver import centre, find

binary, data, shots, ten = sys.argv[1:5]
W, H = 1280, 720

def prepare(folder, coins, room=None):
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, "numberOfCoins"), "w") as f:
        json.dump({"value": coins}, f)
    if room is not None:
        with open(os.path.join(folder, "stampsLocationsAndType"), "w") as f:
            json.dump({"value": room}, f)

def room_stickers():
    """The stickers a child sees in the room, bottom to top: (name, x, y, side)."""
    room = find(app.dump(), lambda n: n.get("name") == "Stamps", [])
    app.check(len(room) == 1, "the room is on the scene")
    out = []
    for c in room[0].get("children", []):
        name = c.get("name", "")
        if c.get("visible") and c.get("kind") == "image" and name[:1] in "abc" and name[1:].isdigit():
            b = c["bounds"]
            out.append((name, b["x"], b["y"], b["w"]))
    return out

def target_after(start):
    for i in range(start, len(app.heard) - 1):
        if app.heard[i] == "Salat/findLetter" and app.heard[i + 1].startswith("letters/"):
            return app.heard[i + 1].split("/")[1], i + 2
    return None, start

# --- First run: earn coins, buy, drag ---------------------------------------------------------
prepare(data, 400)
app.launch(binary, data, 5)
app.send("until screen 7")
app.send("frames 30")
app.send("alert 0")  # the first-run notice
app.send("frames 30")
s = app.state()
app.check(s["screen"] == 7 and s["coins"] == 400, "the map with the 400 coins set up in storage")

app.send("tapnode 1")
app.send("frames 30")
app.send("tapnode gameSalat")
app.send("until node clock 300")
cursor = 0
for answer in (1, 2):
    found = {}
    def named(s):
        found["letter"], found["after"] = target_after(cursor)
        return found["letter"] is not None
    app.wait_until(named, "letter %d is named" % answer)
    letter, cursor = found["letter"], found["after"]
    before = app.state()["coins"]
    app.send("tapnode " + letter)
    app.wait_until(lambda s: target_after(cursor)[0] is not None, "the board after letter %d" % answer)
    app.check(app.state()["coins"] >= before + 2, "letter %d (heard letters/%s) paid coins" % (answer, letter))
app.send("tapnode home")
app.send("frames 10")
app.send("tapnode exitMenu")
app.send("wait 6000")
s = app.state()
balance = s["coins"]
app.check(s["screen"] == 7 and balance > 400, "back on the map with %d coins, %d earned" % (balance, balance - 400))

app.send("tapnode stickerButton")
app.send("until node plusSign 300")
app.send("frames 2")
s = app.state()
app.check(s["screen"] == 12, "the sticker button opens the room")
app.check(s["sounds"]["voice"] == "stamps/openRoom" and s["sounds"]["callback"] == "",
          "entering plays stamps/openRoom, with nothing spoken over it")
frames = 0
while s["sounds"]["voice"] == "stamps/openRoom" and frames < 400:
    app.check(s["sounds"]["callback"] == "", "no instructions under the jingle (frame %d)" % frames, quiet=True)
    app.send("frames 6")
    frames += 6
    s = app.state()
app.send("frames 1")
s = app.state()
app.check(frames >= 120 and s["sounds"]["callback"] == "stamps/instructions",
          "the instructions start when the jingle ends (%.1f s later)" % (frames / 60))
app.check(room_stickers() == [], "a first visit finds the room empty")
app.send("shot " + os.path.join(shots, "stamps-empty-room.png"))
app.wait_until(lambda s: s["sounds"]["background"] == "stamps/backStamps", "the loop starts when the instructions end",
               step="frames 60", tries=30)

bought = []
offers_seen = None
for i, price in enumerate((80, 130, 170)):
    app.send("tapnode plusSign")
    app.send("until node buyStickersWindow 300")
    app.send("frames 2")
    app.check("stamps/BookOpen" in app.state()["played"], "the plus button opens the window with stamps/BookOpen")
    offers = find(app.dump(), lambda n: n.get("name", "").startswith("offer_"), [])
    names = [o["name"][len("offer_"):] for o in offers]
    app.check(len(names) == 3 and [n[0] for n in names] == ["c", "b", "a"], "three offers, cheap to dear: %s" % names)
    app.check(offers_seen in (None, names), "the same offers all visit long")
    offers_seen = names
    if i == 0:
        app.send("shot " + os.path.join(shots, "stamps-buy-window.png"))
    bubble = next(c for c in offers[i]["children"] if c.get("name") == "bubbleForSticker")
    x, y = centre(bubble)
    app.send("down %d %d" % (x, y))
    app.send("frames 1")
    app.send("up %d %d" % (x, y))
    app.send("frames 2")
    s = app.state()
    app.check(s["coins"] == balance - price and "stamps/openRoom" in s["played"],
              "%s bought for %d coins" % (names[i], price))
    balance = s["coins"]
    app.check(app.storage("numberOfCoins") == balance, "the balance is written at once")
    app.check(not find(app.dump(), lambda n: n.get("name") == "buyStickersWindow", []), "buying closes the window")
    bought.append(names[i])
    stored = app.storage("stampsLocationsAndType")
    app.check([r["textureStamp"] for r in stored] == bought and stored[-1]["stampX"] == W // 2
              and stored[-1]["stampY"] == H // 2, "the new sticker is stored at the centre before it moves")

# An offer the coins do not reach: only the sound, the window stays and nothing is spent.
app.send("tapnode plusSign")
app.send("frames 2")
offers = find(app.dump(), lambda n: n.get("name", "").startswith("offer_"), [])
dear = next(c for c in offers[2]["children"] if c.get("name") == "bubbleForSticker")
if balance < 170:
    x, y = centre(dear)
    app.send("down %d %d" % (x, y))
    app.send("up %d %d" % (x, y))
    app.send("frames 2")
    s = app.state()
    app.check("stamps/notInafCoins" in s["played"] and s["coins"] == balance, "short of coins: stamps/notInafCoins, nothing spent")
    app.check(find(app.dump(), lambda n: n.get("name") == "buyStickersWindow", []), "the window stays open")
app.send("key back")
app.send("frames 2")
s = app.state()
app.check(s["screen"] == 12 and not find(app.dump(), lambda n: n.get("name") == "buyStickersWindow", []),
          "the back key closes only the window")

# Drag each sticker off the pile at the centre to a place of its own; the top one first.
targets = [(260, 420), (620, 170), (1000, 380)]
for step, (tx, ty) in enumerate(targets):
    pile = [st for st in room_stickers() if st[1] == W // 2 and st[2] == H // 2]
    name, x, y, side = pile[-1]
    gx, gy = x + side / 2, y + side / 2
    app.send("down %d %d" % (gx, gy))
    app.send("frames 1")
    for k in range(1, 6):
        app.send("move %d %d" % (gx + (tx - gx) * k / 5, gy + (ty - gy) * k / 5))
        app.send("frames 1")
    app.send("up %d %d" % (tx, ty))
    app.send("frames 2")
    stored = app.storage("stampsLocationsAndType")
    app.check(len(stored) == 3 and stored[-1]["textureStamp"] == name and stored[-1]["stampX"] == int(tx - 0.01 * W)
              and stored[-1]["stampY"] == ty, "%s dragged to (%d, %d) and stored last, on top" % (name, tx, ty))
app.send("shot " + os.path.join(shots, "stamps-three-stickers.png"))
placed = sorted(room_stickers())
app.send("tapnode home")
app.send("frames 5")
app.check(app.state()["screen"] == 7, "home leads back to the map")
app.quit()

# --- Second run, same data: the room as it was left -------------------------------------------
app.launch(binary, data, 6)
app.send("until screen 7")
app.send("frames 30")
s = app.state()
app.check(s["coins"] == balance, "the balance after buying survived the restart")
app.send("tapnode coinSum")  # the map's coin counter leads to the room too
app.send("until node plusSign 300")
app.send("frames 2")
again = sorted(room_stickers())
app.check([(n, round(x), round(y)) for n, x, y, _ in again] == [(n, round(x), round(y)) for n, x, y, _ in placed],
          "after a restart the stickers are where they were left: %s" % [(n, round(x), round(y)) for n, x, y, _ in again])
app.send("shot " + os.path.join(shots, "stamps-after-restart.png"))
app.quit()

# --- A stored room of ten stickers ------------------------------------------------------------
room = [{"textureStamp": n, "stampX": x, "stampY": y} for n, x, y in [
    ("a4", 60, 120), ("c5", 380, 150), ("b7", 560, 90), ("a2", 820, 160), ("c12", 300, 330),
    ("b4", 470, 300), ("a5", 980, 380), ("c3", 160, 480), ("b13", 720, 480), ("a9", 1080, 100)]]
prepare(ten, 0, room)
app.launch(binary, ten, 7)
app.send("until screen 7")
app.send("frames 30")
app.send("alert 0")
app.send("tapnode stickerButton")
app.send("until node plusSign 300")
app.send("frames 2")
shown_now = room_stickers()
app.check([st[0] for st in shown_now] == [r["textureStamp"] for r in room], "ten stored stickers, in their order")
large = {st[0] for st in shown_now if st[3] > 0.15 * W}
app.check(large == {"a2", "a4", "a5", "b4"}, "a1-a5 and b4 large, the rest small: large %s" % sorted(large))
app.send("shot " + os.path.join(shots, "stamps-ten-stickers.png"))
app.quit()
PY
