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
names=()  # in the order the page loads them
pack() {  # name, then "source@target" pairs
  local name=$1; shift
  # The packer's reminder of a link option (which the game has) goes; its errors are shown.
  if ! (cd "$SITE" && python3 "$PACKER" "pack-$name.data" --preload "$@" --js-output="pack-$name.js" --no-node \
        >/dev/null 2>"pack-$name.log"); then cat "$SITE/pack-$name.log" >&2; exit 1; fi
  rm -f "$SITE/pack-$name.log"
  names+=("$name")
}
# The start-up set first (the files at the top: splash, shared atlas; the fonts; the built-in
# sounds and animations; the maps), then each game's folder: packages.json keeps this order.
top=()
for f in "$ASSETS"/*; do [ -d "$f" ] || top+=("$f@/app/GeneralAssets/$(basename "$f")"); done
pack top "${top[@]}"
# The alerts' and the system texts' font, where the engine finds it on a desktop.
DEJAVU=/usr/share/fonts/truetype/dejavu
pack systemfonts "$DEJAVU/DejaVuSans.ttf@$DEJAVU/DejaVuSans.ttf" "$DEJAVU/DejaVuSans-Bold.ttf@$DEJAVU/DejaVuSans-Bold.ttf"
STARTUP=(fonts animation audio maps)
for d in "${STARTUP[@]}"; do pack "$d" "$ASSETS/$d@/app/GeneralAssets/$d"; done
for f in "$ASSETS"/*/; do
  base=$(basename "$f")
  [[ " ${STARTUP[*]} " == *" $base "* ]] || pack "$base" "$ASSETS/$base@/app/GeneralAssets/$base"
done
# A list, not an object: a folder named by a number would go first among an object's keys.
{
  echo '['
  first=1
  for n in "${names[@]}"; do
    [ $first = 1 ] || echo ','
    first=0
    printf '  {"name": "%s", "bytes": %s, "hash": "%s"}' "$n" "$(stat -c %s "$SITE/pack-$n.data")" \
      "$(cat "$SITE/pack-$n.data" "$SITE/pack-$n.js" | sha256sum | cut -c1-12)"
  done
  echo
  echo ']'
} > "$SITE/packages.json"
