#!/usr/bin/env bash
# Renders the hicolor icon sizes from packaging/icons/nuvek919.svg (needs librsvg2-bin).
# The PNGs are kept in the repository so that the build does not need the renderer.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
for size in 16 22 24 32 48 64 128 256; do
  mkdir -p "$here/packaging/icons/$size"
  rsvg-convert -w "$size" -h "$size" "$here/packaging/icons/nuvek919.svg" \
    -o "$here/packaging/icons/$size/nuvek919.png"
done
