#!/usr/bin/env bash
# Installs what is missing, builds, bakes the assets and starts the game: ./run.sh [ARGS]
set -euo pipefail
cd "$(dirname "$0")"
tools/setup.sh
exec build/otipele "$@"
