#!/usr/bin/env bash
# Kills the crash driver N times (default 100) with SIGKILL and checks the books after every
# kill: every other kill lands at a random moment, the others at each disk step in turn
# (write, fsync, rename, truncate, unlink, syncfs), where a random kill rarely lands.
# The driver is build/tests/absturz_treiber, or $QUOVANA_ABSTURZ_TREIBER.
set -euo pipefail
cd "$(dirname "$0")/.."
n=${1:-100}
treiber=${QUOVANA_ABSTURZ_TREIBER:-build/tests/absturz_treiber}
arbeit=$(mktemp -d)
trap 'rm -rf "$arbeit"' EXIT

# The steps of one run of the exact series, counted on a fresh folder.
schritte=$("$treiber" schritte "$arbeit/zaehlen" 1)
kills=0 genau=0 zufaellig=0 verletzt=0 runde=0
while ((kills < n)); do
  runde=$((runde + 1))
  # A fresh program folder now and then keeps the day files and the checks small.
  ordner="$arbeit/ordner$((runde / 50))"
  status=0
  if ((runde % 2 == 0)); then
    schritt=$(((runde / 2 - 1) % schritte + 1))
    { "$treiber" laufen "$ordner" 1 "$schritt" >"$arbeit/ausgabe" 2>&1 || status=$?; } 2>/dev/null
  else
    "$treiber" laufen "$ordner" "$runde" >"$arbeit/ausgabe" 2>&1 &
    pid=$!
    sleep "0.$(printf '%03d' $((RANDOM % 400 + 5)))"
    kill -KILL "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || status=$?
  fi
  if ((status == 1)); then
    echo "Runde $runde: verletzt beim Start" && cat "$arbeit/ausgabe"
    verletzt=$((verletzt + 1))
  fi
  ((status == 137)) || continue  # the run ended before the kill: no kill to count
  kills=$((kills + 1))
  if ((runde % 2 == 0)); then genau=$((genau + 1)); else zufaellig=$((zufaellig + 1)); fi
  if ! "$treiber" pruefen "$ordner" >"$arbeit/ausgabe" 2>&1; then
    echo "Runde $runde: nach dem Kill verletzt" && cat "$arbeit/ausgabe"
    verletzt=$((verletzt + 1))
  fi
done
echo "crash: $kills Kills ($genau an einem Plattenschritt von $schritte, $zufaellig zufällig), Invarianten verletzt: $verletzt"
((verletzt == 0))
