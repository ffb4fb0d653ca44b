#!/bin/bash
# Kills the whole game with SIGKILL at random moments of mixed play (find-the-letter levels into
# the map, stickers bought and dragged, coins paid into a character, the greeting card), with
# every fsync slowed to phone speed. Reports kills, purchases made and hit, and what was lost:
# stickers paid for and missing, coins taken for nothing, places behind (each must be 0).
# Usage: mixed_play_crash.sh BUILD_DIR SOURCE_DIR
set -euo pipefail
build=$1
rounds=${OTIPELE_CRASH_ROUNDS:-500}
seed=${OTIPELE_CRASH_SEED:-$$}
delay=${OTIPELE_FSYNC_DELAY_US:-15000}
dir=$(mktemp -d "$build/mixed-crash.XXXXXX")
trap 'rm -rf "$dir"' EXIT
echo "seed $seed, $rounds kills, fsync +${delay}us, in $dir"
OTIPELE_ASSETS=$build LD_PRELOAD=$build/tests/libslow_fsync.so \
  "$build/tests/mixed_player" crash "$dir" "$rounds" "$seed" "$delay"
