#!/usr/bin/env bash
# The sticker room's drag among 2,000 stickers against a map frame, windowed under Xvfb at
# 1280 x 720, with the default renderer and with the GPU renderer (Mesa's llvmpipe here).
# Usage: bench/stamps_window.sh BUILD
set -euo pipefail
build=${1:-build}
bin="$build/bench/bench_stamps_window"
[ -x "$bin" ] || { echo "stamps_window: $bin not built"; exit 1; }
display=:$(( 70 + RANDOM % 19 ))
Xvfb "$display" -screen 0 1280x720x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
work=$(mktemp -d)
trap 'kill $xvfb 2>/dev/null || true; rm -rf "$work"' EXIT
sleep 1
echo '{"renderer":"gpu"}' >"$work/gpu.json"
run() { env DISPLAY=$display SDL_AUDIODRIVER=dummy OTIPELE_ASSETS="$build" "$@"; }
run "$bin"
run "$bin" --config "$work/gpu.json"
