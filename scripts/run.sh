#!/usr/bin/env bash
# Installs what is missing, builds the settings-host program and runs the pane on the default
# simulated device; arguments go to the program (scripts/run.sh --help lists them).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
mkdir -p build
if ! { [ -f build/debug/CMakeCache.txt ] || cmake --preset debug; } > build/run.log 2>&1 ||
   ! cmake --build --preset debug --target elvo-settings >> build/run.log 2>&1; then
  cat build/run.log >&2
  exit 1
fi
exec build/debug/app/elvo-settings "$@"
