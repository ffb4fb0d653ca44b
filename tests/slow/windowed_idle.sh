#!/usr/bin/env bash
# The windowed loop on an idle stage under Xvfb: it sleeps instead of running frames, presents no
# new frames and uses next to no CPU. Usage: windowed_idle.sh BUILD SOURCE
set -euo pipefail
build=$1
bin="$build/bench/bench_idle_window"
[ -x "$bin" ] || { echo "windowed_idle: $bin not built (OTIPELE_BENCH=ON)"; exit 1; }
command -v Xvfb >/dev/null || { echo "windowed_idle: Xvfb missing"; exit 1; }
display=:$(( 90 + RANDOM % 9 ))
Xvfb "$display" -screen 0 1280x720x24 >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null || true' EXIT
sleep 1
out=$(DISPLAY=$display SDL_AUDIODRIVER=dummy "$bin" --seconds 10 --alert)
echo "$out"
python3 - "$out" <<'P'
import json, sys
r = json.loads(sys.argv[1])
assert 1 <= r["framesRun"] <= 20, r              # asleep, not woken 60 times a second
assert r["framesPresented"] <= 2, r               # a still picture is not presented again
assert r["cpuPercent"] < 10, r                     # idle: next to no CPU
print("windowed_idle: ok")
P
