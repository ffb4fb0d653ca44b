#!/usr/bin/env bash
# The same set-up as run.sh, then every test: ./test.sh [ctest args]
set -euo pipefail
cd "$(dirname "$0")"
tools/setup.sh
cd build
ctest --output-on-failure -j"$(nproc)" -LE slow "$@"
