#!/usr/bin/env bash
# Builds and runs every benchmark; medians over repetitions.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/build.sh
for b in build/bench/*_bench; do
  echo "== $(basename "$b")"
  (cd "$(mktemp -d)" && QT_QPA_PLATFORM=offscreen "$OLDPWD/$b" --benchmark_repetitions=9 --benchmark_report_aggregates_only=true "$@")
done
