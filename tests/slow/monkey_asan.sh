#!/usr/bin/env bash
# Soak: the monkey's random taps, swipes, keys and life-cycle events through every screen, on a
# build with AddressSanitizer and UndefinedBehaviorSanitizer. Usage: monkey_asan.sh BUILD SOURCE [EVENTS]
set -euo pipefail
build=$1
source=$2
events=${3:-100000}
asan="$build-asan"
if [ ! -f "$asan/CMakeCache.txt" ]; then
  cmake -S "$source" -B "$asan" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DOTIPELE_SANITIZE=ON -DOTIPELE_BENCH=OFF
fi
cmake --build "$asan" --target otipele -j"$(nproc)"
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
"$asan/otipele" --headless --seed 5 --data "$data" --assets "$build" --monkey "$events"
