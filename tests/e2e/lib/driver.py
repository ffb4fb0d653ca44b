"""Talking to the game over its automation pipes, for the end-to-end scripts: one command a line
out, one JSON answer a line back. `launch` starts the game (or `attach` takes a running one);
`state` keeps every sound started in `heard`, in order; `check` ends the run with a reason on the
first thing not as it should be. The rest are what several scripts ask of the scene."""
import json
import os
import subprocess
import sys

app = None
heard = []  # every sound name started in this run, in order


def attach(process):
    global app
    app = process


def launch(binary, data, seed, *args):
    """The game on its pipes with its own data folder, headless (in a window with
    OTIPELE_WINDOWED=1, under Xvfb say, where screenshots show the alerts too)."""
    os.makedirs(data, exist_ok=True)
    heard.clear()
    mode = [] if os.environ.get("OTIPELE_WINDOWED") == "1" else ["--headless"]
    attach(subprocess.Popen([binary] + mode + ["--seed", str(seed), "--data", data] + list(args) + ["--script", "-"],
                            stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True))
    return app


def send(line):
    app.stdin.write(line + "\n")
    app.stdin.flush()


def reply():
    line = app.stdout.readline()
    if not line:
        sys.exit("the app ended early (exit %s)" % app.wait())
    return json.loads(line)


def state():
    send("state")
    s = reply()
    heard.extend(s["played"])
    return s


def check(ok, what, quiet=False):
    if not ok:
        send("quit")
        sys.exit("FAIL: " + what)
    if not quiet:
        print("ok:", what)


def wait_until(pred, what, step="frames 6", tries=400):
    """The first state for which pred holds, stepping between looks; fails after `tries`."""
    for _ in range(tries):
        s = state()
        if pred(s):
            return s
        send(step)
    check(False, what)


def dump():
    send("dump")
    return reply()["root"]


def storage(key):
    send("storage " + key)
    return reply()


def find(node, pred, out):
    """The visible nodes of a `dump` tree (hidden ones with their children left out) for which
    pred holds, appended to out in drawing order."""
    if not node.get("visible"):
        return out
    if pred(node):
        out.append(node)
    for c in node.get("children", []):
        find(c, pred, out)
    return out


def shown(node):
    """Every visible node of a `dump` tree, in drawing order."""
    return find(node, lambda n: True, [])


def centre(node):
    b = node["bounds"]
    return b["x"] + b["w"] / 2, b["y"] + b["h"] / 2


def to_the_menu():
    """A new user on the map: the first-run notice closed, bubble 1 opens the menu."""
    for line in ("until screen 7", "frames 30", "alert 0", "frames 30", "tapnode 1", "frames 30"):
        send(line)
    check(state()["screen"] == 0, "bubble 1 opens the menu")


def how_to_play(s, what="the how-to-play notice", begins=""):
    """A puzzle's first opening tells a new user how to play."""
    a = s["alert"]
    check(a is not None and a["title"] == "כיצד לשחק..." and a["buttons"] == ["OK"] and a["message"].startswith(begins),
          what)


def quit():
    """Ends the run: the game quits, and its exit status says every command succeeded."""
    send("quit")
    app.wait()
    check(app.returncode == 0, "every command succeeded")
