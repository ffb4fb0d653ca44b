#!/usr/bin/env bash
# The unit and scene tests again, built with AddressSanitizer and UndefinedBehaviorSanitizer, so a
# read of freed memory that happens to pass in the normal build is caught. Usage: unit_asan.sh BUILD SOURCE
set -euo pipefail
build=$1
source=$2
asan_targets="engine_tests app_tests"
. "$source/tests/support/asan_otipele.sh"
export OTIPELE_ASSETS="$build" SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
"$asan/tests/engine_tests"
"$asan/tests/app_tests"
