#!/usr/bin/env bash
# Runs a Windows program under Wine for CTest: a prefix under the build tree, no debug output.
# The caller provides the X display (xvfb-run) and may start "wineserver -p" once beforehand.
set -u
: "${WINEPREFIX:=${LUMEK_WINEPREFIX:-$HOME/.wine-lumek}}"
export WINEPREFIX WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
exec wine "$@"
