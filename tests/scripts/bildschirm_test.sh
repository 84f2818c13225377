#!/usr/bin/env bash
# The built program as a cashier uses it, on a real X server of its own (Xvfb, no window
# manager) with real key events from xdotool: a cash sale by keyboard with a void, then a
# card payment, and the day closing, which ends the program. The files the till leaves in its
# shop folder are checked after the sales (receipt archive, journal, receipt counter, day
# totals) and after the closing (closing block, closing report, counter, no day totals).
# The clock is libfaketime's "@date time"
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
# Focuses the visible window with this title once it is there.
fenster_fokussieren() {
  warte_bis "Fenster »$1«" fenster_mit_titel "$1"
  xdotool windowfocus --sync "$(fenster_mit_titel "$1")"
}
kein_fenster_mit_titel() { ! xdotool search --onlyvisible --name "^$1\$" | grep -q .; }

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

# ---- Day closing as the cashier ends the day: E opens the settings, "Umsatz / Abschluss" the
# overview of the day totals, "Abschluss durchführen" asks, yes opens the closing report and
# "Nur Speichern" saves it and ends the program. The windows take no mouse here: Tab moves
# the focus between the buttons (backwards from the first field, the shorter way) and Space
# presses the one that has it.
tasten e
fenster_fokussieren 'Einstellungen'
# Daten prüfen, Inhaber-PIN, Ausgaben, Einnahmen, Zurück zur Kasse, Administrator-Überprüfung,
# Einstellungen speichern, Umsatz / Abschluss.
xdotool key --delay 80 shift+Tab shift+Tab shift+Tab shift+Tab shift+Tab shift+Tab shift+Tab shift+Tab space
warte_bis "Einstellungen geschlossen" kein_fenster_mit_titel 'Einstellungen'
fenster_fokussieren 'Tagesabschluss'
uebersicht=$(fenster_mit_titel 'Tagesabschluss')
# Abbrechen, Abschluss durchführen.
xdotool key --delay 80 shift+Tab shift+Tab space
fenster_fokussieren 'Quovana'
# The question starts on "Nein" (yes discards the day totals): one step back is "Ja".
xdotool key --delay 80 shift+Tab space
# The report window has the overview's title: it is the other window of that name.
bericht_fenster() { xdotool search --onlyvisible --name '^Tagesabschluss$' | grep -vx "$uebersicht" | head -1 | grep .; }
warte_bis "Abschlussbericht" bericht_fenster
xdotool windowfocus --sync "$(bericht_fenster)"
xdotool key alt+s
for _ in $(seq 100); do
  kill -0 "$kpid" 2>/dev/null || break
  sleep 0.1
done
kill -0 "$kpid" 2>/dev/null && fehler "die Kasse endet nicht nach dem Abschluss"
wait "$kpid" || fehler "die Kasse endet mit Fehlercode $?"
kpid=

# ---- Files after the closing. Its time is the running clock's: a file's own time is checked
# against the pattern and then put in the place of ZEIT, the rest is compared byte for byte.
zeit_einsetzen() { LC_ALL=C sed -E "s/$1/ZEIT/" "$2" >"$3"; }

