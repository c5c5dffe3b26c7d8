#!/usr/bin/env bash
# The FishNet command end to end (lumek-host fishnet FILE: read the layout, mesh, write the text
# the host received) in the Linux build against the 32-bit Windows build under Wine, in one run:
# the two alternate, ROUNDS times each, on a layout of one element (start-up alone) and on the
# 1,002,001-node layout (20 x 20 quadrilaterals of 50 x 50 elements). Prints the medians, the
# ratio of the whole runs and the ratio of the work beyond start-up.
#
#   bench/fishnet/compare-wine.sh [LINUX_BUILD_DIR] [WINDOWS_BUILD_DIR] [ROUNDS]
#       (defaults build/linux, build/windows, 7: both RelWithDebInfo; needs xvfb-run and wine)
set -eu
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
linux=$(cd "${1:-build/linux}" && pwd)/bin/lumek-host
windows_dir=$(cd "${2:-build/windows}" && pwd)
windows=$windows_dir/bin/lumek-host.exe
rounds=${3:-7}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

python3 "$here/make-layout.py" 1 1 "$work/layout-1.txt"
python3 "$here/make-layout.py" 20 50 "$work/layout-20.txt"

xvfb-run -a -s "-screen 0 640x480x24" bash -s "$root" "$windows_dir/wineprefix" "$linux" "$windows" "$work" "$rounds" <<'EOF'
set -eu
root=$1 prefix=$2 linux=$3 windows=$4 work=$5 rounds=$6
"$root/scripts/wine-run.sh" --prefix "$prefix" --start
export WINEPREFIX=$prefix WINEDEBUG=-all WINEARCH=win32
run() { # program layout: the seconds of one run
    local start end
    start=$(date +%s%N)
    "$@" >/dev/null 2>&1
    end=$(date +%s%N)
    echo $(( (end - start) / 1000 ))
}
median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] / 1e6 }'; }
for layout in 1 20; do
    : >"$work/linux-$layout" ; : >"$work/wine-$layout"
    for _ in $(seq "$rounds"); do
        run "$linux" --out "$work/out-linux" fishnet "$work/layout-$layout.txt" >>"$work/linux-$layout"
        run wine "$windows" --out "$work/out-wine" fishnet "$work/layout-$layout.txt" >>"$work/wine-$layout"
    done
done
cmp "$work/out-linux/fishnet-mesh.txt" "$work/out-wine/fishnet-mesh.txt" && echo "the two builds wrote the same mesh text"
l1=$(median <"$work/linux-1") w1=$(median <"$work/wine-1") l20=$(median <"$work/linux-20") w20=$(median <"$work/wine-20")
awk -v l1="$l1" -v w1="$w1" -v l20="$l20" -v w20="$w20" 'BEGIN {
    printf "start-up (1 element):  linux %.3f s  wine %.3f s\n", l1, w1
    printf "1,002,001 nodes:       linux %.3f s  wine %.3f s  ratio %.2f\n", l20, w20, w20 / l20
    printf "beyond start-up:       linux %.3f s  wine %.3f s  ratio %.2f\n", l20 - l1, w20 - w1, (w20 - w1) / (l20 - l1)
}'
"$root/scripts/wine-run.sh" --prefix "$prefix" --stop
EOF
