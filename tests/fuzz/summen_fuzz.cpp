// The day totals daten/abschluss: read, a receipt posted on top, ten lines written again and
// read back.
#include "books/tagessummen.h"
#include "fuzz_ordner.h"

using namespace quovana;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* daten, size_t groesse) {
  auto& o = fuzz::Ordner::ordner();
  Kasse k;
  o.neu(k);
  o.ablegen("daten/abschluss", daten, groesse);
  les_abschlussdatei(k);
  k.gruppenumsatz[0] = 150;
  summen_fortschreiben(k);
  std::string t = abschluss_inhalt(k.tag);
  size_t zeilen = 0;
  for (size_t p = 0; (p = t.find("\r\n", p)) != std::string::npos; p += 2) ++zeilen;
  if (zeilen < 10) fuzz::verletzt("weniger als zehn Zeilen");
  // What was written reads back as the same totals, the group total their sum.
  if (!(tagessummen_aus(t) == k.tag)) fuzz::verletzt("anders zurückgelesen");
  Cent summe = 0;
  for (Cent g : k.tag.gruppe) summe += g;
  if (summe != k.tag.gesamt) fuzz::verletzt("Gesamtumsatz ungleich Summe der Gruppen");
  return 0;
}
