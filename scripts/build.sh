#!/usr/bin/env bash
# Configures and builds the till into build/ (or $QUOVANA_BUILD).
set -euo pipefail
cd "$(dirname "$0")/.."
bau=${QUOVANA_BUILD:-build}
cmake -S . -B "$bau" -G Ninja -DQUOVANA_WERROR="${QUOVANA_WERROR:-ON}" "$@"
cmake --build "$bau"