# The journal: the sales as before, then the closing block. Receipt 3 is the number the
# closing uses up; 7,00 at 19 % and 12,50 at 7 %, 12,50 in cash, 7,00 by card, and the VAT
# they hold: 7,00 - 7,00 / 1,19 = 1,1176 and 12,50 - 12,50 / 1,07 = 0,8178, together 1,94.
leer='              ;              ;              ;              ;              ;              ;              ;              ;              ;              ;'
{
  printf '%s\r\n' "$leer"
  printf '%s\r\n' '--------------;--------------;--------------;--------------;--------------;--------------;--------------;--------------;--------------;--------------;'
  printf '%s\r\n' 'TAGESABSCHLUSS;TAGESABSCHLUSS;TAGESABSCHLUSS;TAGESABSCHLUSS;TAGESABSCHLUSS;TAGESABSCHLUSS;TAGESABSCHLUSS;TAGESABSCHLUSS;TAGESABSCHLUSS;TAGESABSCHLUSS;'
  printf '%s\r\n' ' Datum ; Uhrzeit ; Bon-Nr. ;Umsatz 19%;Umsatz 7%;Umsatz0%;Bar-Bestand ;Unbar-Verk.; enth.MWSt ;;'
  printf '%s\r\n' '14-03-2025;ZEIT; 3;7,00 ;12,50 ;0,00 ;12,50 ;7,00;1,94;;'
  printf '%s\r\n' "$leer"
} >"$tmp/block"
block_zeilen=$(wc -l <"$tmp/block")
[ "$(wc -l <"$journal")" -eq $((${#erwartet[@]} + block_zeilen)) ] || fehler "Journal nach dem Abschluss: $(cat "$journal")"
head -n "${#erwartet[@]}" "$journal" | tr -d '\r' | cmp -s - "$tmp/journal" || fehler "die Umsätze im Journal haben sich geändert"
tail -n "$block_zeilen" "$journal" >"$tmp/block_ist"
enthaelt "$tmp/block_ist" '^14-03-2025;10-0[0-9]-[0-9]{2}; 3;' || fehler "Abschlusszeile: $(cat "$tmp/block_ist")"
zeit_einsetzen '10-0[0-9]-[0-9]{2}' "$tmp/block_ist" "$tmp/block_gleich"
cmp "$tmp/block_gleich" "$tmp/block" || fehler "Abschlussblock im Journal: $(cat "$tmp/block_ist")"

# The report in the month folder, named by the day (month-day-year); Windows-1252 text.
bericht="$laden/bons3-2025/ab03-14-2025.txt"
[ "$(ls "$laden/bons3-2025")" = "$(printf 'ab03-14-2025.txt\nbon03-14-2025.txt')" ] \
  || fehler "Monatsordner: $(ls "$laden/bons3-2025")"
{
  printf '%s\r\n' '          Bäckerei Sonnenkorn           '
  printf '%s\r\n' '            Lindenstraße 12             '
  printf '%s\r\n' '           34567 Kleinhausen            '
  printf '%s\r\n' '           Tel. 05678 / 9012            '
  printf '%s\r\n' '----------------------------------------'
  printf '\r\n'
  printf '%s\r\n' '             TAGESABSCHLUSS             '
  printf '%s\r\n' '          14.03.2025  ZEIT          '
  printf '%s\r\n' '               Bon-Nr.  2               '
  printf '\r\n'
  printf '%s\r\n' '     ----- Freie Warengruppen -----     '
  printf '\r\n'
  printf '%s\r\n' 'Backwaren                  12,50EUR'
  printf '%s\r\n' 'Heißgetränke                7,00EUR'
  printf '%s\r\n' 'Kaltgetränke                0,00EUR'
  printf '%s\r\n' 'Pfand                       0,00EUR'
  printf '\r\n'
  printf '%s\r\n' '----------------------------------------'
  printf '\r\n'
  printf '%s\r\n' '7,00 EUR     Brutto-Einn. mit   19% MWSt'
  printf '%s\r\n' '12,50 EUR    Brutto-Einn. mit    7% MWSt'
  printf '%s\r\n' '0,00 EUR      Einnahmen ohne        MWSt'
  printf '\r\n'
  printf '%s\r\n' '5,88 EUR          Netto-Einn.   19% MWSt'
  printf '%s\r\n' '11,68 EUR         Netto-Einn.    7% MWSt'
  printf '%s\r\n' '========================================'
  printf '\r\n'
  printf '%s\r\n' 'Kunden - Anzahl       :            2'
  printf '%s\r\n' 'Tages-Einnahmen in Bar:        12,50 EUR'
  printf '%s\r\n' 'Unbar - EC/Visa/Master:         7,00 EUR'
  printf '%s\r\n' 'Gesamt-Tages-Umsatz   :        19,50 EUR'
  printf '\r\n'
  printf '%s\r\n' '                                        '
  printf '%s\r\n' 'Barbestand: 12,50 EUR'
  printf '%s\r\n' '========================================'
} | iconv -f UTF-8 -t WINDOWS-1252 >"$tmp/bericht"
enthaelt "$bericht" '^          14\.03\.2025  10:0[0-9]:[0-9]{2}          ' || fehler "Zeit des Berichts"
zeit_einsetzen '10:0[0-9]:[0-9]{2}' "$bericht" "$tmp/bericht_gleich"
cmp "$tmp/bericht_gleich" "$tmp/bericht" || fehler "Abschlussbericht: $(iconv -f WINDOWS-1252 -t UTF-8 "$bericht")"

# The closing used up receipt number 3; the day totals start again from nothing.
printf ' 3 \r\n' >"$tmp/bonzaehler"
cmp "$laden/bons/bon.txt" "$tmp/bonzaehler" || fehler "Bonzähler nach dem Abschluss: $(od -c "$laden/bons/bon.txt")"
[ ! -e "$laden/daten/abschluss" ] || fehler "die Tagessummen bleiben nach dem Abschluss: $(od -c "$laden/daten/abschluss")"
if find "$laden" -name '*.tmp*' | grep .; then fehler "temporäre Dateien bleiben"; fi
echo "1 passed, 0 failed"
