#!/usr/bin/env bash
# Builds the release preset's benchmark programs and runs every one of them, passing on the
# arguments given, e.g. --benchmark_repetitions=9 --benchmark_report_aggregates_only=true, or
# --benchmark_min_time=0 for one short pass (what CI runs). Any program in bench/ is included.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --preset release >/dev/null
cmake --build --preset release --target elvo_benchmarks
status=0
for program in build/release/bench/*; do
  if [[ -f "$program" && -x "$program" ]]; then
    echo "== $(basename "$program")"
    "$program" "$@" || status=1
  fi
done
exit "$status"
