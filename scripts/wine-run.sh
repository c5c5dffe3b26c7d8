#!/usr/bin/env bash
# Runs a Windows program of the cross-compiled build under Wine; CTest's emulator for that build.
#
#   wine-run.sh [--prefix DIR] PROGRAM [ARGUMENTS...]   run one program
#   wine-run.sh [--prefix DIR] --start                  create the prefix if needed, start a server
#                                                       that stays until --stop, boot the prefix
#   wine-run.sh [--prefix DIR] --stop                   stop that server
#
# DIR defaults to $WINEPREFIX. The caller provides the X display (xvfb-run -a): Wine wants one as
# soon as a program loads user32, even without windows.
#
# The first program that a fresh Wine server runs starts the prefix's background services, and
# they inherit that program's standard output. Started by CTest, they would hold its pipe open
# until the server exits and every test (and test discovery) would wait for them. So the server
# and the services are always started here, with their output sent to a log, before the program.
set -u

prefix=${WINEPREFIX:-}
if [ "${1:-}" = "--prefix" ]; then
    prefix=${2:?"--prefix needs a folder"}
    shift 2
fi
if [ -z "$prefix" ]; then
    echo "wine-run.sh: no Wine prefix (give --prefix DIR or set WINEPREFIX)" >&2
    exit 2
fi
if [ $# -eq 0 ]; then
    echo "usage: wine-run.sh [--prefix DIR] (--start | --stop | PROGRAM [ARGUMENTS...])" >&2
    exit 2
fi

mkdir -p "$prefix"
WINEPREFIX=$(cd "$prefix" && pwd)
# No .NET, no browser engine, no sound: none is needed and each costs seconds or asks to install.
export WINEPREFIX WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=;winealsa.drv,winepulse.drv,wineoss.drv=" WINEARCH=win32
log=$WINEPREFIX.log
ready=$WINEPREFIX/.lumek-prefix-2
display_file=$WINEPREFIX/.display
display="${DISPLAY:-} ${XAUTHORITY:-}"

# Creates the prefix the first time (this takes a while), with a server of its own that is waited
# for, so that the registry is on disk and no process of the creation is left. Then starts a server
# for the prefix unless one runs, and when it started one, boots the prefix with every output going
# to the log. One caller at a time. $1: how long the server stays after its last program ends
# ("" = until --stop).
start_server() {
    (
        flock 9
        if [ ! -e "$ready" ]; then
            wineserver -k >>"$log" 2>&1 </dev/null 9>&-
            if [ ! -e "$WINEPREFIX/system.reg" ]; then
                echo "wine-run.sh: creating the Wine prefix $WINEPREFIX (once)" >&2
                wine wineboot --init >>"$log" 2>&1 </dev/null 9>&-
            fi
            # Windows that no window manager looks after: under Xvfb there is none, and Wine
            # would wait two seconds for it each time a window closes.
            wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /t REG_SZ /d N /f >>"$log" 2>&1 </dev/null 9>&-
            wineserver -w >>"$log" 2>&1 </dev/null 9>&-
            [ -e "$WINEPREFIX/system.reg" ] || { echo "wine-run.sh: no Wine prefix was made; see $log" >&2; exit 1; }
            : >"$ready"
        fi
        # The lock is not handed down: the server and the services outlive this call. A server left
        # from an earlier X display (xvfb-run gives a new one each time) is replaced.
        started=0
        if wineserver "-p$1" >>"$log" 2>&1 </dev/null 9>&-; then
            started=1
        elif [ "$(cat "$display_file" 2>/dev/null)" != "$display" ]; then
            wineserver -k >>"$log" 2>&1 </dev/null 9>&-
            wineserver -w >>"$log" 2>&1 </dev/null 9>&-
            wineserver "-p$1" >>"$log" 2>&1 </dev/null 9>&- && started=1
        fi
        if [ $started -eq 1 ]; then
            echo "$display" >"$display_file"
            wine wineboot >>"$log" 2>&1 </dev/null 9>&-
        fi
    ) 9>"$WINEPREFIX.lock"
}

case "$1" in
    --start)
        start_server "" || exit 1
        ;;
    --stop)
        wineserver -k >>"$log" 2>&1 </dev/null
        exit 0
        ;;
    *)
        start_server 30 || exit 1
        exec wine "$@"
        ;;
esac
