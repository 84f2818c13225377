#!/usr/bin/env bash
# The layer check passes on the project and fails on an upward include, naming its line.
set -euo pipefail
quelle=$1
"$quelle/scripts/schichten.sh" "$quelle" >/dev/null

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
mkdir -p "$tmp/src/base" "$tmp/src/register" "$tmp/src/books"
printf '#include "base/zahltext.h"\n' >"$tmp/src/register/a.cpp"
printf '#pragma once\n#include "register/kasse.h"\n' >"$tmp/src/base/b.h"
printf '#include "articles/artikeldatei.h"\n' >"$tmp/src/books/c.cpp"
if ausgabe=$("$quelle/scripts/schichten.sh" "$tmp" 2>&1); then
  echo "upward includes were not found" >&2
  exit 1
fi
grep -q 'src/base/b.h:2:' <<<"$ausgabe" || { echo "line of the upward include not named: $ausgabe" >&2; exit 1; }
grep -q 'src/books/c.cpp:1:' <<<"$ausgabe" || { echo "sideways include not named: $ausgabe" >&2; exit 1; }
if grep -q 'register/a.cpp' <<<"$ausgabe"; then echo "downward include refused: $ausgabe" >&2; exit 1; fi

# A message or a question in a folder that decides without dialogs; an abfrage() is none.
rm "$tmp/src/base/b.h" "$tmp/src/books/c.cpp"
mkdir -p "$tmp/src/zentrale"
printf 'void f(K& k) {\n  // meldung(k, "im Kommentar");\n  meldung(k, "x", "y", Symbol::kritisch);\n}\n' >"$tmp/src/books/d.cpp"
printf 'void g(D& db) { db.abfrage("SELECT 1"); }\n' >"$tmp/src/zentrale/e.cpp"
if ausgabe=$("$quelle/scripts/schichten.sh" "$tmp" 2>&1); then
  echo "a message call in books was not found" >&2
  exit 1
fi
grep -q 'src/books/d.cpp:3:' <<<"$ausgabe" || { echo "line of the message call not named: $ausgabe" >&2; exit 1; }
if grep -qE 'd.cpp:2:|e.cpp' <<<"$ausgabe"; then echo "a comment or abfrage() refused: $ausgabe" >&2; exit 1; fi
# The register asks no question itself; the day totals and the counter change only at their owner.
rm "$tmp/src/books/d.cpp" "$tmp/src/zentrale/e.cpp" "$tmp/src/register/a.cpp"
mkdir -p "$tmp/src/output"
printf 'void f(Kasse& k) {\n  frage(k, "x", "y", Knoepfe::ok);\n}\n' >"$tmp/src/register/f.cpp"
printf 'void g(Kasse& k, Ereignis& e) {\n  e.bon_nr = 4;\n  k.tagessummen.unbar += 5;\n  k.bon_nr = 3;\n  if (k.bon_nr == 3) return;\n}\n' \
  >"$tmp/src/register/g.cpp"
printf 'void h(Kassendaten& k) { k.tagessummen = {}; }\n' >"$tmp/src/books/h.cpp"
printf 'void i(Kassendaten& k) { k.bon_nr = 1; }\n' >"$tmp/src/output/i.cpp"
if ausgabe=$("$quelle/scripts/schichten.sh" "$tmp" 2>&1); then
  echo "a question in register was not found" >&2
  exit 1
fi
grep -q 'src/register/f.cpp:2:' <<<"$ausgabe" || { echo "question in register not named: $ausgabe" >&2; exit 1; }
rm "$tmp/src/register/f.cpp"
if ausgabe=$("$quelle/scripts/schichten.sh" "$tmp" 2>&1); then
  echo "state changed outside its owner was not found" >&2
  exit 1
fi
grep -q 'src/register/g.cpp:3:' <<<"$ausgabe" || { echo "day totals changed in register not named: $ausgabe" >&2; exit 1; }
grep -q 'src/register/g.cpp:4:' <<<"$ausgabe" || { echo "counter changed in register not named: $ausgabe" >&2; exit 1; }
if grep -qE 'g.cpp:[25]:|h.cpp|i.cpp' <<<"$ausgabe"; then echo "a record's own field, a comparison or the owner refused: $ausgabe" >&2; exit 1; fi
echo "4 passed, 0 failed"
