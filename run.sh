#!/usr/bin/env bash
# Installs what is missing, builds, bakes the assets and starts the game: ./run.sh [ARGS]
# (./run.sh --web builds the web site and serves it instead).
set -euo pipefail
cd "$(dirname "$0")"
# The usage needs nothing built: from the program when it is there, else from the README.
if [ "${1:-}" = "--help" ] || [ "${1:-}" = "-h" ]; then
  if [ -x build/otipele ]; then exec build/otipele --help; fi
  sed -n '/^## Command line/,/^## Layout/p' README.md | sed '$d'
  exit 0
fi
# --web: builds the web site and serves it on this machine.
if [ "${1:-}" = "--web" ]; then
  tools/web/build.sh
  echo "web: open http://127.0.0.1:8080/ (Ctrl+C stops the server)"
  exec python3 -m http.server 8080 --bind 127.0.0.1 --directory build-web/site
fi
tools/setup.sh
exec build/otipele "$@"
