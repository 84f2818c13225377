#include "ui/meldungen.h"

#include "settings/einstellungsdatei.h"

namespace quovana {

void zeigen(Kassendaten& k, const Meldung& meldung) {
  if (k.umg && k.umg->dialoge) k.umg->dialoge->meldung(meldung.text, meldung.titel, meldung.symbol);
}

void zeigen(Kassendaten& k, const std::vector<Meldung>& meldungen) {
  for (const Meldung& m : meldungen) zeigen(k, m);
}

bool fragen(Kassendaten& k, const Meldung& frage, Knoepfe knoepfe) {
  return k.umg && k.umg->dialoge && k.umg->dialoge->frage(frage.text, frage.titel, knoepfe, frage.symbol);
}

bool einstellungsdatei_speichern(Kassendaten& k) {
  bool ersetzen = false;
  if (auto frage = speichern_frage(k)) {
    if (!fragen(k, *frage, Knoepfe::ja_nein_vorgabe_nein)) return false;
    ersetzen = true;
  }
  Ergebnis<> gespeichert = speichern(k, ersetzen);
  fehler_melden(k, gespeichert);
  return gespeichert.ok();
}

}  // namespace quovana
