/*
 * Sends a marked text or a closing report to one of three outputs, chosen by the configured
 * printer mode: the operating-system printer line by line, the receipt path of `BonDruck`, or raw
 * bytes on the receipt printer's port. Both operating-system paths take their settings from one
 * `DruckZeile` built by `grundzeile` and change only its text for each line. In fixed mode the
 * printer is switched before printing and switched back only after the job has ended.
 */
#include "output/auswahl_druck.h"

#include "base/layout.h"
#include "base/zahltext.h"
#include "output/escpos.h"

namespace quovana {

const char* const auswahl_schlusszeile = "--- Kopie aus dem Bonarchiv ---";

namespace {

// Shared line settings from the printer options. Offset and size take the number each setting
// begins with, and an empty font name falls back to Courier New.
DruckZeile grundzeile(const Kassendaten& k) {
  const DruckerOptionen& d = k.einst.drucker;
  DruckZeile z;
  z.links_mm = fuehrende_zahl(d.verschiebung);
  z.schriftart = d.schriftart.empty() ? "Courier New" : d.schriftart;
  z.groesse = fuehrende_zahl(d.schriftgroesse);
  return z;
}

}  // namespace

Ergebnis<> auswahl_drucken(Kassendaten& k, BonDruck& druck, SystemDrucker& system, Anschluss& port, const std::string& text,
                     AuswahlQuelle quelle) {
  if (k.einst.drucker.modus != Druckermodus::direkt) {
    bool fest = k.einst.drucker.modus == Druckermodus::fest;
    if (fest) druck.drucker_umschalten();
    DruckZeile z = grundzeile(k);
    const int letzte = maxzeile(text);
    for (int i = 0; i <= letzte; ++i) {
      z.text = GetLine(text, i);
      system.zeile_drucken(z);
    }
    Ergebnis<> ergebnis = druckfehler(system.auftrag_beenden());
    if (fest) druck.drucker_zurueck();
    return ergebnis;
  }
  // For the viewer, the receipt fields are saved and overwritten with the text for `bon_drucken`.
  // They are then restored whatever the print result.
  if (quelle == AuswahlQuelle::ansicht) {
    // Printed as a receipt; the last receipt stays what it was, so F12 still reprints it.
    std::string druckbon = k.druckbon, text6 = k.text6;
    k.druckbon = k.text6 = text;
    Ergebnis<> ergebnis = druck.bon_drucken(text);
    k.druckbon = druckbon;
    k.text6 = text6;
    return ergebnis;
  }
  bool gut = port.oeffnen(k.com).ok();
  if (gut) {
    const std::string& e = escpos::zeilenende;
    // Each part is sent with a line end. The write comes before `&& gut`, so every part is still
    // tried after one fails, and the port is closed either way.
    for (const std::string& teil :
         {std::string("\x1B\x4D\x00", 3), text, e, std::string(auswahl_schlusszeile) + "     ",
          std::string("\x1B\x64\x05", 3), escpos::schneiden})
      gut = port.schreiben(teil + e).ok() && gut;
    port.schliessen();
  }
  if (gut) return Ergebnis<>::gut();
  return Ergebnis<>::fehler(meldung_utf8(
      "Der markierte Text konnte nicht gedruckt werden: der Bondrucker an " + utf8(k.com) + " ist nicht erreichbar.",
      "Druckerfehler", Symbol::kritisch));
}

Ergebnis<> bericht_drucken_normal(Kassendaten& k, BonDruck& druck, SystemDrucker& system, const std::string& text) {
  bool fest = k.einst.drucker.modus == Druckermodus::fest;
  if (fest) druck.drucker_umschalten();
  Ergebnis<> ergebnis = druck.lade_normal();
  DruckZeile z = grundzeile(k);
  const int letzte = maxzeile(text);
  for (int i = 0; i <= letzte; ++i) {
    z.text = GetLine(text, i);
    system.zeile_drucken(z);
  }
  // Four line ends at size 6 serve as the feed. `erster_fehler` folds the cut and job results into
  // the result of loading.
  z.groesse = 6;
  z.text = crlf;
  for (int i = 0; i < 4; ++i) system.zeile_drucken(z);
  erster_fehler(ergebnis, druck.abschneiden_normal());
  erster_fehler(ergebnis, druckfehler(system.auftrag_beenden()));
  if (fest) druck.drucker_zurueck();
  return ergebnis;
}

}  // namespace quovana
