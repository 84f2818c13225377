// The extra income file Einn.zus as the closing reads it: the list text and its sum, the next
// free entry, and one entry stored on top of whatever the file held.
#include <cmath>

#include "books/zusatz.h"
#include "fuzz_ordner.h"

using namespace quovana;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* daten, size_t groesse) {
  auto& o = fuzz::Ordner::ordner();
  Kasse k;
  o.neu(k);
  o.ablegen(zusatz_datei(k, ZusatzArt::einnahmen).lexically_relative(o.pfad), daten, groesse);
  ZusatzListe liste = zusatz_einlesen(k, ZusatzArt::einnahmen);
  if (liste.summe < -100 * Cent{1000000000000} || liste.summe > 100 * Cent{1000000000000})
    fuzz::verletzt("Summe ausserhalb dessen, was die Liste fassen kann");
  std::optional<int> nr = freie_nummer(k, ZusatzArt::einnahmen);
  if (nr && (*nr < 1 || *nr > 100)) fuzz::verletzt("Eintragsnummer ausserhalb 1..100");
  // A file the list cannot read whole takes no entry; any other takes it, and the list shows it.
  const bool gespeichert = nr && zusatz_speichern(k, ZusatzArt::einnahmen, *nr, "1,25", "Wechselgeld");
  if (nr && liste.fehler.empty() && !gespeichert) fuzz::verletzt("nicht gespeichert");
  if (!liste.fehler.empty() && gespeichert) fuzz::verletzt("in eine unlesbare Datei gespeichert");
  if (gespeichert) {
    ZusatzListe danach = zusatz_einlesen(k, ZusatzArt::einnahmen);
    if (!danach.fehler.empty()) fuzz::verletzt("nach dem Speichern unlesbar");
    if (danach.text.find("Wechselgeld\r\n1,25\r\n") == std::string::npos) fuzz::verletzt("Eintrag fehlt in der Liste");
  }
  return 0;
}
