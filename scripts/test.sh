#!/usr/bin/env bash
# Installs what is missing, then configures, builds and runs every test (debug preset with
# address and undefined-behaviour sanitizers).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake --preset debug
cmake --build --preset debug
ctest --preset debug
