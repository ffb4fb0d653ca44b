#!/usr/bin/env bash
# Builds the Debian package and lints it: tools/package/deb.sh [BUILD_DIR]. Prints the .deb's path.
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${1:-build}
BUILD=$build tools/setup.sh >&2
rm -rf "$build/package"
(cd "$build" && cpack -G DEB --config CPackConfig.cmake >&2)
deb=$(ls "$build"/package/otipele_*.deb)
lintian --fail-on error --suppress-tags-from-file tools/package/lintian-overrides.txt "$deb" >&2
echo "$deb"
