#include "output/bon_druck.h"

#include <cmath>

#include "base/layout.h"
#include "base/zahltext.h"
#include "output/escpos.h"

namespace quovana {

BonDruck::BonDruck(Kassendaten& kasse, Anschluss& anschluss, SystemDrucker& system)
    : k_(kasse), port_(anschluss), system_(system) {}

Ergebnis<> druckfehler(const Ergebnis<>& ergebnis) {
  if (ergebnis.ok()) return Ergebnis<>::gut();
  std::string grund =
      ergebnis.grund().empty() ? w1252("Der Druckauftrag konnte nicht gedruckt werden.") : ergebnis.grund();
  return Ergebnis<>::fehler(Meldung{grund, w1252("Druckerfehler"), Symbol::kritisch});
}

void erster_fehler(Ergebnis<>& bisher, Ergebnis<> schritt) {
  if (bisher.ok() && !schritt.ok()) bisher = std::move(schritt);
}

bool BonDruck::zeile(const std::string& bytes) { return port_.schreiben(bytes + escpos::zeilenende).ok(); }

namespace {

Ergebnis<> port_fehler(const char* text_utf8, const char* titel_utf8, const std::string& grund) {
  std::string text = w1252(text_utf8);
  // A port map entry that was refused on purpose says why, so the cashier can tell a wrong
  // map from a printer that is switched off.
  if (!grund.empty()) text += "\r\n\r\n" + grund;
  return Ergebnis<>::fehler(Meldung{text, w1252(titel_utf8), Symbol::kritisch});
}


}  // namespace

Ergebnis<> BonDruck::lade_auf() {
  if (!k_.einst.drucker.lade || k_.einst.drucker.modus != Druckermodus::direkt) return Ergebnis<>::gut();
  Ergebnis<> offen = port_.oeffnen(k_.com);
  bool gut = offen.ok();
  if (gut) {
    gut = zeile(escpos::lade);
    port_.schliessen();
  }
  if (gut) return Ergebnis<>::gut();
  return port_fehler(
      "Ihre Druckereinstllungen sind nicht richtig ! Fehlerhafte Einstellungen können zum "
      "Programmende führen",
      "Druckeinstellungen", offen.grund());
}

Ergebnis<> BonDruck::lade_normal() {
  if (!k_.einst.drucker.lade) return Ergebnis<>::gut();
  // The drawer characters of the driver's control font stand for the drawer pulse; it goes
  // to the current printer's queue as the command bytes themselves.
  return druckfehler(system_.roh_drucken(escpos::lade + escpos::zeilenende));
}

Ergebnis<> BonDruck::abschneiden_normal() {
  if (!k_.einst.drucker.abschneiden) return Ergebnis<>::gut();
  // The cut is the last thing of a job being printed: the text job ends, then the cut
  // command follows on the same queue.
  Ergebnis<> ergebnis = druckfehler(system_.auftrag_beenden());
  erster_fehler(ergebnis, druckfehler(system_.roh_drucken(escpos::schneiden + escpos::zeilenende)));
  return ergebnis;
}

bool BonDruck::drucker_waehlen(const std::string& name) {
  for (const std::string& d : system_.drucker()) {
    if (d == name) {
      system_.setze_aktuellen(d);
      return true;
    }
  }
  return false;
}

void BonDruck::drucker_umschalten() {
  gemerkt_ = system_.aktueller();
  drucker_waehlen(k_.einst.drucker.fester_drucker);
}

void BonDruck::drucker_zurueck() { drucker_waehlen(gemerkt_); }

Ergebnis<> BonDruck::bon_drucken(const std::string& text) {
  if (k_.druckbon.empty()) return Ergebnis<>::gut();
  if (k_.einst.drucker.modus == Druckermodus::direkt) return direkt_drucken(text);
  return system_drucken(text);
}

Ergebnis<> BonDruck::system_drucken(const std::string& text) {
  const DruckerOptionen& d = k_.einst.drucker;
  bool fest = d.modus == Druckermodus::fest;
  if (fest) drucker_umschalten();
  DruckZeile z;
  z.links_mm = fuehrende_zahl(d.verschiebung);
  z.schriftart = d.schriftart.empty() ? "Courier New" : d.schriftart;
  z.groesse = fuehrende_zahl(d.schriftgroesse);
  int letzte = maxzeile(text);
  for (int i = 0; i <= letzte; ++i) {
    z.fett = z.kursiv = i == 0 && !k_.firma[0].empty();
    z.text = GetLine(text, i);
    system_.zeile_drucken(z);
  }
  z.fett = z.kursiv = false;
  double vorschub = std::trunc(fuehrende_zahl(d.vorschub));
  for (int i = 0; i < vorschub; ++i) {
    z.text = escpos::zeilenende;
    system_.zeile_drucken(z);
  }
  Ergebnis<> ergebnis = abschneiden_normal();
  erster_fehler(ergebnis, druckfehler(system_.auftrag_beenden()));
  if (fest) drucker_zurueck();
  return ergebnis;
}

Ergebnis<> BonDruck::direkt_drucken(const std::string& text) {
  const DruckerOptionen& d = k_.einst.drucker;
  Ergebnis<> offen = port_.oeffnen(k_.com);
  bool probe = offen.ok();
  if (probe) {
    probe = zeile(escpos::drucker_waehlen);
    port_.schliessen();
  }
  if (!probe)
    return port_fehler(
        "Gehen Sie in die Einstellungen / Drucker und speichern Sie Ihre Drucker-Einstellungen "
        "erneut.",
        "Druckerfehler/Kassenlade", offen.grund());
  // From here on a failing write is skipped and the next one tried, so a printer that stalls
  // for a moment still gets the cut and the display selection at the end; the probe above
  // is what tells the cashier about a printer that is not there.
  if (!port_.oeffnen(k_.com)) return Ergebnis<>::fehler();
  zeile(escpos::drucker_waehlen);
  if (d.logo1) zeile(escpos::logo1);
  int letzte = maxzeile(text);
  for (int i = 0; i <= letzte; ++i) zeile(escpos::zeichen_umsetzen(GetLine(text, i)));
  if (d.logo2) {
    zeile(escpos::logo2);
    zeile(escpos::zeilenende);
  }
  if (!d.vorschub.empty()) {
    double n = std::trunc(fuehrende_zahl(d.vorschub));
    for (int i = 0; i < n; ++i) zeile(escpos::zeilenende);
  }
  zeile(escpos::drucker_waehlen);
  zeile(escpos::zeilenende);
  zeile(escpos::zeilenende);
  zeile(escpos::schneiden);
  zeile(escpos::display_waehlen);
  port_.schliessen();
  return Ergebnis<>::gut();
}

}  // namespace quovana
