#!/usr/bin/env bash
# Builds the till with warnings as errors and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/deps.sh
./scripts/build.sh
export QUOVANA_BUILD_DIR=$PWD/build
# Services the tests need (a private CUPS scheduler) are started by the tests' own fixtures
# through scripts/cups-test.sh; nothing here depends on a running desktop.
cd build
ctest --output-on-failure -j2 --timeout 900
