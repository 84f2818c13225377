#include "output/kunden_display.h"

#include "base/layout.h"
#include "base/zahltext.h"
#include "output/escpos.h"

namespace quovana {

std::string display_zeichen(const std::string& text) {
  std::string t = text.substr(0, 40);
  t.resize(40, ' ');
  // Only the lower row knows the display's own "ü"; the upper row gets the byte unchanged.
  for (size_t i = 20; i < 40; ++i)
    if (t[i] == '\xFC') t[i] = '\x81';
  return t;
}

std::string display_versionstext() { return textricht(20, "Quovana") + textricht(20, "Version 20.6.9"); }

DisplayAusgabe::DisplayAusgabe(Kassendaten& kasse, Anschluss& anschluss) : k_(kasse), port_(anschluss) {}

bool DisplayAusgabe::zeile(const std::string& bytes) { return port_.schreiben(bytes + escpos::zeilenende).ok(); }

namespace {

// The port message; `grund` says why a port was refused on purpose.
Ergebnis<> fehler(const std::string& grund) {
  std::string text = w1252(
      "Ihre Druckereinstellungen sind nicht korrekt.Der angegebene Port kann nicht geöffnet "
      "werden.Beenden Sie sofort das Programm und löschen Sie die Datei Quovana.dat .!");
  if (!grund.empty()) text += "\r\n\r\n" + grund;
  return Ergebnis<>::fehler(Meldung{text, w1252("Falsche Druckereinstellungen"), Symbol::kritisch});
}

// The port names the settings offer. Anything else in `com` ("Windows" for operating-system
// printing, or nothing) means no port leads to a display.
bool ist_portname(const std::string& name) {
  for (int i = 1; i <= 8; ++i)
    if (name == "Com" + std::to_string(i)) return true;
  return name == "LPT1" || name == "LPT2";
}

}  // namespace

Ergebnis<> DisplayAusgabe::display_ausgabe(const std::string& text) {
  const DruckerOptionen& d = k_.einst.drucker;
  // The printer's port `com` is never changed: the own port is only used for this call.
  bool eigener = d.display_eigener_port && d.display_port >= 0 && d.display_port <= 7;
  std::string port = eigener ? "Com" + std::to_string(d.display_port + 1) : k_.com;
  // No port set: there is no display to reach, so nothing is sent and nothing is reported.
  if (!ist_portname(port)) return Ergebnis<>::gut();

  if (Ergebnis<> offen = port_.oeffnen(port); !offen) return fehler(offen.grund());
  bool gut = zeile(escpos::display_waehlen) && zeile(escpos::display_1b57);
  port_.schliessen();
  if (!gut) return fehler({});

  std::string t = display_zeichen(text);
  if (Ergebnis<> offen = port_.oeffnen(port); !offen) return fehler(offen.grund());
  gut = zeile(escpos::display_waehlen) && zeile(escpos::display_1b28) && zeile(escpos::display_1b13) &&
        zeile(text.find('\xFF') != std::string::npos ? escpos::display_blinken : escpos::display_init) && zeile(t) &&
        zeile(t) && (eigener || zeile(escpos::display_heim));
  port_.schliessen();
  if (!gut) return fehler({});
  return Ergebnis<>::gut();
}

void DisplayTakt::einstellungen_gelesen() {
  if (k_.einst.drucker.display) erster_ = true;
}

Ergebnis<> DisplayTakt::erster_abgelaufen() {
  if (!erster_ || !k_.einst.drucker.display) return Ergebnis<>::gut();
  Ergebnis<> gesendet = ohne_summe_() ? display_senden(k_, display_versionstext()) : Ergebnis<>::gut();
  zweiter_ = true;
  erster_ = false;
  return gesendet;
}

Ergebnis<> DisplayTakt::zweiter_abgelaufen() {
  if (!zweiter_ || !ohne_summe_()) return Ergebnis<>::gut();
  return display_senden(k_, textricht(40, k_.firma[0]));
}

}  // namespace quovana
