#!/bin/bash
# Kills a writer of one stored key with SIGKILL 1,000+ times at random moments; after every kill the
# key must read back whole, as the old or the new value. Usage: storage_crash.sh BUILD_DIR SOURCE_DIR
set -euo pipefail
build=$1
rounds=${OTIPELE_CRASH_ROUNDS:-1500}
seed=${OTIPELE_CRASH_SEED:-$$}
dir=$(mktemp -d "$build/storage-crash.XXXXXX")
trap 'rm -rf "$dir"' EXIT
echo "seed $seed, $rounds kills, in $dir"
"$build/tests/storage_writer" crash "$dir" "$rounds" "$seed"
