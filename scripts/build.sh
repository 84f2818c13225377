#!/usr/bin/env bash
# Configures and builds the till into build/ (or $QUOVANA_BUILD).
set -euo pipefail
cd "$(dirname "$0")/.."
bau=${QUOVANA_BUILD:-build}
# A compiler cache, where one is installed, makes rebuilds in several checkouts cheap.
starter=()
if command -v ccache >/dev/null; then
  export CCACHE_BASEDIR=${CCACHE_BASEDIR:-$(dirname "$PWD")}
  starter=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
fi
cmake -S . -B "$bau" -G Ninja -DQUOVANA_WERROR="${QUOVANA_WERROR:-ON}" "${starter[@]}" "$@"
cmake --build "$bau"
