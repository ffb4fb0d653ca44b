#!/usr/bin/env bash
# Soak of first starts and restarts: the long monkey run meets the first-run notice and the first
# leave prompt only once, so here many short runs each start on an empty data folder and then
# start again on what the first run stored, under AddressSanitizer and UndefinedBehaviorSanitizer.
# Usage: monkey_fresh_asan.sh BUILD SOURCE [RUNS]
set -euo pipefail
build=$1
source=$2
runs=${3:-20}
asan="$build-asan"
if [ ! -f "$asan/CMakeCache.txt" ]; then
  cmake -S "$source" -B "$asan" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DOTIPELE_SANITIZE=ON -DOTIPELE_BENCH=OFF
fi
cmake --build "$asan" --target otipele -j"$(nproc)"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
for ((i = 0; i < runs; ++i)); do
  data="$work/data$i"
  for pass in first again; do
    seed=$((100 + 2 * i)); [ "$pass" = again ] && seed=$((seed + 1))
    if ! "$asan/otipele" --headless --seed "$seed" --data "$data" --assets "$build" --monkey 400 \
        >"$work/out" 2>"$work/err"; then
      echo "monkey_fresh_asan: seed $seed ($pass start) failed"
      cat "$work/err"
      exit 1
    fi
  done
  rm -rf "$data"
done
echo "monkey_fresh_asan: $runs first starts and restarts ok"
