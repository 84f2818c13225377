#!/usr/bin/env bash
# Builds the libFuzzer targets (clang, AddressSanitizer, UndefinedBehaviorSanitizer) into
# build-fuzz/ and runs each for SECONDS seconds (default 60) from its seed corpus in
# tests/fuzz/korpus/<target>. New inputs go to build-fuzz/korpus/<target>; a crash leaves its
# input in build-fuzz/funde/ and fails the script.
set -euo pipefail
cd "$(dirname "$0")/.."
sekunden=${1:-60}
bau=${QUOVANA_FUZZ_BUILD:-build-fuzz}
starter=()
if command -v ccache >/dev/null; then
  export CCACHE_BASEDIR=${CCACHE_BASEDIR:-$(dirname "$PWD")}
  starter=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
fi
cmake -S . -B "$bau" -G Ninja -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DQUOVANA_FUZZ=ON -DQUOVANA_BENCH=OFF -DQUOVANA_WERROR=OFF "${starter[@]}" >/dev/null
ziele=()
for q in tests/fuzz/*_fuzz.cpp; do ziele+=("$(basename "$q" .cpp)"); done
cmake --build "$bau" --target "${ziele[@]}"
mkdir -p "$bau/funde"
fehler=0
for z in "${ziele[@]}"; do
  mkdir -p "$bau/korpus/$z"
  echo "== $z ($sekunden s)"
  UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 "$bau/tests/fuzz/$z" -max_total_time="$sekunden" \
    -rss_limit_mb=2048 -max_len=8192 -print_final_stats=1 -artifact_prefix="$bau/funde/$z-" \
    "$bau/korpus/$z" "tests/fuzz/korpus/$z" 2>"$bau/$z.log" &
  pid=$!
  status=0
  wait "$pid" || status=$?
  # The target's program folder (named by its process id); left behind when it ends on a find.
  rm -rf "/dev/shm/quovana-fuzz-$pid" "/tmp/quovana-fuzz-$pid"
  if ((status != 0)); then
    echo "FEHLER: $z hat einen Fund, siehe $bau/$z.log und $bau/funde/" >&2
    fehler=1
  fi
  grep -E "stat::number_of_executed_units|stat::peak_rss_mb" "$bau/$z.log" | sed 's/^/   /' || true
done
exit $fehler
