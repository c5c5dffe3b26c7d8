#!/usr/bin/env bash
# The whole test suite: the Linux tests, ParaView drawing the demo's time series, the same tests
# under the address and undefined-behaviour sanitizers, and the Windows build with its tests under
# Wine. Installs what is missing first.
# Exits non-zero when any part fails; ends with one line counting every test that ran.
set -uo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
jobs=$(nproc 2>/dev/null || echo 2)

# ParaView first: its Python module serves the VTK read-back test too, and "all" then leaves out
# python3-vtk9, which conflicts with it. Without ParaView its test says so and is skipped.
bash scripts/install-deps.sh render || echo "ParaView could not be installed: the test that draws with it will be skipped"
bash scripts/install-deps.sh all || exit 1

passed=0
failed=0
status=0
log_dir=$root/build/logs
mkdir -p "$log_dir"

ctest_extra=() # more arguments for the next run_ctest's ctest
test_preset="" # the next run_ctest's test preset, when it is not the configure preset's name

run_ctest() { # name preset [wrapper...]
    local name=$1 preset=$2
    shift 2
    echo "== $name: configure and build"
    if ! cmake --preset "$preset" >"$log_dir/$name-configure.log" 2>&1; then
        cat "$log_dir/$name-configure.log"
        echo "== $name: configure FAILED"
        status=1
        return
    fi
    if ! cmake --build --preset "$preset" -j "$jobs" >"$log_dir/$name-build.log" 2>&1; then
        grep -E "error|FAILED" "$log_dir/$name-build.log" | head -40
        echo "== $name: build FAILED"
        status=1
        return
    fi
    echo "== $name: tests"
    "$@" ctest --preset "${test_preset:-$preset}" -j "$jobs" --timeout 600 "${ctest_extra[@]}" 2>&1 | tee "$log_dir/$name-ctest.log" | grep -vE "^ *[0-9]+/[0-9]+ Test +#[0-9]+: .* Passed"
    local rc=${PIPESTATUS[0]}
    local summary
    summary=$(grep -E "tests passed, [0-9]+ tests failed out of [0-9]+" "$log_dir/$name-ctest.log" | tail -1)
    if [ -n "$summary" ]; then
        local total fails
        total=$(sed -E 's/.*out of ([0-9]+).*/\1/' <<<"$summary")
        fails=$(sed -E 's/.*tests passed, ([0-9]+) tests failed.*/\1/' <<<"$summary")
        passed=$((passed + total - fails))
        failed=$((failed + fails))
    fi
    if [ "$rc" -ne 0 ] || [ -z "$summary" ]; then
        echo "== $name: tests FAILED"
        status=1
    fi
}

run_ctest linux linux
# ParaView drawing the demo's time series: a suite of its own, as it takes most of the Linux tests' time.
test_preset=linux-drawing
run_ctest drawing linux
test_preset=""
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 run_ctest sanitizers linux-sanitize

# The Windows tests run under Wine with a virtual X display, in the prefix of the Windows build tree
# (created the first time), with one Wine server for the whole run.
wine_prefix=$root/build/windows/wineprefix
wine_tests() {
    xvfb-run -a -s "-screen 0 1280x1024x24" bash -c '
        scripts/wine-run.sh --prefix "$0" --start || exit 1
        "$@"; rc=$?
        scripts/wine-run.sh --prefix "$0" --stop
        exit $rc' "$wine_prefix" "$@"
}
# The Windows tests include the release package's (tests/package/): the package target is built,
# the ZIP unpacked and played with as a user would.
# Under Wine a test program now and then crashes after its test has passed (at process exit, under
# load); such a test is run once more, and a real failure fails twice.
ctest_extra=(--repeat until-pass:2)
run_ctest windows windows wine_tests
ctest_extra=()

# The same UI scripts on both dialog backends: lumek-host with the headless dialogs against
# lumek-host.exe under Wine with the plug-in of real Win32 dialogs (build/windows/bin/win32);
# the transcripts must agree.
export LUMEK_WINDOWS_BIN_DIR=$root/build/windows/bin/win32
ctest_extra=(-R BackendConformance)
run_ctest conformance linux
ctest_extra=()

echo "== demo"
if build/linux/bin/lumek-host demo "$root/build/demo-check" >"$log_dir/demo.log" 2>&1; then
    echo "demo: ok"
else
    cat "$log_dir/demo.log"
    echo "demo: FAILED"
    status=1
fi

# The fuzz targets (clang, libFuzzer, address and undefined sanitizers) keep building and survive
# a short run (a few seconds each) from their seed corpus in fuzz/corpus/<target>/, regression
# inputs included; what they find goes to a scratch folder, not into the corpus. The long runs are
# made by hand (fuzz/README.md).
echo "== fuzz targets"
if cmake --preset fuzz >"$log_dir/fuzz-configure.log" 2>&1 &&
    cmake --build --preset fuzz -j "$jobs" >"$log_dir/fuzz-build.log" 2>&1; then
    for source in fuzz/*.cpp; do
        name=$(basename "$source" .cpp)
        target=build/fuzz/bin/$name
        scratch=$(mktemp -d)
        if "$target" -runs=20000 -max_total_time=4 -max_len=131072 -timeout=10 "$scratch" "fuzz/corpus/$name" \
            >"$log_dir/fuzz-$name.log" 2>&1; then
            echo "fuzz $name: ok"
        else
            tail -30 "$log_dir/fuzz-$name.log"
            echo "fuzz $name: FAILED"
            status=1
        fi
        rm -rf "$scratch"
    done
else
    grep -E "error|FAILED" "$log_dir/fuzz-build.log" "$log_dir/fuzz-configure.log" | head -20
    echo "fuzz targets: build FAILED"
    status=1
fi

# The benchmarks are run by hand (bench/, bench/results/run.sh); they keep building with the code
# they measure.
echo "== benchmarks"
if cmake --preset bench >"$log_dir/bench-configure.log" 2>&1 &&
    cmake --build --preset bench -j "$jobs" >"$log_dir/bench-build.log" 2>&1; then
    echo "benchmarks: build ok"
else
    grep -E "error|FAILED" "$log_dir/bench-build.log" "$log_dir/bench-configure.log" | head -20
    echo "benchmarks: build FAILED"
    status=1
fi

echo
echo "all: $passed passed, $failed failed"
exit $status
