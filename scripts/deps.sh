#!/usr/bin/env bash
# Installs every Debian package and locale the till, its tests and its benchmarks need.
# Runs as root on Debian 12; does nothing where everything is present already.
set -euo pipefail

pakete=(
  g++ cmake ninja-build pkg-config
  qt6-base-dev qt6-base-dev-tools libgl-dev qt6-charts-dev libqt6opengl6-dev
  libgtest-dev libgmock-dev libbenchmark-dev libsqlite3-dev
  libzint-dev libcups2-dev libssl-dev cups cups-client cups-bsd poppler-utils
  socat xvfb xauth xdotool faketime
  dpkg-dev file desktop-file-utils
  fonts-liberation locales
  qt6-svg-dev iso-flags-svg qt6-translations-l10n libsodium-dev
  clang libclang-rt-14-dev ccache
  libpq-dev postgresql-15
  libxml2-utils
)

fehlend=()
for p in "${pakete[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || fehlend+=("$p")
done

if [ ${#fehlend[@]} -gt 0 ]; then
  if [ "$(id -u)" -ne 0 ]; then
    echo "FEHLER: Pakete fehlen (${fehlend[*]}), und nur root kann sie mit apt-get installieren." >&2
    exit 1
  fi
  echo "Installiere: ${fehlend[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -q || { echo "FEHLER: apt-get update ist gescheitert." >&2; exit 1; }
  apt-get install -y -q --no-install-recommends "${fehlend[@]}" \
    || { echo "FEHLER: apt-get install ${fehlend[*]} ist gescheitert." >&2; exit 1; }
fi

# Locales the till is tested under: decimal comma, decimal point, the Spanish receipt texts, and
# the countries of the start window.
benoetigt=(de_DE.UTF-8 es_ES.UTF-8 en_US.UTF-8 it_IT.UTF-8 de_CH.UTF-8 de_AT.UTF-8 fr_FR.UTF-8 nl_BE.UTF-8)
neu=0
for l in "${benoetigt[@]}"; do
  kurz=$(echo "$l" | sed 's/UTF-8/utf8/')
  if ! locale -a 2>/dev/null | grep -qx "$kurz"; then
    if [ "$(id -u)" -ne 0 ]; then
      echo "FEHLER: Locale $l fehlt, und nur root kann sie erzeugen." >&2
      exit 1
    fi
    grep -q "^$l UTF-8" /etc/locale.gen 2>/dev/null || echo "$l UTF-8" >> /etc/locale.gen
    neu=1
  fi
done
if [ $neu -eq 1 ]; then
  sed -i -E 's/^# *((de_DE|es_ES|en_US|it_IT|de_CH|de_AT|fr_FR|nl_BE)\.UTF-8 UTF-8)/\1/' /etc/locale.gen
  locale-gen >/dev/null || { echo "FEHLER: locale-gen ist gescheitert." >&2; exit 1; }
fi
for l in "${benoetigt[@]}"; do
  kurz=$(echo "$l" | sed 's/UTF-8/utf8/')
  locale -a | grep -qx "$kurz" || { echo "FEHLER: Locale $l ist nicht verfügbar." >&2; exit 1; }
done
