#!/usr/bin/env bash
# Builds the till with warnings as errors and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/deps.sh
./scripts/schichten.sh
./scripts/build.sh
export QUOVANA_BUILD_DIR=$PWD/build
# Services the tests need (a private CUPS scheduler) are started by the tests' own fixtures
# through scripts/cups-test.sh; nothing here depends on a running desktop.
(cd build && ctest --output-on-failure -j2 --timeout 900)

# The core once more under AddressSanitizer and UndefinedBehaviorSanitizer (no Qt needed).
kern='^(base|register|output|books|articles|settings)$'
cmake -S . -B build-asan -G Ninja -DQUOVANA_WERROR=ON -DQUOVANA_SANITIZE=ON -DQUOVANA_BENCH=OFF >/dev/null
cmake --build build-asan --target test_base test_register test_output test_books test_articles test_settings
(cd build-asan && UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 ctest --output-on-failure -j2 -R "$kern")

# Every fuzz target briefly (clang with libFuzzer, ASan and UBSan); long runs: ./scripts/fuzz.sh 600.
./scripts/fuzz.sh "${QUOVANA_FUZZ_SEKUNDEN:-20}"
