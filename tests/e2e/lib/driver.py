"""Talking to the game over its automation pipes, for the end-to-end scripts: one command a line
out, one JSON answer a line back. `attach` takes the running game; `state` keeps every sound
started in `heard`, in order; `check` ends the run with a reason on the first thing not as it
should be."""
import json
import sys

app = None
heard = []  # every sound name started, in order


def attach(process):
    global app
    app = process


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


def check(ok, what):
    if not ok:
        send("quit")
        sys.exit("FAIL: " + what)
    print("ok:", what)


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
