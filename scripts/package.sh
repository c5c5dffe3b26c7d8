#!/usr/bin/env bash
# Builds the release package of the Windows plug-in on Linux: installs what is missing, configures
# and builds the "windows" preset, and runs its packaging target (CPack, ZIP).
#
#   scripts/package.sh        -> build/windows/package/LUMEK-<version>-win32.zip (and its .sha256)
#
# The package holds the plug-in with real Win32 dialogs, never the headless one of the test build,
# its module files with CR LF line ends, and tools/lumek-host.exe with its ANECB.dll. The test of
# the package as a user gets it (unpacked, checked, played on real windows under Wine, its
# converter run twice and its series read back with VTK) is part of the Windows tests:
# scripts/test-all.sh, or ctest --preset windows -R package under Wine.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc 2>/dev/null || echo 2)
[ "$jobs" -gt 4 ] && jobs=4

bash scripts/install-deps.sh windows
cmake --preset windows >/dev/null
cmake --build --preset windows -j "$jobs" --target package
ls -l build/windows/package/LUMEK-*-win32.zip
