#!/usr/bin/env bash
# A round of letter football played by ear, as a child would: opens the game from the menu,
# listens for the letter named after "footBall/Football1" or "footBall/Football3", finds the goal
# whose sign shows it, and swipes the ball towards it, aiming beside the keepers (those in the
# goals and, from the fourth goal on, those crossing the field). The first shot misses on purpose
# (a second try with the same ball follows). Six goals over both phases; then the overlay, the
# present and the next round's call. Screenshots of the show phase, a ball in flight, a goal,
# a shot with a field keeper and the overlay go to $OTIPELE_SHOTS when it is set.
set -euo pipefail
bin=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
shots=${OTIPELE_SHOTS:-$work}

PYTHONPATH="$(dirname "$0")/lib" /usr/bin/python3 - "$bin" "$work/data" "$shots" <<'PY'
import math, os, sys

binary, data, shots = sys.argv[1:4]

import driver
from driver import check, reply, send, state, wait_until

driver.launch(binary, data, 23)
heard = driver.heard

def find(node, name):
    if node.get("name") == name:
        return node
    for c in node.get("children", []):
        f = find(c, name)
        if f:
            return f
    return None

def screen():
    send("dump")
    return find(reply()["root"], "readLetters")

def child(node, name):
    return next((c for c in node["children"] if c["name"] == name), None)

def target_after(start):
    """The letter called after heard[start]: (number, index after it) or (None, start)."""
    for i in range(start, len(heard)):
        if heard[i] in ("footBall/Football1", "footBall/Football3"):
            for j in range(i + 1, len(heard)):
                if heard[j].startswith("letters/"):
                    return int(heard[j].split("/")[1]), j + 1
                if heard[j].startswith("footBall/"):
                    break
    return None, start

def ball_ready(s):
    b = child(screen(), "ball")
    return b["visible"] and not s.get("rolling")

send("until screen 7")
send("frames 30")
send("alert 0")
send("frames 30")
s = state()
W, H = 1280.0, 720.0
send("tapnode 1")
send("frames 30")
check(state()["screen"] == 0, "bubble 1 opens the menu")
send("tapnode gameButtonFootball")
send("until node goal2 300")
s = state()
check(s["screen"] == 1 and s["sounds"]["background"] == "footBall/footBallBack", "letter football with its loop")
start_coins = s["coins"]

# The geometry a child sees, from the first dump: the goals' frames, the ball at rest.
bw = W * 0.05615
bh = bw * 1.52777
S = 0.3862904 * bh
kick = (0.5 * W, 0.9 * H - bh / 2)

def aim_and_swipe(root, letter, miss=False):
    """Finds the goal showing `letter`, picks the x at the goal line that stays farthest from
    every keeper on the ball's way (keepers' motion measured over one frame), and swipes."""
    goals = [child(root, "goal%d" % i) for i in range(3)]
    t = next((i for i, g in enumerate(goals)
              if child(g, "letter")["texture"] in ("b%d" % letter, "w%d" % letter)), None)
    if t is None:
        check(False, "a goal shows letter %d" % letter)
    send("frames 1")
    later = screen()
    def box(n):
        b = n["bounds"]
        return b["x"], b["y"], b["w"], b["h"]
    g0 = goals[0]
    top = min(box(child(g0, n))[1] for n in ("goalFrame", "sign", "dino"))
    bottom = max(box(child(g0, n))[1] + box(child(g0, n))[3] for n in ("goalFrame", "sign", "dino"))
    line = box(child(g0, "goalFrame"))[1] + 0.85 * (bottom - top)
    fx, _, fw, _ = box(child(goals[t], "goalFrame"))
    L, R = math.floor(fx), math.floor(fx + fw)
    kx0 = box(child(goals[t], "dino"))[0]
    kx1 = box(child(child(later, "goal%d" % t), "dino"))[0]
    side = box(child(goals[t], "dino"))[2]
    field = []
    for k in range(3):
        a, b = child(root, "fieldKeeper%d" % k), child(later, "fieldKeeper%d" % k)
        if a and b and b["visible"]:
            field.append((box(a)[0], box(b)[0], box(b)[1], box(b)[3]))
    best, best_gap = None, -1
    lo, hi = (L * 1.05 + 4, R * 0.95 - 4) if not miss else (R * 0.95 + 40, R * 0.95 + 41)
    x = lo
    while x <= hi:
        d = math.atan2(x - kick[0], kick[1] - line)
        bx, by, steps, gap = kick[0], kick[1], 0, 1e9
        while by >= line:
            steps += 1
            bx += math.sin(d) * S
            by -= math.cos(d) * S
            f = 3 + steps * 60 / 18  # frames from now to this step
            for (a, b, fy, fh) in field:
                kx = b + (b - a) * f
                if fy - 8 < by < fy + fh + 8:
                    gap = min(gap, max(kx - bx, bx - (kx + fh / 2)))
        f = 3 + steps * 60 / 18
        # The keeper goes on as it moves, or turns at any moment at the fastest turning step.
        v = kx1 - kx0
        turned = -math.copysign(0.0016 * W, v) if v else 0
        for k in (kx1 + v * f, kx1 + turned * f):
            gap = min(gap, max(k - bx, bx - (k + side)))
        gap = min(gap, bx - L * 1.05, R * 0.95 - bx)
        if miss:
            gap = 100
        if gap > best_gap:
            best, best_gap = x, gap
        x += 3
    if best_gap < 12:
        return None, best_gap  # no safe way through now: wait for the keepers to move on
    d = math.atan2(best - kick[0], kick[1] - line)
    rise = 160
    send("swipe %.1f %.1f %.1f %.1f 2" % (kick[0], kick[1], kick[0] + math.tan(d) * rise, kick[1] - rise))
    return t, best_gap

