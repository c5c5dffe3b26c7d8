#!/usr/bin/env bash
# The D3 reading benchmark (bench/results_readers.cpp, against its bare from_chars anchor) built
# for 32-bit Windows with the flags of the Windows build and run under Wine, alternating with the
# Linux build of the same benchmark, in one run. The figures are timed inside each program, so
# Wine's start-up is not in them.
#   bench/results/wine.sh [rounds] [pairs]
# Needs the files of bench/results/run.sh (build/results-bench/big) and the bench build.
set -euo pipefail
cd "$(dirname "$0")/../.."
root=$(pwd)
rounds=${1:-5}
pairs=${2:-2}
data=$root/build/results-bench/big
build=${LUMEK_BENCH_BUILD:-$root/build/bench}
out=$root/build/results-bench/windows
mkdir -p "$out"

cmake --build "$build" --target results_readers >/dev/null
i686-w64-mingw32-g++-posix -std=c++20 -O3 -DNDEBUG -msse2 -mfpmath=sse -static -Isrc -Ibench \
    bench/results_readers.cpp src/results/ResultReader.cpp src/results/LineReader.cpp \
    src/platform/NumberScan.cpp src/platform/NearestDouble.cpp -o "$out/results_readers.exe"

export WINEPREFIX=$out/wineprefix WINEDEBUG=-all WINEARCH=win32
for pair in $(seq "$pairs"); do
    echo "== Linux, x86-64"
    LUMEK_RESULTS_BENCH_DIR=$data "$build/bin/results_readers" "$rounds"
    echo "== Windows, i686, under Wine"
    LUMEK_RESULTS_BENCH_DIR=$(winepath -w "$data" 2>/dev/null) wine "$out/results_readers.exe" "$rounds"
done
