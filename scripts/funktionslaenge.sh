#!/usr/bin/env bash
# Lists the functions in src/ that are longer than a limit (80 lines unless given), counted
# from the first line of the signature to the closing brace, longest first. Exit code 1 when
# there is one. A function is a brace block opened at file level (namespaces do not count
# as a level); tables, classes and enums are not functions.
#   funktionslaenge.sh [GRENZE] [ORDNER ...]   (default: 80 and src of the project)
set -euo pipefail
cd "$(dirname "$0")/.."
grenze=${1:-80}
shift || true
[ $# -gt 0 ] || set -- src
find "$@" -name '*.cpp' | sort | xargs awk -v grenze="$grenze" '
  FNR == 1 { tiefe = 0; kopf = 0; funktion = 0 }
  {
    zeile = $0
    # Strings, characters and comments hold no braces of the code.
    gsub(/\\./, "", zeile)
    gsub(/"[^"]*"/, "", zeile)
    gsub(/\047[^\047]*\047/, "", zeile)
    sub(/\/\/.*/, "", zeile)
    if (tiefe == 0 && zeile ~ /^[A-Za-z_~]/ && zeile !~ /^(namespace|using|struct|class|enum|union|template|extern|typedef|static_assert)/ && zeile !~ /;[[:space:]]*$/)
      kopf = FNR
    if (zeile ~ /^namespace[^;]*\{/ || zeile ~ /^}[[:space:]]*\/\/ namespace/ || $0 ~ /^}[[:space:]]*\/\/ namespace/) next
    offen = gsub(/\{/, "{", zeile)
    zu = gsub(/\}/, "}", zeile)
    if (tiefe == 0 && offen > zu) {
      funktion = (kopf > 0 && zeile !~ /=[[:space:]]*\{/) ? kopf : 0
    }
    tiefe += offen - zu
    if (tiefe == 0 && (offen > 0 || zu > 0)) {
      if (funktion > 0 && FNR - funktion + 1 > grenze)
        printf "%d %s:%d %s\n", FNR - funktion + 1, FILENAME, funktion, kopfzeile[funktion]
      funktion = 0
      kopf = 0
    }
    if (tiefe == 0 && zeile ~ /;[[:space:]]*$/) kopf = 0
    kopfzeile[FNR] = $0
  }
' | sort -rn | awk '{ n = $1; $1 = ""; printf "%4d Zeilen:%s\n", n, $0; gefunden = 1 } END { exit gefunden }'