cursor = 0
goals_scored = 0
shots_taken = 0
shot_names = {1: "football-show.png"}
while goals_scored < 6:
    found = {}
    def called(s):
        n, after = target_after(cursor)
        found["n"], found["after"] = n, after
        return n is not None
    if not (shots_taken == 1 and goals_scored == 0):  # a miss in the show phase calls nothing
        wait_until(called, "goal %d: a letter is called" % (goals_scored + 1))
        letter, cursor = found["n"], found["after"]
    def at_spot(s):
        b = child(screen(), "ball")
        c = (b["bounds"]["x"] + b["bounds"]["w"] / 2, b["bounds"]["y"] + b["bounds"]["h"] / 2)
        return b["visible"] and abs(c[0] - kick[0]) < 2 and abs(c[1] - kick[1]) < 2 and abs(b["bounds"]["w"] - bw) < 2
    wait_until(at_spot, "goal %d: the ball is at the kick spot" % (goals_scored + 1))
    send("frames 2")
    root = screen()
    dark = [child(child(root, "goal%d" % i), "sign")["texture"] for i in range(3)].count("blackSign")
    if goals_scored == 0 and shots_taken == 0:
        check(dark == 1, "the show phase: one dark sign")
        send("shot " + os.path.join(shots, "football-show.png"))
    if goals_scored == 1 and shots_taken == 1:
        check(dark == 0, "the find phase: plain signs only")
    if goals_scored == 3:
        check(child(root, "fieldKeeper0") and child(root, "fieldKeeper0")["visible"], "level 3 brings a field keeper")
    miss = shots_taken == 0
    coins = state()["coins"]
    for _ in range(60):
        t, gap = aim_and_swipe(root, letter, miss)
        if t is not None:
            break
        send("frames 8")
        root = screen()
    check(t is not None, "goal %d: a way past the keepers" % (goals_scored + 1))
    shots_taken += 1
    send("frames 6")
    if shots_taken == 2:
        send("shot " + os.path.join(shots, "football-flight.png"))
        root = screen()
        ball, shade = child(root, "ball")["bounds"], child(root, "ballShadow")
        check(shade and shade["visible"], "the ball's shadow flies with it")
        sb = shade["bounds"]
        check(sb["h"] < 0.4 * sb["w"] and abs(sb["x"] + sb["w"] / 2 - (ball["x"] + ball["w"] / 2)) < 2
              and sb["y"] > ball["y"] + ball["h"] / 2, "the shadow lies flat under the turning ball")
    if goals_scored == 3 and not miss:
        send("frames 3")
        send("shot " + os.path.join(shots, "football-field.png"))
    send("frames 60")  # the flight is over, the step after it not yet due
    if miss:
        check(state()["coins"] == coins, "the first shot went wide and paid nothing")
        check("footBall/miss" in heard[cursor:], "the miss with the target lit sounds softly")
        continue
    root = screen()
    scored = not child(child(root, "goal%d" % t), "dino")["visible"]
    check(scored, "goal %d into goal %d (letter %d, %.0f px clear of the keepers)" % (goals_scored + 1, t, letter, gap))
    goals_scored += 1
    if goals_scored == 1:
        send("shot " + os.path.join(shots, "football-goal.png"))
    if goals_scored < 6:
        s = wait_until(lambda s: s["coins"] >= coins + min(4, 2 * goals_scored), "goal %d paid" % goals_scored)

s = wait_until(lambda s: s["toUpLevel"] > 0, "the round ends with the overlay", tries=600)
check("endLevel" in heard, "the end-of-level jingle played")
send("shot " + os.path.join(shots, "football-overlay.png"))
won = s["coins"] - start_coins
check(won == 22, "six goals paid 2 + 4 x 5 = %d coins" % won)
check(screen()["opacity"] == 0.6, "the game is dimmed under the overlay")
cursor = len(heard)
send("tapnode presentB")
send("wait 3000")
s = state()
check(1 <= s["coins"] - (start_coins + won) <= 5, "the present gave its coins")
n, _ = target_after(cursor)
s = wait_until(lambda s: target_after(cursor)[0] is not None, "the next round calls a letter")
wait_until(lambda s: child(screen(), "ball")["visible"], "the next round's first ball")
check(screen()["opacity"] == 1 and s["screen"] == 1, "play goes on at full opacity")
send("tapnode home")
send("frames 10")
check(state()["screen"] == 0, "home leads back to the menu")
driver.quit()
PY
