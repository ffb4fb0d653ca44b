#!/usr/bin/env bash
# The real window under Xvfb, driven by X mouse clicks and key presses (xdotool), as a child's
# taps and the back key arrive: the first-run alert takes a click on its button, the current
# bubble opens the menu, the back key leaves the menu and then asks about leaving the app, and the
# first button of that alert ends the process cleanly. Screenshots of each step go to
# BUILD/windowed-clicks/. Usage: windowed_clicks.sh BUILD SOURCE
set -euo pipefail
build=$1
bin="$build/otipele"
for tool in Xvfb xdotool import python3; do
  command -v $tool >/dev/null || { echo "windowed_clicks: $tool missing"; exit 1; }
done
shots="$build/windowed-clicks"
rm -rf "$shots" && mkdir -p "$shots"
work=$(mktemp -d)
display=:$(( 80 + RANDOM % 9 ))
Xvfb "$display" -screen 0 1280x720x24 >/dev/null 2>&1 &
xvfb=$!
app=
cleanup() {
  [ -n "$app" ] && kill "$app" 2>/dev/null || true
  kill "$xvfb" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
export DISPLAY=$display SDL_AUDIODRIVER=dummy

# Where the current bubble sits on a first start, from the same build run headless.
printf 'until screen 7\nframes 30\ndump %s\n' "$work/map.json" |
  "$bin" --headless --data "$work/probe" --assets "$build" --script - >/dev/null
read -r bx by < <(python3 - "$work/map.json" <<'P'
import json, sys
def find(n):
    if n.get("name") == "1" and n.get("visible"):
        return n
    for c in n.get("children", []):
        f = find(c)
        if f: return f
b = find(json.load(open(sys.argv[1]))["root"])["bounds"]
print(round(b["x"] + b["w"] / 2), round(b["y"] + b["h"] / 2))
P
)

sleep 1
"$bin" --data "$work/data" --assets "$build" >"$work/out" 2>"$work/err" &
app=$!
for _ in $(seq 50); do xdotool search --name . >/dev/null 2>&1 && break; sleep 0.2; done
sleep 2

step() {  # NAME: wait for the picture to settle, then keep it
  sleep 1.5
  kill -0 "$app" 2>/dev/null || { echo "windowed_clicks: the game ended before '$1'"; cat "$work/err"; exit 1; }
  import -window root "$shots/$1.png"
}
click() { xdotool mousemove "$1" "$2" click 1; }

# The alerts are centred on the stage; their buttons sit on the bottom row: one button fills the
# row, two share it with the first on the right.
step 1-first-run-alert
click 640 438
step 2-map
click "$bx" "$by"
step 3-menu
xdotool key Escape
step 4-map-again
xdotool key Escape
step 5-leave-alert
click 784 453

for _ in $(seq 50); do kill -0 "$app" 2>/dev/null || break; sleep 0.1; done
if kill -0 "$app" 2>/dev/null; then
  echo "windowed_clicks: the game is still running after the leave alert's close button"
  exit 1
fi
rc=0
wait "$app" || rc=$?
app=
[ "$rc" -eq 0 ] || { echo "windowed_clicks: exit code $rc"; cat "$work/err"; exit 1; }

# The menu and the modal alerts dim the map behind them; the strip under the menu's panel shows it.
strip() { convert "$shots/$1.png" -crop 700x60+300+655 +repage -format '%[fx:mean]' info:; }
python3 - "$(strip 2-map)" "$(strip 3-menu)" "$(strip 4-map-again)" "$(strip 1-first-run-alert)" "$(strip 5-leave-alert)" <<'P'
import sys
m, menu, again, *alerts = map(float, sys.argv[1:])
for a in alerts:
    assert a < 0.8 * m, f"no scrim under an alert: {a:.3f} against {m:.3f}"
assert menu < 0.6 * m, f"the map is not dimmed under the menu: {menu:.3f} against {m:.3f}"
assert abs(again - m) < 0.05, f"the map is not back to full light: {again:.3f} against {m:.3f}"
P
echo "windowed_clicks: ok (shots in $shots)"
