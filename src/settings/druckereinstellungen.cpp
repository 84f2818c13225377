#include "settings/druckereinstellungen.h"

#include <cmath>

#include "base/dateien.h"
#include "base/satzleser.h"
#include "base/zahltext.h"

namespace quovana {

const std::array<const char*, 10> nutzbare_schriften = {
    "Courier New Fett", "Courier New",           "Courier",       "Monaco",          "saxMono",
    "DejaVu Sans Mono", "DejaVu Sans Mono Bold", "TeXGyreCursor", "LM Mono Caps 10", "Larabiefont"};

const std::array<const char*, 10> port_namen = {"Com1", "Com2", "Com3", "Com4", "Com5",
                                                "Com6", "Com7", "Com8", "LPT1", "LPT2"};

namespace {

std::filesystem::path drucker_datei(const Kassendaten& k) { return k.umg->ordner / "daten" / "drucker.txt"; }
std::filesystem::path dp_datei(const Kassendaten& k) { return k.umg->ordner / "DP.txt"; }

// The files that could not be written, named in one message.
Ergebnis<> schreibfehler(const std::vector<std::string>& dateien) {
  if (dateien.empty()) return Ergebnis<>::gut();
  std::string liste;
  for (const auto& d : dateien) liste += (liste.empty() ? "" : ", ") + d;
  return Ergebnis<>::fehler(meldung_utf8("Die Druckereinstellungen konnten nicht gespeichert werden (" + liste +
                                             "). Die bisherige Datei bleibt unverändert.",
                                         "Druckeinstellungen", Symbol::kritisch));
}

}  // namespace

std::vector<std::string> werte_lesen(const std::string& inhalt) {
  return alle_werte(inhalt, Feldregeln::druckerdateien);
}

std::string wert_schreiben(const std::string& wert) {
  bool schuetzen =
      wert.find_first_of(",\"") != std::string::npos || (!wert.empty() && (wert.front() == ' ' || wert.back() == ' '));
  return schuetzen ? "\"" + wert + "\"" : wert;
}

std::vector<std::string> druck_einstellung_lesen(Kassendaten& k, const SchriftTest& SystemFontExists) {
  DruckerOptionen& d = k.einst.drucker;
  std::vector<std::string> schriften;
  for (const char* s : nutzbare_schriften)
    if (SystemFontExists(s)) schriften.emplace_back(s);

  if (datei_vorhanden(drucker_datei(k))) {
    if (auto inhalt = datei_lesen(drucker_datei(k))) {
      std::vector<std::string> w = werte_lesen(*inhalt);
      if (w.size() > 0) d.fester_drucker = w[0];
      // A named printer is used until the settings file or the window says otherwise.
      if (d.modus == Druckermodus::keiner && !d.fester_drucker.empty()) d.modus = Druckermodus::fest;
      if (w.size() > 1) d.verschiebung = w[1];
      if (w.size() > 2) d.schriftgroesse = w[2].empty() ? "8" : w[2];
      if (w.size() > 3) d.schriftart = SystemFontExists(w[3]) ? w[3] : "Courier New";
    }
  }

  if (datei_vorhanden(dp_datei(k))) {
    if (auto inhalt = datei_lesen(dp_datei(k))) {
      std::vector<std::string> w = werte_lesen(*inhalt);
      double a = w.empty() ? 0 : std::nearbyint(fuehrende_zahl(w[0]));
      // A number outside the eight ports selects nothing; the display then uses the
      // printer's port, as with no own port chosen.
      if (a >= 0 && a <= 7) {
        d.display_port = static_cast<int>(a);
        if (a > 0) d.display_eigener_port = true;
      }
    }
  }
  return schriften;
}

Ergebnis<> druck_einstellung_schreiben(Kassendaten& k) {
  DruckerOptionen& d = k.einst.drucker;
  // The new file replaces the old one in a single step, so a crash never leaves the till
  // without its printer settings; the pause the cashier knows from saving stays.
  Wait(k, 1000);
  std::vector<std::string> fehler;
  std::string inhalt = wert_schreiben(d.fester_drucker) + "\r\n" + wert_schreiben(d.verschiebung) + "\r\n" +
                       wert_schreiben(d.schriftgroesse) + "\r\n" + wert_schreiben(d.schriftart) + "\r\n";
  if (!ordner_sicherstellen(k.umg->ordner / "daten") || !datei_schreiben(drucker_datei(k), inhalt)) {
    fehler.push_back("daten/drucker.txt");
  }
  if (d.display_eigener_port && d.display_port >= 0 && d.display_port <= 7) {
    if (!datei_schreiben(dp_datei(k), zahl_text(d.display_port) + " \r\n")) {
      fehler.push_back("DP.txt");
    }
  }
  if (datei_vorhanden(dp_datei(k)) && !d.display_eigener_port) {
    if (!datei_loeschen(dp_datei(k))) {
      fehler.push_back("DP.txt");
    }
  }
  return schreibfehler(fehler);
}

namespace {
// Leaving direct printing gives up every port of the direct printer: a port left chosen would
// be stored and switch direct printing on again at the next start (a chosen port means direct).
void direkt_ports_abwaehlen(DruckerOptionen& d) { d.port.clear(); }
}  // namespace

// The two printer modes exclude each other. Clearing the other box here does not run that
// box's rule again: its effects would be overwritten by this rule anyway, and running it
// would clear the box the cashier has just ticked.
// Box 1 ("Windows-Standard-Drucker verwenden") has set the mode to `system` (ticked) or
// `keiner` (cleared); either way direct printing and the fixed printer are given up.
void check1_geaendert(Kassendaten& k, DruckerformZustand& z) {
  DruckerOptionen& d = k.einst.drucker;
  if (d.modus != Druckermodus::system) d.modus = Druckermodus::keiner;
  direkt_ports_abwaehlen(d);
  d.fester_drucker.clear();
  z.check4_aktiv = true;
}

// Box 2 (direct printing) has set the mode to `direkt` (ticked) or `keiner` (cleared). Cleared,
// a fixed printer still named takes over, as before direct printing was ticked.
void check2_geaendert(Kassendaten& k, DruckerformZustand& z) {
  DruckerOptionen& d = k.einst.drucker;
  if (d.modus == Druckermodus::direkt) {
    z.check4_aktiv = false;
    return;
  }
  d.modus = d.fester_drucker.empty() ? Druckermodus::keiner : Druckermodus::fest;
}

void option1_gewaehlt(Kassendaten& k, DruckerformZustand& z, int index) {
  DruckerOptionen& d = k.einst.drucker;
  d.port = port_namen[static_cast<size_t>(index)];
  d.modus = Druckermodus::direkt;
  check2_geaendert(k, z);
}

void check8_geaendert(Kassendaten& k, DruckerformZustand& z, Anschluss& anschluss) {
  DruckerOptionen& d = k.einst.drucker;
  if (d.display_eigener_port) {
    for (int i = 0; i < 8; ++i) z.option1_aktiv[static_cast<size_t>(i)] = false;
    z.option2_aktiv.fill(false);
    ports_pruefen(z, anschluss);
  } else {
    z.option2_aktiv.fill(false);
    d.display_port = -1;
  }
}

void festen_drucker_waehlen(Kassendaten& k, DruckerformZustand& z, const std::string& gewaehlt) {
  DruckerOptionen& d = k.einst.drucker;
  if (d.modus == Druckermodus::system) {
    d.modus = Druckermodus::keiner;
    check1_geaendert(k, z);
  }
  d.fester_drucker = gewaehlt;
  d.modus = gewaehlt.empty() ? Druckermodus::keiner : Druckermodus::fest;
  direkt_ports_abwaehlen(d);
}

void druckerform_aktivieren(Kassendaten& k, DruckerformZustand& z, Anschluss& anschluss) {
  (void)k;
  for (int i = 0; i < 8; ++i) z.option1_aktiv[static_cast<size_t>(i)] = false;
  z.option2_aktiv.fill(false);
  ports_pruefen(z, anschluss);
}

void ports_pruefen(DruckerformZustand& z, Anschluss& anschluss) {
  for (int n = 1; n <= 8; ++n) {
    Ergebnis<> offen = anschluss.oeffnen("com" + std::to_string(n));
    if (offen) {
      z.option1_aktiv[static_cast<size_t>(n - 1)] = true;
      z.option2_aktiv[static_cast<size_t>(n - 1)] = true;
      anschluss.schliessen();
    }
    z.option1_grund[static_cast<size_t>(n - 1)] = offen.grund();
  }
  for (int n = 1; n <= 2; ++n) {
    Ergebnis<> offen = anschluss.oeffnen("LPT" + std::to_string(n));
    if (offen) {
      z.option1_aktiv[static_cast<size_t>(n + 7)] = true;
      anschluss.schliessen();
    }
    z.option1_grund[static_cast<size_t>(n + 7)] = offen.grund();
  }
}

char verschiebung_taste(char zeichen) {
  if ((zeichen >= '0' && zeichen <= '9') || zeichen == '\b') return zeichen;
  if (zeichen == '.') return ',';
  return 0;
}

char vorschub_taste(char zeichen) { return zeichen >= '0' && zeichen <= '9' ? zeichen : 0; }

std::string verschiebung_korrigieren(const std::string& text) {
  double wert = fuehrende_zahl(text);
  if (wert > 135) return "135";
  if (wert < 0) return "0";
  return text;
}

std::string groesse_korrigieren(const std::string& text) {
  double wert = fuehrende_zahl(text);
  if (wert > 22) return "22";
  if (wert < 6) return "6";
  return text;
}

std::string vorschub_korrigieren(const std::string& text) {
  double wert = fuehrende_zahl(text);
  if (wert > 10) return "10";
  if (wert < 0) return "0";
  return text;
}

}  // namespace quovana
