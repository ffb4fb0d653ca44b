#!/usr/bin/env bash
# A greeting card made as a child would: from the map's card button, a frame, two elements and a
# greeting chosen from their lists; one element dragged and pinched bigger with fingers a hand's
# width apart; a line drawn in two colours, erased, drawn again; the list left to hide and a piece
# touched; a photo taken (a picture file handed to the camera), then a phone's portrait photo
# stored turned; the card shared. Checks each step on the scene and the shared picture against the screen it was made
# from (the card's rectangle, scaled 0.7, without list or delete signs); home leads to the map.
# Screenshots of the composing screen, each list, a pinch, the hidden list, the portrait photo and
# the shared card go to $OTIPELE_SHOTS when set.
set -euo pipefail
bin=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
shots=${OTIPELE_SHOTS:-$work}
mkdir -p "$shots"

# The photo: a sunny sky over a green hill, 3000 x 2000, so it comes in scaled to 2048 x 1365.
convert -size 3000x2000 gradient:'#7cc8ff-#e8f6ff' \
  -fill '#6cc04a' -draw 'ellipse 1500,2300 2200,900 0,360' \
  -fill '#ffd23f' -draw 'circle 2300,500 2300,720' "$work/photo.png"
# A phone's portrait photo, 2000 x 3000 upright (sky above, grass below), stored as the phone
# stores it: turned a quarter anticlockwise, 3000 x 2000, with the EXIF orientation 6 added below.
convert -size 2000x3000 gradient:'#4aa8ff-#bfe4ff' -fill '#3f9f2a' -draw 'rectangle 0,2200 2000,3000' \
  -rotate -90 -quality 85 "$work/portrait-turned.jpg"

PYTHONPATH="$(dirname "$0")/lib" /usr/bin/python3 - "$bin" "$work" "$shots" <<'PY'
import os, subprocess, sys

binary, work, shots = sys.argv[1:4]
data = os.path.join(work, "data")

import driver
from driver import centre, check, dump, reply, send, shown, state

driver.launch(binary, data, 5)
heard = driver.heard

def nodes():
    return shown(dump())

def named(name):
    return [n for n in nodes() if n.get("name") == name]

def pinch_apart(x, y, steps, shot=None):
    """As a hand pinches: the thumb down a little left of (x, y), a finger 120 px to its right
    (often off a small piece); the finger moves right 20 px a frame, then both lift."""
    send("down %d %d 1" % (x - 30, y))
    send("frames 1")
    send("down %d %d 2" % (x + 90, y))
    send("frames 1")
    for k in range(1, steps + 1):
        send("move %d %d 2" % (x + 90 + 20 * k, y))
        send("frames 1")
    if shot:
        send("shot " + os.path.join(shots, shot))
    send("up %d %d 2" % (x + 90 + 20 * steps, y))
    send("up %d %d 1" % (x - 30, y))
    send("frames 2")

def with_orientation(jpeg, orientation):
    """The JPEG with an EXIF block saying how it is turned, as a phone writes it."""
    tiff = b"MM\0\x2a\0\0\0\x08" + b"\0\x01" + b"\x01\x12\0\x03\0\0\0\x01" + bytes([0, orientation, 0, 0]) + b"\0\0\0\0"
    payload = b"Exif\0\0" + tiff
    app1 = b"\xff\xe1" + (len(payload) + 2).to_bytes(2, "big") + payload
    return jpeg[:2] + app1 + jpeg[2:]

def list_items():
    """The list items a child can see whole, in list order."""
    lst = named("itemList")
    if not lst:
        return []
    top, bottom = lst[0]["bounds"]["y"], lst[0]["bounds"]["y"] + lst[0]["bounds"]["h"]
    return [n for n in shown(lst[0]) if n.get("kind") == "listitem"
            and n["bounds"]["y"] >= top and n["bounds"]["y"] + n["bounds"]["h"] <= bottom]

def open_list(button, shot):
    send("tapnode " + button)
    send("frames 130")          # the list scrolls to its sixth item over 2 s
    send("shot " + os.path.join(shots, shot))
    items = list_items()
    check(len(items) >= 3, "%s: the list shows its items (%d whole)" % (button, len(items)))
    return items

def choose(texture):
    send("tapnode " + texture)
    send("frames 4")

def piece(name):
    """The picture of a piece (its delete sign left out)."""
    found = named(name)
    check(len(found) == 1, "the piece %s is on the card" % name)
    return next(c for c in found[0]["children"] if c.get("name") == "element")

send("until screen 7")
send("frames 30")
send("alert 0")
send("frames 10")
send("tapnode greetingCardButton")
send("until node itemList 300")
send("frames 10")
s = state()
check(s["screen"] == 5, "the card button opens the card maker (screen 5)")
check("greetings/Greetings" in heard, "the card maker greets the child")
card = named("card")[0]["bounds"]
send("shot " + os.path.join(shots, "card-start.png"))

