#!/usr/bin/env bash
# In a window, a start-up that cannot work shows an alert naming the file before it ends with exit
# code 3 (and the same line on standard error as headless). Under Xvfb. Usage: BUILD SOURCE
set -euo pipefail
build=$(cd "$1" && pwd)
command -v Xvfb >/dev/null || { echo "windowed_startup_alert: Xvfb missing"; exit 1; }
work=$(mktemp -d)
display=:$(( 70 + RANDOM % 9 ))
Xvfb "$display" -screen 0 1280x720x24 >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null || true; rm -rf "$work"' EXIT
sleep 1
mkdir -m 700 "$work/data" "$work/root"
cp -as "$build/GeneralAssets" "$work/root/GeneralAssets"
rm "$work/root/GeneralAssets/General.png"
code=0
out=$(printf 'frames 5\nstate\nshot %s\nalert 0\nframes 2\n' "${OTIPELE_SHOTS:-$work}/startup-alert.png" |
      DISPLAY=$display SDL_AUDIODRIVER=dummy "$build/otipele" --assets "$work/root" --data "$work/data" --script - \
      2>"$work/err") || code=$?
echo "$out"
cat "$work/err"
[ "$code" = 3 ] || { echo "FAIL: exit $code"; exit 1; }
grep -qx "otipele: cannot start: GeneralAssets/General.png is missing" "$work/err"
python3 - "$out" <<'P'
import json, sys
s = json.loads(sys.argv[1].splitlines()[0])
a = s["alert"]
assert a and a["title"] == "המשחק לא יכול להיפתח", a
assert "GeneralAssets/General.png" in a["message"] and a["buttons"] == ["אישור"], a
print("windowed_startup_alert: ok")
P
