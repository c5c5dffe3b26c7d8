#!/usr/bin/env bash
# The Run command's export of an 11.6 MB LUMEK.MET (the sample repeated, 420,000 macros) by the
# Linux build and by the 32-bit Windows build under Wine, in one run. Each program is timed with 1
# and with 11 exports in one session: the difference over 10 is one export, without the start-up
# (Wine's included) that both sessions share. Rounds interleave the two builds.
#
#   bench/substitution/wine-vs-linux.sh [ROUNDS]     (from the source tree, after both builds)
set -eu
root=$(cd "$(dirname "$0")/../.." && pwd)
rounds=${1:-3}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/folder" "$work/out"
for _ in $(seq 7000); do cat "$root/standin/samples/LUMEK.MET"; done > "$work/folder/LUMEK.MET"

session() { # runs count
    local args=(new)
    for i in $(seq "$2"); do args+=(-- run "export$i.txt"); done
    echo "${args[@]}"
}
seconds() { # program... : wall time of one session
    local start end
    rm -f "$work"/folder/*.so "$work"/folder/*.DLL # lumek-host copies the plug-in there each time
    start=$(date +%s.%N)
    "$@" > /dev/null 2>&1
    end=$(date +%s.%N)
    echo "$end - $start" | bc -l
}
linux() { (cd "$work" && "$root/build/linux/bin/lumek-host" --folder folder --out out $(session x "$1")); }
windows() { (cd "$work" && "$root/scripts/wine-run.sh" --prefix "$prefix" "$root/build/windows/bin/lumek-host.exe" --folder folder --out out $(session x "$1")); }

prefix=$root/build/windows/wineprefix
"$root/scripts/wine-run.sh" --prefix "$prefix" --start > /dev/null
best() { sort -g | head -1; }
for build in linux windows; do : > "$work/$build.1"; : > "$work/$build.11"; done
for _ in $(seq "$rounds"); do
    for build in linux windows; do
        seconds $build 1 >> "$work/$build.1"
        seconds $build 11 >> "$work/$build.11"
    done
done
"$root/scripts/wine-run.sh" --prefix "$prefix" --stop > /dev/null
cmp -s "$work/out/export1.txt" "$work/out/export11.txt" || echo "the exports differ" >&2
for build in linux windows; do
    one=$(best < "$work/$build.1"); eleven=$(best < "$work/$build.11")
    export_s=$(echo "($eleven - $one) / 10" | bc -l)
    printf '%-8s session of 1: %6.3f s  of 11: %6.3f s  one export: %6.4f s\n' $build "$one" "$eleven" "$export_s"
    echo "$export_s" > "$work/$build.export"
done
printf 'windows under Wine / linux, one export: %.2f\n' "$(echo "$(cat "$work/windows.export") / $(cat "$work/linux.export")" | bc -l)"
