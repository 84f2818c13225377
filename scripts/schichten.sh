#!/usr/bin/env bash
# Fails when an include points upwards through the layers, when a core folder (settings, output,
# books, articles, register, zentrale, pruefung) calls a dialog, or when the day totals or the
# receipt counter are changed outside their owner (books, output), and names the offending line.
# Order from the ground up: base < settings, output, books, articles < register, zentrale, pruefung
# < platform < ui < app. The four middle folders of the core stand side by side and include none of
# each other; so do register, zentrale and pruefung (the central database, the check of the books
# and the tax export read the posting log, never the till).
# Usage: schichten.sh [FOLDER]   (FOLDER holds src/; the project itself when none is given)
set -euo pipefail
cd "${1:-$(dirname "$0")/..}"

rang() {
  case "$1" in
    base) echo 0 ;;
    settings | output | books | articles) echo 1 ;;
    register | zentrale | pruefung) echo 2 ;;
    platform) echo 3 ;;
    ui) echo 4 ;;
    app) echo 5 ;;
    *) echo -1 ;;
  esac
}

fehler=0
while IFS= read -r treffer; do
  datei=${treffer%%:*}
  rest=${treffer#*:}
  zeile=${rest%%:*}
  text=${rest#*:}
  von=$(echo "$datei" | cut -d/ -f2)
  nach=$(echo "$text" | sed -E 's/^[[:space:]]*#include "([a-z_]+)\/.*/\1/')
  [ "$von" = "$nach" ] && continue
  rv=$(rang "$von")
  rn=$(rang "$nach")
  if [ "$rn" -lt 0 ] || [ "$rv" -lt 0 ]; then
    echo "$datei:$zeile: unbekannte Schicht: $text" >&2
    fehler=1
  elif [ "$rn" -ge "$rv" ]; then
    echo "$datei:$zeile: Include gegen die Schichtung ($von darf $nach nicht einbinden): $text" >&2
    fehler=1
  fi
done < <(grep -rnE '^[[:space:]]*#include "[a-z_]+/' src)

if [ $fehler -ne 0 ]; then
  echo "FEHLER: Includes gegen die Schichtung gefunden." >&2
  exit 1
fi

# The core folders that decide without dialogs: they return the reason or the question, and the
# till or a window shows it. A message or question call there is refused.
ohne_dialog=(settings output books articles register zentrale pruefung)
for ordner in "${ohne_dialog[@]}"; do
  [ -d "src/$ordner" ] || continue
  while IFS= read -r treffer; do
    echo "${treffer%%:*}:$(echo "$treffer" | cut -d: -f2): Dialog im Kern ($ordner zeigt keine Meldung und stellt keine Frage)" >&2
    fehler=1
  done < <(grep -rnE '(^|[^A-Za-z0-9_])(meldung|frage|fehler_melden)\(' "src/$ordner" | grep -vE '^[^:]+:[0-9]+:[[:space:]]*//' || true)
done
if [ $fehler -ne 0 ]; then
  echo "FEHLER: Meldungen oder Fragen in einem Kernordner ohne Dialoge." >&2
  exit 1
fi

# State with one owner: the day totals are changed only in books, the receipt counter of the
# till record only in output; the others hand them over (tagessummen_uebernehmen,
# bon_nr_uebernehmen, ...).
eigner() {
  local feld=$1 ordner=$2 muster=$3
  while IFS= read -r treffer; do
    echo "${treffer%%:*}:$(echo "$treffer" | cut -d: -f2): $feld wird nur in src/$ordner geändert" >&2
    fehler=1
  done < <(grep -rnE "$muster" src --include=*.cpp --include=*.h | grep -v "^src/$ordner/" |
    grep -vE '^[^:]+:[0-9]+:[[:space:]]*//' || true)
}
eigner "Die Tagessummen" books '\.tagessummen(\.[a-z_]+(\[[^]]*\])?)?[[:space:]]*([-+*/]?=[^=]|\+\+|--)'
eigner "Die Bon-Nummer" output '(^|[^A-Za-z0-9_])(k|kasse_|kasse|nachher|neu)(\.|->)bon_nr[[:space:]]*([-+]?=[^=]|\+\+|--)'
if [ $fehler -ne 0 ]; then
  echo "FEHLER: Zustand ausserhalb seines Eigners geändert." >&2
  exit 1
fi
echo "Schichten: alle Includes zeigen nach unten; ${ohne_dialog[*]} ohne Dialoge; Tagessummen und Bon-Nummer bei ihrem Eigner."
