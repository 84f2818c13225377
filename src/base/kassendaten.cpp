/*
 * Helpers on the Kassendaten record that reach the environment only when it is wired. Each first
 * checks `umg` and the service, and otherwise falls back to a comma, drops the message, skips the
 * pause or reports success.
 */
#include "base/kassendaten.h"

#include "base/layout.h"
#include "base/zahltext.h"

namespace quovana {

std::string dezimal(const Kassendaten& k) { return k.umg && k.umg->ort ? k.umg->ort->dezimalzeichen() : ","; }

void gruppen_uebernehmen(Kassendaten& k) {
  // Only the four group keys F5 … F8 are copied; the three EAN groups are left as they are.
  for (int i = 0; i < 4; ++i) {
    k.f[i] = textricht(25, k.einst.gruppen_name[i]);
    k.gruppen_caption[i] = trim(k.einst.gruppen_name[i]);
    k.fsatz[i] = k.einst.gruppen_satz[i];
  }
}

void melden(Kassendaten& k, const std::string& text_utf8, const std::string& titel_utf8, Symbol s) {
  if (k.umg && k.umg->dialoge) k.meldungen.push_back({w1252(text_utf8), w1252(titel_utf8), s});
}

void melden(Kassendaten& k, const Ergebnis<>& ergebnis) {
  if (ergebnis || ergebnis.grund().empty() || !k.umg || !k.umg->dialoge) return;
  k.meldungen.push_back(ergebnis.fehlermeldung());
}

void Wait(Kassendaten& k, int ms) {
  if (k.umg && k.umg->dialoge) k.umg->dialoge->warte(ms);
}

bool display_erreichbar(const Kassendaten& k) {
  const auto& d = k.einst.drucker;
  // Without a port of its own, the display can be reached only through the direct printer.
  return d.display && (d.display_eigener_port || d.modus == Druckermodus::direkt);
}

Ergebnis<> display_senden(Kassendaten& k, const std::string& text) {
  if (k.umg && k.umg->display) return k.umg->display->display_ausgabe(text);
  return Ergebnis<>::gut();
}

}  // namespace quovana
