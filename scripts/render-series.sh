#!/usr/bin/env bash
# Runs the demo and draws the last period of its time series (demo.pvd) with ParaView's own
# Python under a virtual X display of its own:
#   scripts/render-series.sh [LUMEK_HOST [PICTURE]]
# (defaults: build/linux/bin/lumek-host, docs/pictures/postproc-series.png). Needs pvpython
# (Debian package paraview) and Xvfb (xvfb). Exits 77 when ParaView cannot run here.
set -uo pipefail
cd "$(dirname "$0")/.."
host=${1:-build/linux/bin/lumek-host}
picture=${2:-docs/pictures/postproc-series.png}
for program in pvpython Xvfb; do
    if ! command -v "$program" >/dev/null; then
        echo "SKIP: $program is missing (Debian packages paraview and xvfb): ParaView cannot run here"
        exit 77
    fi
done
work=$(mktemp -d)
display_server=""
trap '[ -n "$display_server" ] && kill "$display_server" 2>/dev/null; rm -rf "$work"' EXIT

# A virtual display of its own: Xvfb picks a free display number itself and says which
# (-displayfd), so that servers started at the same time elsewhere (xvfb-run -a, which guesses a
# free number from the lock files) cannot take the same one. Tried three times.
start_display() {
    local try
    for try in 1 2 3; do
        : >"$work/display"
        Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
        display_server=$!
        for _ in $(seq 100); do
            if [ -s "$work/display" ]; then
                DISPLAY=:$(head -1 "$work/display")
                export DISPLAY
                return 0
            fi
            kill -0 "$display_server" 2>/dev/null || break
            sleep 0.1
        done
        kill "$display_server" 2>/dev/null
        wait "$display_server" 2>/dev/null
        display_server=""
    done
    echo "SKIP: no virtual display could be started:"
    tail -5 "$work/xvfb.log"
    exit 77
}

start_display
if ! probe=$(pvpython -c 'import paraview.simple' 2>&1); then
    echo "SKIP: ParaView does not start on this machine:"
    echo "$probe" | tail -5
    exit 77
fi
"$host" demo "$work/demo" >"$work/demo.log" 2>&1 || { cat "$work/demo.log"; echo "render-series: the demo failed"; exit 1; }
mkdir -p "$(dirname "$picture")"
pvpython scripts/render_series.py "$work/demo/demo.pvd" "$picture" 2>&1 |
    grep -v -E "^$|QStandardPaths|XDG_RUNTIME_DIR"
exit "${PIPESTATUS[0]}"
