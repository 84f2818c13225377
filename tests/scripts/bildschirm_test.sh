#!/usr/bin/env bash
# The built program as a cashier uses it, on a real X server of its own (Xvfb, no window
# manager) with real key events from xdotool: a cash sale by keyboard with a void, then a
# card payment. Afterwards the files the till leaves in its shop folder are checked: receipt
# archive, journal, receipt counter, day totals. The clock is libfaketime's "@date time"
# form, which starts at a fixed instant and then runs on (a frozen clock would stop the
# till's timers).
#   bildschirm_test.sh QUELLORDNER BAUORDNER
set -euo pipefail
quelle=$1
bau=$2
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
  echo "--- Ausgabe der Kasse:" >&2
  cat "$tmp/kasse.log" >&2 2>/dev/null || true
  if [ -n "${DISPLAY:-}" ]; then
    echo "--- Sichtbare Fenster:" >&2
    for f in $(xdotool search --onlyvisible --name . 2>/dev/null); do xdotool getwindowname "$f" >&2; done
  fi
  if [ -d "$tmp/laden" ]; then
    echo "--- Dateien des Ladens:" >&2
    find "$tmp/laden" -type f -newer "$tmp/anzeige" ! -name button.dll | while read -r f; do
      echo "== $f" >&2
      iconv -f WINDOWS-1252 -t UTF-8 "$f" | tr -d '\r' >&2
    done
  fi
  exit 1
}

for noetig in Xvfb xdotool faketime; do
  command -v "$noetig" >/dev/null || fehler "$noetig fehlt (siehe scripts/deps.sh)"
