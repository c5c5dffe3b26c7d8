#!/usr/bin/env bash
# The long fuzz runs: every target of the fuzz preset for SECONDS (default 600), JOBS at a time
# (default 6, one core each), from a copy of its seed corpus, with an input length suited to the
# target and a per-input timeout that shows a hang. Findings (crash-*, timeout-*, oom-*) and the
# logs go to OUT (default build/fuzz/long); the last line of each log holds runs, cov and ft.
#
#   fuzz/long-run.sh [SECONDS] [JOBS] [OUT]
set -u
cd "$(dirname "$0")/.."
seconds=${1:-600}
jobs=${2:-6}
out=${3:-build/fuzz/long}
mkdir -p "$out"

max_len() {
    case $1 in
        substitution_fuzz) echo 1048576 ;;   # repeated up to 4 MB by the target
        module_files_fuzz | results_result_reader | results_import_fuzz) echo 262144 ;;
        met_export_fuzz | results_d5_reader | templates_fuzz) echo 131072 ;;
        reals_fuzz) echo 16384 ;;           # digits well beyond the 800 that decide a halfway case
        *) echo 4096 ;;
    esac
}

run() {
    local name=$1 target=build/fuzz/bin/$1
    rm -rf "$out/$name" && mkdir -p "$out/$name/corpus" "$out/$name/findings"
    cp fuzz/corpus/"$name"/* "$out/$name/corpus/" 2>/dev/null
    "$target" -max_total_time="$seconds" -max_len="$(max_len "$name")" -timeout=10 -rss_limit_mb=4096 \
        -print_final_stats=1 -artifact_prefix="$out/$name/findings/" "$out/$name/corpus" >"$out/$name.log" 2>&1
    echo "$name: exit $? $(grep -E '^#[0-9]+' "$out/$name.log" | tail -1)"
}

names=()
for source in fuzz/*.cpp; do
    name=$(basename "$source" .cpp)
    [ -x "build/fuzz/bin/$name" ] && names+=("$name")
done
running=0
for name in "${names[@]}"; do
    run "$name" &
    running=$((running + 1))
    if [ "$running" -ge "$jobs" ]; then
        wait -n
        running=$((running - 1))
    fi
done
wait