# A frame.
items = open_list("frameButton", "card-list-frames.png")
choose(items[2]["texture"])
send("until node frameAround 60")
check("greetings/selectElement" in (heard + state()["played"]), "choosing plays its sound")

# Two elements.
items = open_list("elementsButton", "card-list-elements.png")
choose(items[1]["texture"])
send("until node elementPiece0 60")
choose(items[3]["texture"])
send("until node elementPiece1 60")
check(len(named("elementPiece1")) == 1, "two elements on the card")

# A greeting.
items = open_list("greetingButton", "card-list-greetings.png")
choose(items[0]["texture"])
send("until node greetingPiece0 60")
g = piece("greetingPiece0")
gx, gy = centre(g)
send("swipe %d %d %d %d 8" % (gx, gy, card["x"] + card["w"] * 0.42, card["y"] + card["h"] * 0.2))
send("frames 2")
pinch_apart(*centre(piece("greetingPiece0")), 8)

# The second element moved to the right.
e2 = piece("elementPiece1")
x2, y2 = centre(e2)
send("swipe %d %d %d %d 8" % (x2, y2, card["x"] + card["w"] * 0.78, card["y"] + card["h"] * 0.55))
send("frames 2")

# The first element dragged to the lower left, then pinched bigger with two fingers.
e = piece("elementPiece0")
ex, ey = centre(e)
tx, ty = card["x"] + card["w"] * 0.3, card["y"] + card["h"] * 0.62
send("swipe %d %d %d %d 8" % (ex, ey, tx, ty))
send("frames 2")
e = piece("elementPiece0")
ex, ey = centre(e)
check(abs(ex - tx) < 2 and abs(ey - ty) < 2, "the element follows the finger (%d,%d)" % (ex, ey))
w0 = e["bounds"]["w"]
pinch_apart(ex, ey, 6, "card-pinch.png")
w1 = piece("elementPiece0")["bounds"]["w"]
check(w1 > w0 + 50, "pinching outwards with fingers 120 px apart grows the element (%d -> %d)" % (w0, w1))
cx, cy = centre(piece("elementPiece0"))
check(abs(cx - ex) < 2 and abs(cy - ey) < 2, "and leaves it where it was")
# Taken by its edge and moved: it keeps the offset instead of jumping under the finger.
e = piece("elementPiece0")
grab = (e["bounds"]["x"] + 0.2 * e["bounds"]["w"], e["bounds"]["y"] + 0.3 * e["bounds"]["h"])
send("swipe %d %d %d %d 6" % (grab[0], grab[1], grab[0] + 40, grab[1] - 30))
send("frames 2")
cx2, cy2 = centre(piece("elementPiece0"))
check(abs(cx2 - cx - 40) < 2 and abs(cy2 - cy + 30) < 2, "a piece taken by its edge keeps its offset (%d,%d)" % (cx2 - cx, cy2 - cy))

# Lines in two colours, erased, drawn again.
def strokes():
    return [n for n in nodes() if n.get("kind") == "strokes"][0]["bounds"]

items = open_list("colorButton", "card-list-colours.png")
colours = [i["texture"] for i in items]
choose(colours[1])
lx, ly = card["x"] + card["w"] * 0.47, card["y"] + card["h"] * 0.84
send("swipe %d %d %d %d 12" % (lx, ly, lx + card["w"] * 0.15, ly - card["h"] * 0.06))
choose(colours[3])
send("swipe %d %d %d %d 12" % (lx + card["w"] * 0.15, ly - card["h"] * 0.06, lx + card["w"] * 0.3, ly))
check(strokes()["w"] > card["w"] * 0.28, "two lines drawn (%d)" % strokes()["w"])
send("tapnode deleteButoon")
send("frames 2")
check(strokes()["w"] == 0, "the erase button takes every line away")
check(len(named("spongeMark")) == 1, "the sponge shows as chosen: the lines now come white")
send("shot " + os.path.join(shots, "card-sponge.png"))
# Touching a piece stops painting and unmarks the colour; the same colour then paints again.
choose(colours[2])
check(not named("spongeMark"), "a colour takes the sponge's place")
ex, ey = centre(piece("elementPiece0"))
send("tap %d %d" % (ex, ey))
send("frames 2")
choose(colours[2])
# A wavy line, as a child draws under a card's greeting.
wave = [(lx + card["w"] * 0.3 * k / 12, ly - (card["h"] * 0.04 if k % 2 else 0)) for k in range(13)]
send("down %d %d" % wave[0])
send("frames 1")
for x, y in wave[1:]:
    send("move %d %d" % (x, y))
    send("frames 1")
send("up %d %d" % wave[-1])
send("frames 2")
check(strokes()["w"] > card["w"] * 0.28, "a line drawn again after erasing, in the colour tapped again")

