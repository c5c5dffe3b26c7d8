#!/usr/bin/env bash
# The readers of reals on millions of tokens that the short ways leave to the general conversion
# (tests/platform/SlowReals.h: more than 19 digits, exponents beyond +-22, subnormals, halfway
# points and their near neighbours, the forms only the general way takes), on the Linux build and
# on the Windows build under Wine, against a correctly rounded reference (Python's float(), itself
# checked by exact rational arithmetic on a sample and wherever a reader differs from it).
#   scripts/reals-differential.sh [PER_KIND] [SEED]
# PER_KIND defaults to 1,300,000 (eight kinds: 10.4 million tokens). Builds the tool in the linux
# and windows presets' trees; writes under build/reals-differential/ (about 2.5 GB), nothing
# committed. With LUMEK_REALS_BASELINE set to a folder holding reals_differential and
# reals_differential.exe built from another tree (say, of main), those read the same tokens too,
# as linux-base and windows-base. Exits 1 when a reader of this tree differs from the reference.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
per_kind=${1:-1300000}
seed=${2:-20261231}
out=$root/build/reals-differential
mkdir -p "$out"

cmake --preset linux >/dev/null
cmake --build --preset linux --target reals_differential >/dev/null
cmake --preset windows >/dev/null
cmake --build --preset windows --target reals_differential >/dev/null

echo "== tokens: $per_kind of each kind, seed $seed"
build/linux/bin/reals_differential tokens "$out/tokens.txt" "$per_kind" "$seed"
echo "== Linux, x86-64"
time build/linux/bin/reals_differential read "$out/tokens.txt" "$out/linux.bin"
echo "== Windows, i686, under Wine"
export WINEPREFIX=$out/wineprefix WINEDEBUG=-all WINEARCH=win32
# Relative paths: Wine maps the working folder, and the tool then needs no path of its own form.
(cd "$out" && time wine "$root/build/windows/bin/reals_differential.exe" read tokens.txt windows.bin)
outputs=(linux="$out/linux.bin" windows="$out/windows.bin")
if [ -n "${LUMEK_REALS_BASELINE:-}" ]; then
    base=$(cd "$LUMEK_REALS_BASELINE" && pwd)
    echo "== the baseline's, Linux and Windows"
    "$base/reals_differential" read "$out/tokens.txt" "$out/linux-base.bin"
    (cd "$out" && wine "$base/reals_differential.exe" read tokens.txt windows-base.bin)
    outputs+=(linux-base="$out/linux-base.bin" windows-base="$out/windows-base.bin")
fi
echo "== against the reference"
# The baseline may differ; this tree's readers may not.
python3 scripts/reals_reference.py "$out/tokens.txt" "${outputs[@]}" --exact-every 1000 --differences "$out/differences.txt" \
    --must-agree linux,windows
