#!/usr/bin/env bash
# Keeps Twemoji pictures in the checkout for content that names them, so a bake needs no network:
#   tools/bake/keep_twemoji.sh 1f981 1f420 ...
# It copies each from the npm package @twemoji/svg (fetched into tools/bake/node_modules first,
# the only step that needs the npm registry) into tools/bake/twemoji/.
set -euo pipefail
cd "$(dirname "$0")"
[ $# -gt 0 ] || { echo "usage: $0 CODEPOINTS..." >&2; exit 2; }
[ -d node_modules/@twemoji/svg ] || npm ci --no-audit --no-fund --loglevel=error
for name in "$@"; do
  src=node_modules/@twemoji/svg/$name.svg
  [ -f "$src" ] || src=node_modules/@twemoji/svg/${name//-fe0f/}.svg
  [ -f "$src" ] || { echo "no Twemoji picture $name" >&2; exit 1; }
  cp "$src" twemoji/
  echo "kept $(basename "$src")"
done