# The list hides after 600 frames; touching a piece then raises the border but not the list, so
# the category buttons stay in sight and a tap on one opens its list.
send("frames 620")
hidden_x = named("itemList")[0]["bounds"]["x"]
check(hidden_x < card["x"] - 50, "the list has hidden (x %d)" % hidden_x)
ex, ey = centre(piece("elementPiece1"))
send("tap %d %d" % (ex, ey))
send("frames 2")
send("shot " + os.path.join(shots, "card-hidden-list.png"))
check(named("itemList")[0]["bounds"]["x"] == hidden_x, "touching a piece leaves the hidden list under the panel")
send("tapnode greetingButton")
send("frames 130")
check(any(i["texture"].startswith("greeting") for i in list_items()), "the greetings button is uncovered and opens its list")

# A photo from a picture file.
send("tapnode cameraButton")
send("frames 2")
send("camera " + os.path.join(work, "photo.png"))
send("until node picture 60")
p = piece("picture")
check(abs(p["bounds"]["w"] - 0.3 * 1280) < 30, "the photo comes 0.3 of the width wide (%d)" % p["bounds"]["w"])
px, py = centre(p)
send("swipe %d %d %d %d 8" % (px, py, card["x"] + card["w"] * 0.8, card["y"] + card["h"] * 0.25))
send("frames 2")
check("greetings/cameraClick" in (heard + state()["played"]), "the camera clicks")

# A phone's portrait photo, stored turned with its EXIF orientation: it comes upright.
with open(os.path.join(work, "portrait-turned.jpg"), "rb") as f:
    turned = f.read()
with open(os.path.join(work, "portrait.jpg"), "wb") as f:
    f.write(with_orientation(turned, 6))
send("tapnode cameraButton")
send("frames 2")
send("camera " + os.path.join(work, "portrait.jpg"))
send("frames 10")
p = piece("picture")
ratio = p["bounds"]["h"] / p["bounds"]["w"]
check(abs(ratio - 1.5) < 0.02, "the portrait photo stands upright, 2 wide to 3 high (%.2f)" % ratio)
send("shot " + os.path.join(shots, "card-portrait-photo.png"))
state()  # the shot is written once the app has answered what came after it
pb = p["bounds"]
subprocess.run(["convert", os.path.join(shots, "card-portrait-photo.png"), "-crop",
                "%dx%d+%d+%d" % (pb["w"] // 4, pb["h"] // 8, pb["x"] + pb["w"] * 3 // 8, pb["y"] + pb["h"] // 12),
                "+repage", "-scale", "1x1!", "-format", "%[fx:r*255] %[fx:g*255] %[fx:b*255]",
                "info:" + os.path.join(work, "top.txt")], check=True)
r, g, b = (float(v) for v in open(os.path.join(work, "top.txt")).read().split())
check(b > g and b > r + 60, "sky at the top of the photo (%d,%d,%d)" % (r, g, b))
send("swipe %d %d %d %d 8" % (pb["x"] + pb["w"] / 2, pb["y"] + pb["h"] / 2, card["x"] + card["w"] * 0.8, card["y"] + card["h"] * 0.5))
send("frames 2")
send("shot " + os.path.join(shots, "card-composed.png"))

# Sharing: the shared picture is the card as the screen shows it then (list and signs hidden).
send("tapnode sendYourGreetingCardBack")
send("frames 1")
check(state()["shared"] == [], "nothing shared before the grown-ups' question")
send("gate pass")
send("frames 1")
send("shot " + os.path.join(work, "at-share.png"))
s = state()
check("greetings/send" in heard, "sending plays its sound")
check(len(s["shared"]) == 1, "one share request")
sh = s["shared"][0]
check(sh["text"] == "ברכה מחבר שלומד קריאה וכתיבה", "the share carries the card's text")
check(sh["picture"] and abs(sh["width"] - 0.7 * card["w"]) <= 1.5 and abs(sh["height"] - 0.7 * 1.01 * card["h"]) <= 1.5,
      "the shared picture is the card scaled 0.7 (%dx%d)" % (sh["width"], sh["height"]))
shared_png = os.path.join(shots, "card-shared.png")
send("sharedpicture " + shared_png)
send("share completed")
send("frames 2")
crop = "%dx%d+%d+%d" % (round(card["x"] + card["w"]) - round(card["x"]),
                        round(card["y"] + 1.01 * card["h"]) - round(card["y"]),
                        round(card["x"]), round(card["y"]))
expected = os.path.join(work, "expected.png")
send("state")
reply()
subprocess.run(["convert", os.path.join(work, "at-share.png"), "-crop", crop, "+repage",
                "-resize", "%dx%d!" % (sh["width"], sh["height"]), expected], check=True)
cmp = subprocess.run(["compare", "-metric", "RMSE", shared_png, expected, "null:"],
                     capture_output=True, text=True)
rmse = float(cmp.stderr.split("(")[1].split(")")[0])
check(rmse < 0.03, "the written picture shows exactly the card on the screen (RMSE %.4f)" % rmse)
check(not any(n.get("name") == "signX" for n in nodes()), "no delete sign is showing")

send("tapnode home")
send("frames 10")
check(state()["screen"] == 7, "home leads back to the map")
driver.quit()
PY