done
faketime_lib=$(ls /usr/lib/*/faketime/libfaketime.so.1 2>/dev/null | head -1)
[ -n "$faketime_lib" ] || fehler "libfaketime fehlt (Paket faketime)"
locale -a | grep -qix 'de_DE.utf8' || fehler "Locale de_DE.UTF-8 fehlt (siehe scripts/deps.sh)"

# Waits up to 20 s until the command succeeds.
warte_bis() {
  local was=$1
  shift
  for _ in $(seq 200); do
    "$@" >/dev/null 2>&1 && return 0
    kill -0 "$kpid" 2>/dev/null || fehler "die Kasse ist beendet, während sie auf »$was« wartete"
    sleep 0.1
  done
  fehler "nach 20 s noch nicht: $was"
}
# The visible window with exactly this title.
fenster_mit_titel() { xdotool search --onlyvisible --name "^$1\$" | head -1 | grep .; }
# Qt drops keys sent to a window without the focus: focus first, then type. The till window
# is looked up anew each time, as the toolkit may replace its native window while starting.
kasse_fokussieren() {
  warte_bis "Kassenfenster" fenster_mit_titel 'Quovana V\. 25\.1'
  xdotool windowfocus --sync "$(fenster_mit_titel 'Quovana V\. 25\.1')"
}
tasten() {
  kasse_fokussieren
  xdotool key --delay 80 "$@"
}
tippen() {
  kasse_fokussieren
  xdotool type --delay 80 "$1"
}
# A message box of the till, answered with Enter; waits until it has gone.
bestaetigen() {
  warte_bis "Meldung »$1«" fenster_mit_titel "$1"
  local box
  box=$(fenster_mit_titel "$1")
  xdotool windowfocus --sync "$box"
  xdotool key Return
  warte_bis "Meldung »$1« geschlossen" bash -c "! xdotool search --onlyvisible --name '^$1\$' | grep -q ."
}
# The Enter closed a message box on its press; its release must not reach the till as a
# code entry (which would open the article window).
enter_blieb_in_der_meldung() {
  kasse_fokussieren
  sleep 0.3
  if xdotool search --onlyvisible --name '^Artikelverwaltung$' | grep -q .; then
    fehler "das Enter der Meldung »$1« kam an der Kasse an"
  fi
}
enthaelt() { grep -qaE -- "$2" "$1"; }

# An X server on a display number it chooses itself, so parallel runs never collide.
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$tmp/anzeige" 2>"$tmp/xvfb.log" &
xpid=$!
for _ in $(seq 100); do
  [ -s "$tmp/anzeige" ] && break
  sleep 0.1
done
[ -s "$tmp/anzeige" ] || { cat "$tmp/xvfb.log" >&2; fehler "Xvfb startet nicht"; }
export DISPLAY=:$(cat "$tmp/anzeige")
unset WAYLAND_DISPLAY QT_QPA_PLATFORM

# The demo shop with the press titles, named on the command line as a shop owner would.
laden=$tmp/laden
mkdir -p "$laden"
cp -r "$quelle/data/demo/." "$laden/"
cp "$bau/button.dll" "$laden/"
(cd "$tmp" && LC_ALL=de_DE.UTF-8 LANG=de_DE.UTF-8 FAKETIME="@2025-03-14 10:00:00" LD_PRELOAD=$faketime_lib \
  exec "$bau/quovana" "$laden") >"$tmp/kasse.log" 2>&1 &
kpid=$!
warte_bis "Kassenfenster" fenster_mit_titel 'Quovana V\. 25\.1'
# The window is mapped before the toolkit has put the caret into the price field.
sleep 0.5

# ---- Cash sale by keyboard: 12,50 in the first group (Backwaren, 7 %), 1,99 in the second
# (Heißgetränke, 19 %) and voided with F10, F3 proposes the total, 20 given, F3 completes.
tippen "12,50"
tasten F5
tippen "1,99"
tasten F6
tasten F10
bestaetigen 'Position stornieren !'
enter_blieb_in_der_meldung 'Position stornieren !'
warte_bis "Storno im Journal" bash -c "cat '$laden'/Journal/*.cvs | grep -qa ';Storno ;-1,99;;'"
tasten F3
tippen "20"
tasten F3
warte_bis "erster Bon im Archiv" test -f "$laden/bons/bon.txt"

# ---- Card payment: 7 in the second group, F3, F2 and the question answered with Enter.
tippen "7"
tasten F6 F3 F2
bestaetigen 'Scheck/Visa/Master/EC'
enter_blieb_in_der_meldung 'Scheck/Visa/Master/EC'
warte_bis "zweiter Bon gezählt" bash -c "grep -q '^ 2 ' '$laden/bons/bon.txt'"

# ---- Files after the sales.
bondatei=$laden/bons3-2025/bon03-14-2025.txt
[ -f "$bondatei" ] || fehler "Bonarchiv fehlt: $(find "$laden" -type f)"
[ "$(cat "$laden/bons/bon.txt")" = $' 2 \r' ] || fehler "Bonzähler: $(od -c "$laden/bons/bon.txt")"
enthaelt "$bondatei" ' Bon-Nr.:1  14\.03\.2025    10:0[0-9]:[0-9]{2}' || fehler "Bon 1 nicht im Archiv"
enthaelt "$bondatei" ' Gegeben   20,00 EUR' || fehler "Barzahlung nicht im Archiv"
enthaelt "$bondatei" ' Bon-Nr.:2  14\.03\.2025' || fehler "Bon 2 nicht im Archiv"
enthaelt "$bondatei" 'Zahlung erfolgte unbar' || fehler "Kartenzahlung nicht im Archiv"
enthaelt "$bondatei" '^ Storno +-1,99 a' || fehler "die Storno-Zeile fehlt im Bon"
enthaelt "$bondatei" ' Gesamt: 12,50 EUR' || fehler "Summe des ersten Bons"
[ "$(grep -ac 'Bon-Nr.:' "$bondatei")" -eq 2 ] || fehler "nicht genau zwei Bons im Archiv"

# One month file, named by month and year in the signed-number form.
journal="$laden/Journal/ 3- 2025.cvs"
[ "$(ls "$laden/Journal")" = " 3- 2025.cvs" ] || fehler "Journaldateien: $(ls "$laden/Journal")"
zeit='14-03-2025;10-0[0-9]-[0-9]{2}'
tr -d '\r' <"$journal" >"$tmp/journal"
erwartet=(
  '^Datum;Uhrzeit;Bon-Nr\.;Umsatz 19%;Umsatz 7%;Umsatz0%;Bar-Bestand;Unbar-Best\.;Vorgang; \? ; \? $'
  "^$zeit; 0;1,99;12,50;0,00;0,00;0,00;Storno ;-1,99;;$"
  "^$zeit; 1;0,00;12,50;0,00;12,50;0,00;Umsatz ;;;$"
  "^$zeit; 2;7,00;0,00;0,00;12,50;7,00;Umsatz ;;;$"
)
[ "$(wc -l <"$tmp/journal")" -eq ${#erwartet[@]} ] || fehler "Journal: $(cat "$tmp/journal")"
for i in "${!erwartet[@]}"; do
  sed -n "$((i + 1))p" "$tmp/journal" | grep -qE -- "${erwartet[$i]}" \
    || fehler "Journalzeile $((i + 1)) ist »$(sed -n "$((i + 1))p" "$tmp/journal")«, erwartet ${erwartet[$i]}"
done
[ "$(od -An -c "$journal" | tr -d ' \n' | grep -o '\\r\\n' | wc -l)" -eq ${#erwartet[@]} ] \
  || fehler "Journal ohne CR LF"

# Day totals: groups F5 and F6, the five other groups, non-cash, total, customers.
printf '1250\r\n700\r\n0\r\n0\r\n0\r\n0\r\n0\r\n700\r\n1950\r\n2\r\n' >"$tmp/abschluss"
cmp "$laden/daten/abschluss" "$tmp/abschluss" || fehler "Tagessummen: $(od -c "$laden/daten/abschluss")"

# ---- Day closing through the settings window (E, "Umsatz / Abschluß", "Abschluß durchführen",
# yes, "Nur &Speichern"): its steps belong here once the settings window leads to the closing.
# The closing ends the program itself, so it takes the place of the end with B below. Its
# checks: the journal ends with the closing block, the month folder holds the closing report
# ab<date>.txt, the receipt counter has moved on by one, and daten/abschluss is gone.

# ---- B ends the till. The demo shop names no display port, so "Programm-Ende" goes nowhere
# and no message stands in the way. No temporary file stays behind.
tasten b
for _ in $(seq 100); do
  kill -0 "$kpid" 2>/dev/null || break
  sleep 0.1
done
kill -0 "$kpid" 2>/dev/null && fehler "die Kasse endet nicht mit B"
wait "$kpid" || fehler "die Kasse endet mit Fehlercode $?"
kpid=
if find "$laden" -name '*.tmp*' | grep .; then fehler "temporäre Dateien bleiben"; fi
echo "1 passed, 0 failed"
