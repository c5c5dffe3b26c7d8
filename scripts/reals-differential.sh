#!/usr/bin/env bash
# The readers of reals on millions of tokens that the short ways leave to the general conversion
# (tests/platform/SlowReals.h: more than 19 digits, exponents beyond +-22, subnormals, halfway
# points and their near neighbours, the forms only the general way takes), on the Linux build and
# on the Windows build under Wine, against a correctly rounded reference (Python's float(), itself
# checked by exact rational arithmetic on a sample and wherever a reader differs from it).
#   scripts/reals-differential.sh [PER_KIND] [SEED]
# PER_KIND defaults to 1,500,000 (seven kinds: 10.5 million tokens). Builds the tool in the linux
# and windows presets' trees; writes under build/reals-differential/ (about 2 GB), nothing
# committed. Exits 1 when a reader of the product differs from the reference.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
per_kind=${1:-1500000}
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
echo "== against the reference"
python3 scripts/reals_reference.py "$out/tokens.txt" linux="$out/linux.bin" windows="$out/windows.bin" --exact-every 1000
