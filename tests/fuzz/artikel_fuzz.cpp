// The list container of the article file and the press title directory: a container read
// whole is written back byte for byte; any other is never taken for whole.
#include "articles/artikeldatei.h"
#include "fuzz_ordner.h"

using namespace quovana;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* daten, size_t groesse) {
  std::string_view d(reinterpret_cast<const char*>(daten), groesse);
  auto liste = liste_dekodieren(d);
  if (liste_ansichten(d).size() != liste.size()) fuzz::verletzt("Ansichten und Liste verschieden lang");
  if (container_ganz(d) && liste_kodieren(liste) != d) fuzz::verletzt("ganzer Container nicht byte-gleich");
  auto& o = fuzz::Ordner::ordner();
  o.ablegen("Artikel.dat", daten, groesse);
  auto ganz = liste_ganz_lesen(artikel_datei(o.pfad));
  if (ganz.has_value() != container_ganz(d)) fuzz::verletzt("Datei und Bytes verschieden beurteilt");
  for (const auto& zeile : liste) {
    ArtikelFelder f = felder_aus_zeile(zeile);
    if (f.bezeichnung.size() > breite_bezeichnung || f.ean.size() > breite_ean) fuzz::verletzt("Feld zu breit");
  }
  return 0;
}
