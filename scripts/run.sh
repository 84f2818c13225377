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
  # Without a screen the till shows itself through VNC, so it can be seen and worked.
  port=${QUOVANA_VNC_PORT:-5900}
  export QT_QPA_PLATFORM="vnc:size=1024x768:port=$port"
  rechner=$(hostname -I 2>/dev/null | awk '{print $1}')
  echo "Kein Bildschirm (DISPLAY) gefunden: die Kasse läuft als VNC-Bildschirm (1024 x 768)." >&2
  echo "Verbinden mit einem VNC-Programm, z. B.: vncviewer ${rechner:-localhost}::$port" >&2
  echo "(auf demselben Rechner: vncviewer localhost::$port)" >&2
fi
exec "$OLDPWD/build/quovana"
