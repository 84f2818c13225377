#pragma once
// Money events of the posting log as a till day produces them, for the log's tests, fuzz
// target and benchmark.
#include <string>

#include "books/protokollsatz.h"

namespace quovana::test {

inline Zeitpunkt zeit(int monat, int tag, int stunde = 9, int jahr = 2026) { return {jahr, monat, tag, stunde, 30, 5}; }

// A cash sale of three lines (one voided, one discounted) as receipt `nr`.
inline Ereignis barverkauf(std::int64_t nr, Zeitpunkt z = zeit(12, 11)) {
  Ereignis e;
  e.art = Ereignisart::verkauf;
  e.zeit = z;
  e.bon_nr = nr;
  e.posten = {{"Roggenbrot", 1, 2, 2000, 150, 0, 300, false},
              {"Kaffee 500 g", 2, 1, 1000, 599, 60, 539, false},
              {"Zeitung", 3, 2, 1000, 120, 0, 120, true}};
  e.mwst = {{700, 300, 280, 20}, {1900, 539, 453, 86}};
  e.zahlung = {1000, 161, 0};
  e.betrag = 839;
  e.text = "  Baeckerei Beispiel\r\n Roggenbrot           3,00 B\r\n SUMME EUR 8,39\r\n";
  e.journal = "11.12.2026;09:30:05;" + std::to_string(nr) + ";Umsatz;5,39;3,00;0,00\r\n";
  e.dateien = {{"bons/bon.txt", 6},
               {"bons12-2026/bon12-11-2026.txt", 1234},
               {"Journal/12- 2026.cvs", std::nullopt},
               {"daten/abschluss", 80}};
  return e;
}

}  // namespace quovana::test
