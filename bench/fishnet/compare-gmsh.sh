#!/bin/sh
# End-to-end times of the FishNet command through lumek-host (reading the layout file, meshing,
# writing the mesh text) against gmsh's transfinite quadrilateral meshing of a square into the same
# number of nodes, written as ASCII msh2; then the command alone over layouts of growing size.
#
#   bench/fishnet/compare-gmsh.sh [BUILD_DIR]     (BUILD_DIR from the bench preset, default build/bench)
#
# Needs python3, gmsh and hyperfine (apt-get install gmsh hyperfine).
set -eu
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "${1:-build/bench}" && pwd)
host="$build/bin/lumek-host"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

for k in 2 4 6 10 14 20; do
    python3 "$here/make-layout.py" "$k" 50 "$work/layout-$k.txt"
done

# About 1,000,000 nodes: 20 x 20 quadrilaterals of 50 x 50 elements, and a square of 1001 x 1001 points.
"$host" --out "$work/out" fishnet "$work/layout-20.txt" >/dev/null
gmsh -2 -format msh2 -setnumber N 1001 "$here/square.geo" -o "$work/square.msh" >/dev/null
echo "nodes: fishnet $(head -1 "$work/out/fishnet-mesh.txt" | cut -d' ' -f2), gmsh $(sed -n 5p "$work/square.msh")"

hyperfine --warmup 1 --runs 5 --export-markdown "$work/versus.md" \
    -n "lumek-host fishnet" "$host --out $work/out fishnet $work/layout-20.txt" \
    -n "gmsh transfinite" "gmsh -2 -format msh2 -setnumber N 1001 $here/square.geo -o $work/square.msh"
cat "$work/versus.md"

hyperfine --warmup 1 --runs 5 --export-markdown "$work/sizes.md" --parameter-list k 2,4,6,10,14,20 \
    -n "fishnet K={k}" "$host --out $work/out fishnet $work/layout-{k}.txt"
cat "$work/sizes.md"
