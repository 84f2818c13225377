/*
 * Passes what the core has to say or ask to the dialogs object of `k.umg`, running source texts
 * through `w1252` first. Every path ends in `zeigen` or `fragen`, which do nothing, or answer
 * false, while no environment or dialogs are set. `einstellungsdatei_speichern` combines them: it
 * asks before replacing, then saves and reports a failure.
 */
#include "ui/meldungen.h"

#include "base/zahltext.h"
#include "register/kasse.h"
#include "settings/einstellungsdatei.h"

namespace quovana {

void meldung(Kassendaten& k, const std::string& text_utf8, const std::string& titel_utf8, Symbol s) {
  zeigen(k, Meldung{w1252(text_utf8), w1252(titel_utf8), s});
}

bool frage(Kassendaten& k, const std::string& text_utf8, const std::string& titel_utf8, Knoepfe knoepfe) {
  return fragen(k, Meldung{w1252(text_utf8), w1252(titel_utf8), Symbol::keins}, knoepfe);
}

void fehler_melden(Kassendaten& k, const Ergebnis<>& ergebnis) {
  if (!ergebnis && !ergebnis.grund().empty()) zeigen(k, ergebnis.fehlermeldung());
}

void meldungen_zeigen(Kassendaten& k) {
  std::vector<Meldung> meldungen;
  // The queue is swapped out before anything is shown, so `k.meldungen` is empty afterwards. A
  // message queued while a dialog is open lands in the fresh list and is not shown twice.
  meldungen.swap(k.meldungen);
  zeigen(k, meldungen);
}

void abarbeiten(Kasse& k) {
  rueckmeldungen_abgeben(
      k, [&k](const Meldung& m) { zeigen(k, m); },
      [&k](const Rueckfrage& f) { return fragen(k, f.frage, f.knoepfe); });
}

void zeigen(Kassendaten& k, const Meldung& meldung) {
  if (k.umg && k.umg->dialoge) k.umg->dialoge->meldung(meldung.text, meldung.titel, meldung.symbol);
}

void zeigen(Kassendaten& k, const std::vector<Meldung>& meldungen) {
  for (const Meldung& m : meldungen) zeigen(k, m);
}

bool fragen(Kassendaten& k, const Meldung& frage, Knoepfe knoepfe) {
  // The short-circuit makes a missing environment or dialogs object count as a "no".
  return k.umg && k.umg->dialoge && k.umg->dialoge->frage(frage.text, frage.titel, knoepfe, frage.symbol);
}

bool einstellungsdatei_speichern(Kassendaten& k) {
  bool ersetzen = false;
  // A question comes only when a replacement needs consent. Declining returns false without
  // saving, and `ersetzen` becomes true only after a "yes".
  if (auto frage = speichern_frage(k)) {
    if (!fragen(k, *frage, Knoepfe::ja_nein_vorgabe_nein)) return false;
    ersetzen = true;
  }
  Ergebnis<> gespeichert = speichern(k, ersetzen);
  // Shows nothing on success.
  fehler_melden(k, gespeichert);
  return gespeichert.ok();
}

}  // namespace quovana
