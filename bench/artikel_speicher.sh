#!/usr/bin/env bash
# Resident memory of the whole till with 100,000 articles: started in a shop folder of its
# own on an X server of its own (Xvfb, no window manager), VmRSS read once the till window
# stands and again after F1 opened the article window and it has shown its list.
#   artikel_speicher.sh [BAUORDNER]   (default: build)
set -euo pipefail
cd "$(dirname "$0")/.."
bau=$(realpath "${1:-build}")
tmp=$(mktemp -d)
xpid=
kpid=
aufraeumen() {
  set +e
  if [ -n "$kpid" ]; then kill "$kpid" 2>/dev/null; wait "$kpid" 2>/dev/null; fi
  if [ -n "$xpid" ]; then kill "$xpid" 2>/dev/null; wait "$xpid" 2>/dev/null; fi
  rm -rf "$tmp"
}
trap aufraeumen EXIT
fehler() {
  echo "FEHLER: $*" >&2
  if [ -n "${DISPLAY:-}" ]; then for f in $(xdotool search --onlyvisible --name . 2>/dev/null); do echo "Fenster: $(xdotool getwindowname "$f")" >&2; done; fi
  cat "$tmp/kasse.log" >&2 2>/dev/null || true
  exit 1
}
warte_bis() {
  local was=$1
  shift
  for _ in $(seq 300); do
    "$@" >/dev/null 2>&1 && return 0
    kill -0 "$kpid" 2>/dev/null || fehler "die Kasse ist beendet, während sie auf »$was« wartete"
    sleep 0.1
  done
  fehler "nach 30 s noch nicht: $was"
}
fenster_mit_titel() { xdotool search --onlyvisible --name "^$1\$" | head -1 | grep .; }
rss_kb() { awk '/^VmRSS:/ {print $2}' "/proc/$kpid/status"; }

Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$tmp/anzeige" 2>"$tmp/xvfb.log" &
xpid=$!
for _ in $(seq 100); do
  [ -s "$tmp/anzeige" ] && break
  sleep 0.1
done
[ -s "$tmp/anzeige" ] || fehler "Xvfb startet nicht"
export DISPLAY=:$(cat "$tmp/anzeige")
unset WAYLAND_DISPLAY QT_QPA_PLATFORM

# The demo shop with an article file of 100,000 articles in the article file's container:
# the index of the last entry, then length and bytes of every line, lines sorted without
# regard to case.
laden=$tmp/laden
mkdir -p "$laden"
cp -r data/demo/. "$laden/"
if [ -f "$bau/button.dll" ]; then cp "$bau/button.dll" "$laden/"; fi
python3 - "$laden/Artikel.dat" <<'PY'
import struct, sys
zeilen = []
for i in range(100000):
    code = str(4000000000000 + (i * 7919) % 1000000007)
    zeilen.append(f"{'Artikel ' + str(i):<25}  {str(1 + i % 50) + ',99':<13}  {1 + i % 3}  {code:<13}")
zeilen.sort(key=lambda z: z.lower())
with open(sys.argv[1], "wb") as f:
    f.write(struct.pack("<i", len(zeilen) - 1))
    for z in zeilen:
        b = z.encode("cp1252")
        f.write(struct.pack("<I", len(b)) + b)
PY
(cd "$tmp" && LC_ALL=de_DE.UTF-8 LANG=de_DE.UTF-8 exec "$bau/quovana" "$laden") >"$tmp/kasse.log" 2>&1 &
kpid=$!
warte_bis "Kassenfenster" fenster_mit_titel 'Quovana V\. 25\.1'
sleep 2
vorher=$(rss_kb)
xdotool windowfocus --sync "$(fenster_mit_titel 'Quovana V\. 25\.1')"
xdotool key F1
warte_bis "Artikelfenster" fenster_mit_titel 'Artikelverwaltung'
sleep 3
nachher=$(rss_kb)
echo "Kassenfenster:          $((vorher / 1024)) MB resident (${vorher} kB)"
echo "mit Artikelfenster:     $((nachher / 1024)) MB resident (${nachher} kB)"
