#!/usr/bin/env bash
# The results import's speed and memory, all in one run on one machine:
#   1. generates (once) a 500,000-node, 20-period D3 file in the three real forms, and a whole run
#      (D5, D3, D4) of 316 x 316 nodes and 100 periods in the three forms (a D5 file holds at most
#      99,999 nodes: its counts are five characters wide), under build/results-bench/;
#   2. builds the bench preset;
#   3. reads the D3 files with the result reader against a bare streaming std::from_chars reader
#      that stores the same values (bin/results_readers, interleaved rounds, ratios), and the E
#      form with pandas.read_csv and numpy.loadtxt;
#   4. imports the whole run through the import function against the bare reader over its D3 and
#      D4 files (bin/results_import), then through lumek-host postproc (hyperfine, /usr/bin/time
#      -v for the peak memory);
#   5. writes the whole import's time series (postproc --vtk), raw and compressed, against raw
#      writes of the same arrays (Google Benchmark); then the compressed series against the raw
#      write and the VTK library's own writer (binary, zlib, appended) in alternating rounds
#      (series_vs_vtk.py, which needs Python's VTK module).
# With LUMEK_BENCH_BASELINE set to the bench build folder of another tree (say, of main), its
# lumek-host postproc runs alternate with this one's, for the ratio to that build in one run.
# Needs python3-pandas, python3-numpy, hyperfine. Nothing it writes is committed.
set -euo pipefail
cd "$(dirname "$0")/../.."
root=$(pwd)
data=$root/build/results-bench
build=${LUMEK_BENCH_BUILD:-$root/build/bench}

for form in E D N; do
    [ -f "$data/big/big$form.D3" ] ||
        python3 bench/results/generate_run.py --columns 1000 --rows 500 --periods 20 --form $form --only D3 \
            --out "$data/big" --stem big$form
    [ -f "$data/mesh/run$form.D4" ] ||
        python3 bench/results/generate_run.py --columns 316 --rows 316 --periods 100 --form $form \
            --out "$data/mesh" --stem run$form
done

cmake --preset bench -B "$build" >/dev/null
cmake --build "$build" --target results_readers results_import time_series lumek-host LUMEK >/dev/null

echo "== D3 reading, 500,000 nodes x 20 periods"
LUMEK_RESULTS_BENCH_DIR=$data/big "$build/bin/results_readers" 9
/usr/bin/python3 bench/results/compare.py "$data/big/bigE.D3"

echo "== whole import through the import function, against the bare reader of its D3 and D4 files"
LUMEK_RESULTS_BENCH_DIR=$data/mesh "$build/bin/results_import" 5

echo "== whole import through lumek-host postproc, 99,856 nodes, 99,225 elements, 100 periods, everything picked"
for form in E D N; do
    hyperfine --warmup 1 --runs 3 --export-json "$data/postproc-$form.json" \
        "$build/bin/lumek-host --out $data/out-$form postproc $data/mesh/run$form.D5 --select all --summary" |
        grep -E "Time|Range"
done
/usr/bin/time -v "$build/bin/lumek-host" --out "$data/out-E" postproc "$data/mesh/runE.D5" --select all --summary \
    2>"$data/time-E.txt" >/dev/null
grep -E "Elapsed|Maximum resident" "$data/time-E.txt"
if [ -n "${LUMEK_BENCH_BASELINE:-}" ]; then
    echo "== lumek-host postproc, E form, this build against $LUMEK_BENCH_BASELINE, alternating"
    for pair in 1 2 3 4 5; do
        for bin in "$build/bin" "$LUMEK_BENCH_BASELINE/bin"; do
            /usr/bin/time -f "$bin %e s %M KB" "$bin/lumek-host" --out "$data/out-E" postproc "$data/mesh/runE.D5" \
                --select all --summary >/dev/null
        done
    done
fi
# What the host was handed: the value arrays, node coordinates, triangle corners, D4 points.
echo "handed over: $(( 99856 * 8 * 3 * 100 + 99225 * 8 * 2 * 100 + 99856 * 16 + 2 * 99225 * 12 + 99225 * 16 )) bytes"

echo "== time series of the whole import (postproc --vtk) against raw writes of the same arrays"
LUMEK_RESULTS_BENCH_DIR=$data "$build/bin/time_series" --benchmark_format=console 2>/dev/null |
    grep -E "RawWrite|SeriesWrite"
echo "== compressed time series against the raw write and the VTK library's writer, alternating rounds"
/usr/bin/python3 bench/results/series_vs_vtk.py "$build" "$data" 3
