#!/usr/bin/env bash
# Soak: the monkey's random taps, swipes, keys and life-cycle events through every screen, on a
# build with AddressSanitizer and UndefinedBehaviorSanitizer. Usage: monkey_asan.sh BUILD SOURCE [EVENTS]
set -euo pipefail
build=$1
source=$2
events=${3:-100000}
. "$source/tests/support/asan_otipele.sh"
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
"$asan/otipele" --headless --seed 5 --data "$data" --assets "$build" --monkey "$events"
