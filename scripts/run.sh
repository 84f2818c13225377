#!/usr/bin/env bash
# Builds the till and starts it in the demo shop folder (demo-shop/, not tracked).
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/deps.sh
./scripts/build.sh
laden=${QUOVANA_DEMO:-$PWD/demo-shop}
mkdir -p "$laden"
# Copy the ready demo shop without overwriting what a previous run stored there.
cp -rn data/demo/. "$laden"/
[ -f build/button.dll ] && cp -n build/button.dll "$laden"/button.dll
cd "$laden"
export LANG=${LANG:-de_DE.UTF-8}
case "$LANG" in C|C.*|POSIX|"") export LANG=de_DE.UTF-8;; esac
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  echo "Kein Bildschirm (DISPLAY) gefunden: die Kasse läuft unter Xvfb auf :99." >&2
  Xvfb :99 -screen 0 1024x768x24 >/dev/null 2>&1 &
  export DISPLAY=:99
  sleep 1
fi
exec "$OLDPWD/build/quovana"
