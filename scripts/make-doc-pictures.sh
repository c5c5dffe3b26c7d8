#!/usr/bin/env bash
# Regenerates the pictures of the README and docs/fishnet.md: runs the demo and the FishNet command
# on the sample dart and turns their SVG files into small PNGs under docs/pictures/. Needs
# rsvg-convert (Debian package librsvg2-bin).
set -euo pipefail
cd "$(dirname "$0")/.."
command -v rsvg-convert >/dev/null || { echo "rsvg-convert is missing: apt-get install librsvg2-bin" >&2; exit 1; }
cmake --preset linux >/dev/null
cmake --build --preset linux --target lumek-host LUMEK >/dev/null
out=build/demo-pictures
build/linux/bin/lumek-host demo "$out" >/dev/null
mkdir -p docs/pictures
rsvg-convert -w 800 "$out/fishnet-mesh.svg" -o docs/pictures/fishnet-mesh.png
# The sample dart, whose elements are not all convex (docs/fishnet.md).
build/linux/bin/lumek-host --out "$out/dart" fishnet standin/samples/fishnet/dart.txt --quality >/dev/null
rsvg-convert -w 800 "$out/dart/fishnet-mesh.svg" -o docs/pictures/fishnet-not-convex.png
rsvg-convert -w 1200 "$out/postproc-charts.svg" -o docs/pictures/postproc-charts.png
ls -l docs/pictures
