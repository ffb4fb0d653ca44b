#!/usr/bin/env bash
# The web page's browser tests: builds the site (tools/web/build.sh), installs Debian's Chromium
# and playwright-core when missing, and runs the tests against the site on loopback.
# Usage: tests/web/run.sh   (SHOTS=DIR keeps the screenshots)
set -euo pipefail
cd "$(dirname "$0")/../.."
SUDO=""
[ "$(id -u)" -eq 0 ] || SUDO="sudo"
need=()
command -v chromium >/dev/null 2>&1 || need+=(chromium)
command -v npm >/dev/null 2>&1 || need+=(nodejs npm)
if ((${#need[@]})); then
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${need[@]}"
fi
tools/web/build.sh
(cd tests/web && npm ci --no-audit --no-fund --loglevel=error)
SITE=$PWD/build-web/site node --test tests/web/
