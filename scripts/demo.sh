#!/usr/bin/env bash
# The main job: installs what is missing, builds, and runs the stand-in host's demo session.
# Usage: scripts/demo.sh [FOLDER]   (default: build/demo)
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh linux
cmake --preset linux >/dev/null
cmake --build --preset linux -j "$(nproc 2>/dev/null || echo 2)" --target lumek-host LUMEK >/dev/null
exec build/linux/bin/lumek-host demo "${1:-build/demo}"
