#!/usr/bin/env bash
# Installs what is missing, builds, bakes the assets and starts the game: ./run.sh [ARGS]
set -euo pipefail
cd "$(dirname "$0")"
# The usage needs nothing built: from the program when it is there, else from the README.
if [ "${1:-}" = "--help" ] || [ "${1:-}" = "-h" ]; then
  if [ -x build/otipele ]; then exec build/otipele --help; fi
  sed -n '/^## Command line/,/^## Layout/p' README.md | sed '$d'
  exit 0
fi
tools/setup.sh
exec build/otipele "$@"
