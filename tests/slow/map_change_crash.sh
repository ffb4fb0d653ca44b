#!/bin/bash
# Kills the whole game with SIGKILL while it walks the map, mostly in the middle of map changes,
# with every fsync slowed to phone speed; after every kill the stored place must restore to the
# old place or the new one. Reports kills, map changes hit and places lost (must be 0).
# Usage: map_change_crash.sh BUILD_DIR SOURCE_DIR
set -euo pipefail
build=$1
rounds=${OTIPELE_CRASH_ROUNDS:-300}
seed=${OTIPELE_CRASH_SEED:-$$}
delay=${OTIPELE_FSYNC_DELAY_US:-15000}
dir=$(mktemp -d "$build/map-crash.XXXXXX")
trap 'rm -rf "$dir"' EXIT
echo "seed $seed, $rounds kills, fsync +${delay}us, in $dir"
OTIPELE_ASSETS=$build LD_PRELOAD=$build/tests/libslow_fsync.so \
  "$build/tests/map_walker" crash "$dir" "$rounds" "$seed" "$delay"
