// The day totals daten/abschluss: read, a receipt posted on top, ten lines written again and
// read back.
#include "books/tagessummen.h"
#include "fuzz_ordner.h"

using namespace quovana;

constexpr Cent grenze = 1000000000000000;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* daten, size_t groesse) {
  auto& o = fuzz::Ordner::ordner();
  Kasse k;
  o.neu(k);
  o.ablegen("daten/abschluss", daten, groesse);
  les_abschlussdatei(k);
  k.gruppenumsatz[0] = 150;
  summen_fortschreiben(k);
  std::string t = abschluss_inhalt(k.tagessummen);
  size_t zeilen = 0;
  for (size_t p = 0; (p = t.find("\r\n", p)) != std::string::npos; p += 2) ++zeilen;
  if (zeilen < 10) fuzz::verletzt("weniger als zehn Zeilen");
  // What was written reads back as the same totals while every value lies within what a day
  // total can be (10^15 cents; beyond, a damaged file's value counts as 0); the group total is
  // their sum.
  bool im_rahmen = k.tagessummen.unbar >= -grenze && k.tagessummen.unbar <= grenze &&
                   k.tagessummen.kunden >= -grenze && k.tagessummen.kunden <= grenze;
  for (Cent g : k.tagessummen.gruppe) im_rahmen = im_rahmen && g >= -grenze && g <= grenze;
  if (im_rahmen && !(tagessummen_aus(t) == k.tagessummen)) fuzz::verletzt("anders zurückgelesen");
  Cent summe = 0;
  for (Cent g : k.tagessummen.gruppe) summe += g;
  if (summe != k.tagessummen.gesamt) fuzz::verletzt("Gesamtumsatz ungleich Summe der Gruppen");
  return 0;
}
