#!/usr/bin/env bash
# The four frugality goals, measured windowed under Xvfb at 1280 x 720 (no GPU: Mesa's llvmpipe
# is the only GL), each against the same run's measurement of the way frames were drawn before
# (OTIPELE_FRUGAL=0: the GPU renderer, whole redraws, kept texture copies, a wake-up every frame).
# Also the GPU renderer with damage tracking, for the record. Usage: bench/frugal.sh BUILD [SECONDS]
set -euo pipefail
build=${1:-build}
secs=${2:-10}
bin="$build/bench/bench_frugal"
[ -x "$bin" ] || { echo "frugal: $bin not built"; exit 1; }
command -v Xvfb >/dev/null || { echo "frugal: Xvfb missing"; exit 1; }
display=:$(( 70 + RANDOM % 19 ))
Xvfb "$display" -screen 0 1280x720x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
work=$(mktemp -d)
trap 'kill $xvfb 2>/dev/null || true; rm -rf "$work"' EXIT
sleep 1
echo "frugal: load average $(cut -d" " -f1-3 /proc/loadavg) on $(nproc) cores"
echo '{"renderer":"gpu"}' >"$work/gpu.json"
run() { env DISPLAY=$display SDL_AUDIODRIVER=dummy OTIPELE_ASSETS="$build" "$@"; }
before=$(run OTIPELE_FRUGAL=0 "$bin" --seconds "$secs")
now=$(run "$bin" --seconds "$secs")
gpu=$(run "$bin" --seconds "$secs" --config "$work/gpu.json")
# Start-up is short and the machine may be busy: five starts of each, taken in turn, the median.
readyBefore=() readyNow=()
for _ in 1 2 3 4 5; do
  readyBefore+=("$(run OTIPELE_FRUGAL=0 "$bin" --ready)")
  readyNow+=("$(run "$bin" --ready)")
done
python3 - "$before" "$now" "$gpu" "${readyBefore[*]}" "${readyNow[*]}" <<'P'
import json, statistics, sys
before, now, gpu = (json.loads(a) for a in sys.argv[1:4])
for run, starts in ((before, sys.argv[4]), (now, sys.argv[5])):
    figures = [json.loads(s) for s in starts.replace("} {", "}\n{").splitlines()]
    run["readySeconds"] = statistics.median(f["readySeconds"] for f in figures)
    run["readyAll"] = [f["readySeconds"] for f in figures]
print("before:", json.dumps(before))
print("now:   ", json.dumps(now))
print("gpu:   ", json.dumps(gpu))
rows = [  # figure, goal, lower is better
    ("rssMB", "RSS on the map after start-up (MB)", 100),
    ("idleCpuPercent", "idle CPU on the map, its ring resting (% of a core)", 0.3),
    ("idleWithRingCpuPercent", "idle map with its ring's swells (% of a core)", None),
    ("clockCpuPercent", "find-the-letter, clock turning (% of a core)", 10),
    ("readySeconds", "ready on the map (s, median of 5)", 0.25),
]
# The old way redraws the whole stage every frame, so its start-up cannot tell the ring's swells
# from the map's own pictures coming in: its ready time runs to the ring's first rest.
incomparable = {"readySeconds"}
ok = True
print("\n%-52s %10s %10s %8s %8s %s" % ("", "before", "now", "ratio", "goal", ""))
for key, label, goal in rows:
    b, n = before[key], now[key]
    met = goal is None or n <= goal
    ok &= met
    ratio = n / b if b and key not in incomparable else float("nan")
    print("%-52s %10.2f %10.2f %8.2f %8s %s" % (label, b, n, ratio,
                                                  "" if goal is None else "<= %g" % goal,
                                                  "" if goal is None else "met" if met else "NOT MET"))
# The busiest screen against the map, in each way of drawing (the idle map floored at 0.1 %).
print("%-52s %10.1f %10.1f" % ("find-the-letter / idle map (CPU ratio)",
                               before["clockCpuPercent"] / max(before["idleCpuPercent"], 0.1),
                               now["clockCpuPercent"] / max(now["idleCpuPercent"], 0.1)))
print("before's ready time runs to the ring's first rest: its whole redraws cannot tell the ring apart")
print("renderer: before %s, now %s (%s); gpu with damage tracking: clock %.2f %%, idle %.2f %%" %
      (before["renderer"], now["renderer"], "auto", gpu["clockCpuPercent"], gpu["idleCpuPercent"]))
sys.exit(0 if ok else 1)
P
