#!/usr/bin/env bash
# Packs the baked asset tree for the page: tools/web/package.sh GENERAL_ASSETS SITE_DIR. Each
# top-level folder is a package of its own (pack-NAME.data with its loader pack-NAME.js), the files
# at the top one more (pack-top), so the page fetches a folder when it is needed and the service
# worker keeps each one; packages.json lists them with their sizes and a hash of each, which the
# page puts in the address so a changed package is fetched anew.
set -euo pipefail
ASSETS=$(cd "$1" && pwd)
SITE=$2
PACKER=/usr/share/emscripten/tools/file_packager.py
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
rm -f "$SITE"/pack-*.data "$SITE"/pack-*.js
names=()
pack() {  # name, then "source@target" pairs
  local name=$1; shift
  # The packer's reminder of a link option (which the game has) goes; its errors are shown.
  if ! (cd "$SITE" && python3 "$PACKER" "pack-$name.data" --preload "$@" --js-output="pack-$name.js" --no-node \
        >/dev/null 2>"pack-$name.log"); then cat "$SITE/pack-$name.log" >&2; exit 1; fi
  rm -f "$SITE/pack-$name.log"
  names+=("$name")
}
top=()
for f in "$ASSETS"/*; do
  base=$(basename "$f")
  if [ -d "$f" ]; then pack "$base" "$f@/app/GeneralAssets/$base"
  else top+=("$f@/app/GeneralAssets/$base"); fi
done
pack top "${top[@]}"
# The alerts' and the system texts' font, where the engine finds it on a desktop.
DEJAVU=/usr/share/fonts/truetype/dejavu
pack systemfonts "$DEJAVU/DejaVuSans.ttf@$DEJAVU/DejaVuSans.ttf" "$DEJAVU/DejaVuSans-Bold.ttf@$DEJAVU/DejaVuSans-Bold.ttf"
{
  echo '{'
  first=1
  for n in "${names[@]}"; do
    [ $first = 1 ] || echo ','
    first=0
    printf '  "%s": {"bytes": %s, "hash": "%s"}' "$n" "$(stat -c %s "$SITE/pack-$n.data")" \
      "$(cat "$SITE/pack-$n.data" "$SITE/pack-$n.js" | sha256sum | cut -c1-12)"
  done
  echo
  echo '}'
} > "$SITE/packages.json"
