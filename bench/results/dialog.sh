#!/usr/bin/env bash
# The results selection dialog at scale: the same script-driven import ("Lumek Post Proc..." with
# a UI script that clicks the Velocity header, ticks "Overlay charts" off and on, and presses OK)
# through lumek-host.exe under Wine, with the plug-in of real Win32 dialogs and with the plug-in of
# headless dialogs, alternating, at 10, 500, 5000 and 20000 periods of a 3 x 3 node run.
#   bench/results/dialog.sh [rounds] [periods...]
# Per run: "appear", the seconds from the import's start to the dialog being open (on real
# windows: shown, painted and idle); "header", from the header click to the next action (on real
# windows the driver's polling adds up to 30 ms); "check", the same for a click on the check box,
# the anchor of "header"; "import", from the import's start to its end; "run", the whole process
# under Wine (its start-up included). The timings come from LUMEK_UI_TIMES (standin/driver/
# CommandUser.h). Needs the "windows" preset built (both plug-ins), Wine and xvfb-run.
set -euo pipefail
cd "$(dirname "$0")/../.."
root=$(pwd)
rounds=${1:-3}
shift || true
periods=${*:-10 500 5000 20000}
bin=${LUMEK_WINDOWS_BIN_DIR:-$root/build/windows/bin}
data=$root/build/results-bench/dialog
prefix=$data/wineprefix
mkdir -p "$data"

for n in $periods; do
    [ -f "$data/p$n/run.D5" ] ||
        python3 bench/results/generate_run.py --columns 3 --rows 3 --periods "$n" --form E --out "$data/p$n" --stem run >/dev/null
done
cat >"$data/select.ui" <<'EOF'
dialog "Select LUMEK results to visualize"
header 1001 4
click 1003
click 1003
ok
EOF

# One import; prints: appear header check import run (seconds).
measure() { # plugin periods
    local plugin=$1 n=$2 times=$data/times.txt
    rm -f "$times"
    mkdir -p "$data/out"
    local start end
    start=$(date +%s.%N)
    LUMEK_UI_TIMES="Z:$times" scripts/wine-run.sh --prefix "$prefix" "$bin/lumek-host.exe" --plugin "Z:$plugin" \
        --out "Z:$data/out" postproc --script "Z:$data/select.ui" "Z:$data/p$n/run.D5" --summary >"$data/output.txt" 2>&1 ||
        { echo "the import failed: $data/output.txt" >&2; exit 1; }
    end=$(date +%s.%N)
    awk -v start="$start" -v end="$end" '
        { sub(/\r$/, "") }
        / dialog opened "Select LUMEK results/ && !appear { appear = $1 }
        /: header 1001 4$/ { header = $1 }
        /: click 1003$/ { clicks[++c] = $1 }
        $2 == "end" { finish = $1 }
        END { printf "%8.3f %8.3f %8.3f %8.3f %8.3f\n", appear, clicks[1] - header, clicks[2] - clicks[1], finish, end - start }
    ' "$times"
}

# Again on a virtual display of its own, with one Wine server for all runs.
if [ -z "${LUMEK_DIALOG_BENCH_DISPLAY:-}" ]; then
    exec env LUMEK_DIALOG_BENCH_DISPLAY=1 xvfb-run -a -s "-screen 0 1280x1024x24" bash "$0" "$rounds" $periods
fi
scripts/wine-run.sh --prefix "$prefix" --start >/dev/null
trap 'scripts/wine-run.sh --prefix "$prefix" --stop >/dev/null' EXIT
echo "periods  dialogs     appear   header    check   import      run   (seconds)"
for n in $periods; do
    for round in $(seq "$rounds"); do
        for side in win32 headless; do
            plugin=$bin/LUMEK.DLL
            [ "$side" = win32 ] && plugin=$bin/win32/LUMEK.DLL
            printf "%7s  %-8s " "$n" "$side"
            measure "$plugin" "$n"
        done
    done
done
