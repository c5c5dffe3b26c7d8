#!/usr/bin/env bash
# Runs the demo and draws the last period of its time series (demo.pvd) with ParaView's own
# Python under a virtual X display:
#   scripts/render-series.sh [LUMEK_HOST [PICTURE]]
# (defaults: build/linux/bin/lumek-host, docs/pictures/postproc-series.png). Needs pvpython
# (Debian package paraview) and xvfb-run (xvfb). Exits 77 when ParaView cannot run here.
set -uo pipefail
cd "$(dirname "$0")/.."
host=${1:-build/linux/bin/lumek-host}
picture=${2:-docs/pictures/postproc-series.png}
for program in pvpython xvfb-run; do
    if ! command -v "$program" >/dev/null; then
        echo "SKIP: $program is missing (Debian packages paraview and xvfb): ParaView cannot run here"
        exit 77
    fi
done
if ! probe=$(xvfb-run -a pvpython -c 'import paraview.simple' 2>&1); then
    echo "SKIP: ParaView does not start on this machine:"
    echo "$probe" | tail -5
    exit 77
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$host" demo "$work/demo" >"$work/demo.log" 2>&1 || { cat "$work/demo.log"; echo "render-series: the demo failed"; exit 1; }
mkdir -p "$(dirname "$picture")"
xvfb-run -a -s "-screen 0 1280x1024x24" pvpython scripts/render_series.py "$work/demo/demo.pvd" "$picture" 2>&1 |
    grep -v -E "^$|QStandardPaths|XDG_RUNTIME_DIR"
exit "${PIPESTATUS[0]}"
