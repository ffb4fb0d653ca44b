#!/usr/bin/env bash
# Every screen windowed under Xvfb at 1280 x 720 with the renderer the game picks (no GPU here:
# SDL's software renderer), each opened by `--screen ID` in a process of its own and left alone:
# over SECONDS after it settles, the CPU of the process (the audio thread apart, % of a core),
# the main thread's wake-ups a second, the share of the window's pixels that changed between a
# shot at the start and one at the end, and the RSS. The map, the screen every other one is held
# against, is measured in the same run.
# Usage: bench/screens.sh BUILD [SECONDS] [ID...]   (default 15 s, every screen)
set -euo pipefail
build=${1:-build}
secs=${2:-15}
shift $(( $# > 2 ? 2 : $# ))
ids=("$@")
((${#ids[@]})) || ids=(7 0 1 2 3 4 5 6 8 9 10 11 12 13 14 15 16)
bin="$build/otipele"
[ -x "$bin" ] || { echo "screens: $bin not built"; exit 1; }
command -v Xvfb >/dev/null || { echo "screens: Xvfb missing"; exit 1; }
work=$(mktemp -d)
exec {fd}<> <(:)
Xvfb -displayfd "$fd" -screen 0 1280x720x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null || true; rm -rf "$work"' EXIT
read -r -u "$fd" dn
echo "screens: load average $(cut -d" " -f1-3 /proc/loadavg) on $(nproc) cores, ${secs} s a screen"
python3 - "$bin" ":$dn" "$secs" "$work" "${ids[@]}" <<'PY'
import os, subprocess, sys, time

binary, display, secs, work = sys.argv[1], sys.argv[2], float(sys.argv[3]), sys.argv[4]
ids = [int(a) for a in sys.argv[5:]]
names = {0: "menu", 1: "football", 2: "maze", 3: "penguin on the ice", 4: "fish", 5: "greeting card",
         6: "brick breaker", 7: "map", 8: "monsters", 9: "find the letter", 10: "sentences", 11: "parents",
         12: "sticker room", 13: "sliding puzzle", 14: "2048", 15: "peg solitaire", 16: "hanoi"}
tick = os.sysconf("SC_CLK_TCK")
env = dict(os.environ, DISPLAY=display, SDL_AUDIODRIVER="dummy")

def threads(pid):
    # Per thread: name, CPU seconds, context switches (each wait the loop sleeps in is one).
    out = {}
    for t in os.listdir(f"/proc/{pid}/task"):
        try:
            stat = open(f"/proc/{pid}/task/{t}/stat").read()
            status = open(f"/proc/{pid}/task/{t}/status").read()
        except OSError:
            continue
        name = stat[stat.index("(") + 1:stat.rindex(")")]
        fields = stat[stat.rindex(")") + 2:].split()
        cpu = (int(fields[11]) + int(fields[12])) / tick
        switches = sum(int(l.split()[1]) for l in status.splitlines() if "ctxt_switches" in l)
        out[t] = (name, cpu, switches)
    return out

def rss(pid):
    for l in open(f"/proc/{pid}/status"):
        if l.startswith("VmRSS:"):
            return int(l.split()[1]) / 1024
    return 0

def shot(path):
    subprocess.run(["import", "-display", display, "-window", "root", path], check=True,
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)

def changed(a, b):
    r = subprocess.run(["compare", "-metric", "AE", a, b, "null:"], capture_output=True, text=True)
    return float(r.stderr.split()[0]) / (1280 * 720) * 100

config = os.path.join(work, "offline.json")  # the version check goes nowhere
open(config, "w").write('{"versionUrlAndroid": "http://127.0.0.1:9/v.json"}\n')
rows = []
for sid in ids:
    data = os.path.join(work, f"data{sid}")
    os.makedirs(data, exist_ok=True)
    open(os.path.join(data, "volumeFirstTime"), "w").write('{"value": 1}\n')  # no first-run notice
    p = subprocess.Popen([binary, "--size", "1280x720", "--data", data, "--screen", str(sid), "--config", config],
                         env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    time.sleep(5)  # start-up, the screen's opening and its first words
    if p.poll() is not None:
        rows.append((sid, None))
        continue
    first = os.path.join(work, f"{sid}-a.png")
    last = os.path.join(work, f"{sid}-b.png")
    shot(first)
    before, t0 = threads(p.pid), time.monotonic()
    time.sleep(secs)
    after, t1 = threads(p.pid), time.monotonic()
    shot(last)
    memory = rss(p.pid)
    p.terminate()
    p.wait(10)
    span = t1 - t0
    cpu = audio = 0.0
    wakes = 0
    for t, (name, c, s) in after.items():
        c0, s0 = (before[t][1], before[t][2]) if t in before else (0, 0)
        if name.startswith("SDLAudio"):
            audio += c - c0
        else:
            cpu += c - c0
        if t == str(p.pid):
            wakes = s - s0
    rows.append((sid, (cpu / span * 100, audio / span * 100, wakes / span, changed(first, last), memory)))

base = next((r for sid, r in rows if sid == 7 and r), None)
print("%-4s %-20s %9s %9s %10s %9s %8s %9s" % ("id", "screen", "CPU %", "audio %", "wakes/s", "changed %",
                                               "RSS MB", "CPU/map"))
for sid, r in rows:
    if r is None:
        print("%-4d %-20s did not run" % (sid, names.get(sid, "?")))
        continue
    ratio = r[0] / max(base[0], 0.01) if base else float("nan")
    print("%-4d %-20s %9.2f %9.2f %10.1f %9.2f %8.1f %9.1f" % (sid, names.get(sid, "?"), *r, ratio))
PY
# The frame benchmarks of the same build, where it has them: drawing among 200 strokes against
# none, a drag among 2,000 stickers against 10, the penguin's and the fish's frames against a map's.
for b in bench_card bench_stamps bench_ice bench_underwater; do
  if [ -x "$build/bench/$b" ]; then
    echo "--- $b"
    OTIPELE_ASSETS="$build" SDL_VIDEODRIVER=dummy "$build/bench/$b" 2>&1 | grep -v '^\s*$' | tail -6
  fi
done
