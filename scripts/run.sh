#!/usr/bin/env bash
# Installs what is missing, builds the settings-host program and runs the pane on the default
# simulated device; arguments go to the program (scripts/run.sh --help lists them).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
[ -f build/debug/CMakeCache.txt ] || cmake --preset debug > /dev/null
cmake --build --preset debug --target elvo-settings > /dev/null
exec build/debug/app/elvo-settings "$@"
