// A journal month file as the journal viewer reads it: loaded whole and in steps (both give
// the same rows), sorted by every column twice, and the day chart made from it.
#include <cmath>

#include "books/journal_tabelle.h"
#include "fuzz_ordner.h"

using namespace quovana;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* daten, size_t groesse) {
  const std::string inhalt(reinterpret_cast<const char*>(daten), groesse);
  JournalTabelle ganz, schritte;
  ganz.laden_aus_text(inhalt);
  for (size_t ab = 0; ab < inhalt.size();) {
    size_t weiter = schritte.zeilen_anhaengen(inhalt, ab, 3);
    if (weiter <= ab) fuzz::verletzt("schrittweises Laden kommt nicht voran");
    ab = weiter;
  }
  if (ganz.anzahl() != schritte.anzahl()) fuzz::verletzt("ganz und schrittweise verschieden");
  const size_t zeilen = ganz.anzahl();
  // Three amounts a line, each below 10^12 cents.
  const Cent grenze = static_cast<Cent>(zeilen + 1) * 3 * 1000000000000;
  for (const DatumsFolge folge : {DatumsFolge{0, 1, 2}, DatumsFolge{1, 0, 2}}) {
    for (int spalte = 0; spalte <= 10; ++spalte) {
      ganz.sortieren(spalte, ",", folge);
      ganz.sortieren(spalte, ".", folge);
    }
    for (const auto& [tag, umsatz] : umsatz_pro_tag(ganz.zeilen(), ",", folge))
      if (umsatz.bar < -grenze || umsatz.bar > grenze || umsatz.unbar < -grenze || umsatz.unbar > grenze)
        fuzz::verletzt("Tagesumsatz ausserhalb dessen, was die Zeilen tragen");
  }
  if (ganz.anzahl() != zeilen) fuzz::verletzt("Sortieren verliert Zeilen");
  return 0;
}
