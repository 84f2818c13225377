#include "settings/einstellungsdatei.h"

#include <algorithm>
#include <optional>

#include "base/dateien.h"
#include "base/satzleser.h"
#include "base/zahltext.h"

namespace quovana {

namespace {

const std::array<std::string, 10> port_namen = {"Com1", "Com2", "Com3", "Com4", "Com5",
                                                "Com6", "Com7", "Com8", "LPT1", "LPT2"};

bool ist_port(const std::string& name) {
  return std::find(port_namen.begin(), port_namen.end(), name) != port_namen.end();
}

// A comma would end the value on reading and a line break would shift every later line.
std::string schreibwert(std::string text) {
  for (char& c : text) {
    if (c == ',') c = '.';
    if (c == '\r' || c == '\n') c = ' ';
  }
  return text;
}

std::string bool_text(bool an) { return an ? "1" : "0"; }

Meldung beschaedigt() {
  return meldung_utf8(
      "Ihre Firmendaten-Datei ist beschädigt.! Gehen Sie auf Einstellungen - Firmendaten.\n"
      "Füllen Sie alle Felder aus und speichern Sie die Eingaben.",
      "ACHTUNG", Symbol::keins);
}

// The direct-print box as the printer window sets it, with the rule of its click: leaving
// direct printing keeps the mode the rest of the window shows (a fixed printer, if one is named).
void direktdruck_setzen(Kassendaten& k, bool an) {
  DruckerOptionen& d = k.einst.drucker;
  if ((d.modus == Druckermodus::direkt) == an) return;
  if (an)
    d.modus = Druckermodus::direkt;
  else
    d.modus = d.fester_drucker.empty() ? Druckermodus::keiner : Druckermodus::fest;
}

// The Windows standard printer box: it ends direct printing and frees every direct port.
void windows_standard_setzen(Kassendaten& k) {
  DruckerOptionen& d = k.einst.drucker;
  if (d.modus == Druckermodus::system) return;
  d.modus = Druckermodus::system;
  d.port.clear();
  d.fester_drucker.clear();
}

// Lines 1-21. false when the file ends before line 21. A wrong VAT code adds its message.
bool pflichtzeilen_uebernehmen(Kassendaten& k, const std::vector<std::string>& zeilen, std::vector<Meldung>& meldungen) {
  Einstellungen& e = k.einst;
  auto da = [&](size_t nummer) { return zeilen.size() >= nummer; };
  auto wert = [&](size_t nummer) { return wert_lesen(zeilen[nummer - 1]); };

  for (size_t g = 0; g < 7; ++g) {
    if (!da(2 * g + 1)) return false;
    e.gruppen_name[g] = wert(2 * g + 1);
    if (!da(2 * g + 2)) return false;
    std::string satz = wert(2 * g + 2);
    if (Ergebnis<> geprueft = satz_pruefen(satz); !geprueft) meldungen.push_back(geprueft.fehlermeldung());
    e.gruppen_satz[g] = satz;
  }
  e.gruppen_name[4] = "EAN1";
  e.gruppen_name[5] = "EAN2";
  e.gruppen_name[6] = "EAN3";
  gruppen_uebernehmen(k);

  // Lines 15-18 are the fixed address, read at start-up only; here they must merely be there.
  if (!da(18) || !da(19)) return false;
  e.schlusszeile = wert(19);
  k.schlusszeile = e.schlusszeile;
  if (!da(20)) return false;
  e.zusatzzeile = wert(20);
  k.zusatzzeile = e.zusatzzeile;

  if (!da(21)) return false;
  if (wert(21) == "Epson") {
    direktdruck_setzen(k, true);
  } else {
    direktdruck_setzen(k, false);
    if (e.drucker.fester_drucker.empty())
      windows_standard_setzen(k);
    else if (e.drucker.modus == Druckermodus::keiner)
      e.drucker.modus = Druckermodus::fest;  // the printer named in drucker.txt
  }
  return true;
}

// Lines 22-30, as far as the file has them; a missing line leaves the rest as it was.
void druckerzeilen_uebernehmen(Kassendaten& k, const std::vector<std::string>& zeilen) {
  DruckerOptionen& d = k.einst.drucker;
  auto da = [&](size_t nummer) { return zeilen.size() >= nummer; };
  auto wert = [&](size_t nummer) { return wert_lesen(zeilen[nummer - 1]); };

  if (!da(22)) return;
  std::string port = wert(22);
  if (!port.empty()) {
    // Choosing a port of the direct printer switches direct printing on. Line 21 names the
    // mode: a port beside "normal" (stored so by earlier versions) must not turn it back on.
    if (ist_port(port) && d.modus == Druckermodus::direkt && d.port != port) {
      d.port = port;
      direktdruck_setzen(k, true);
    }
    k.com = port;
  }

  if (!da(23)) return;
  double vorschub = fuehrende_zahl(wert(23));
  if (vorschub > 10) vorschub = 10;
  if (!(vorschub >= 0)) vorschub = 0;
  d.vorschub = trim(zahl_text(vorschub));

  bool* kaesten[] = {&d.lade,    &d.abschneiden,          &d.logo1,        &d.logo2,
                     &d.display, &d.display_eigener_port, &d.immer_drucken};
  for (size_t i = 0; i < 7; ++i) {
    if (!da(24 + i)) return;
    std::string v = wert(24 + i);
    v.erase(std::remove(v.begin(), v.end(), ' '), v.end());
    if (v == "1") *kaesten[i] = true;
    if (v == "0") *kaesten[i] = false;
  }
}

}  // namespace

std::filesystem::path einstellungsdatei(const Umgebung& umg) { return umg.ordner / "daten" / "Quovana.dat"; }

std::string wert_lesen(std::string_view zeile) { return erster_wert(zeile, Feldregeln::einstellungsdatei); }

std::string einstellungen_text(const Einstellungen& e) {
  const DruckerOptionen& d = e.drucker;
  std::vector<std::string> z;
  for (size_t g = 0; g < 7; ++g) {
    z.push_back(schreibwert(e.gruppen_name[g]));
    z.push_back(schreibwert(e.gruppen_satz[g]));
  }
  for (const auto& zeile : e.firma) z.push_back(schreibwert(trim(zeile)));
  z.push_back(schreibwert(trim(e.schlusszeile)));
  z.push_back(schreibwert(trim(e.zusatzzeile)));
  z.push_back(d.modus == Druckermodus::direkt ? "Epson" : "normal");
  z.push_back(ist_port(d.port) ? d.port : "Windows");
  z.push_back(trim(zahl_text(fuehrende_zahl(d.vorschub))));
  for (bool an : {d.lade, d.abschneiden, d.logo1, d.logo2, d.display, d.display_eigener_port, d.immer_drucken})
    z.push_back(bool_text(an));
  std::string text;
  for (const auto& zeile : z) text += zeile + "\r\n";
  return text;
}

Ladeergebnis laden(Kassendaten& k) {
  Einstellungen& e = k.einst;
  Ladeergebnis l;
  const auto pfad = einstellungsdatei(*k.umg);
  if (!datei_vorhanden(pfad)) {
    l.meldungen.push_back(meldung_utf8(
        "Es existieren noch keine KASSENDATEN und FIRMENDATEN. Gehen Sie in die Einstellungen und "
        "füllen Sie die Felder für die Warengruppen und die Firmendaten  aus.",
        "Keine Kassendaten", Symbol::kritisch));
    l.stand = e.lesestand = Lesestand::keine_datei;
    return l;
  }
  auto inhalt = datei_lesen(pfad);
  if (!inhalt) {
    l.meldungen.push_back(beschaedigt());
    l.stand = e.lesestand = Lesestand::unlesbar;
    return l;
  }
  const auto zeilen = zeilen_teilen(*inhalt);
  if (!pflichtzeilen_uebernehmen(k, zeilen, l.meldungen)) {
    l.meldungen.push_back(beschaedigt());
    l.stand = e.lesestand = Lesestand::beschaedigt;
    return l;
  }
  druckerzeilen_uebernehmen(k, zeilen);
  l.stand = e.lesestand = Lesestand::gelesen;
  return l;
}

std::optional<Meldung> speichern_frage(const Kassendaten& k) {
  const auto pfad = einstellungsdatei(*k.umg);
  const bool unlesbar = datei_vorhanden(pfad) && !datei_lesen(pfad);
  if (!unlesbar && k.einst.lesestand != Lesestand::unlesbar) return std::nullopt;
  return meldung_utf8(
      "Die gespeicherten Einstellungen konnten nicht gelesen werden. Sollen sie durch die "
      "angezeigten Werte ersetzt werden ?",
      "ACHTUNG", Symbol::keins);
}

Ergebnis<> speichern(Kassendaten& k, bool ersetzen_bestaetigt) {
  Einstellungen& e = k.einst;
  const auto pfad = einstellungsdatei(*k.umg);
  const bool vorhanden = datei_vorhanden(pfad);
  const auto alt = vorhanden ? datei_lesen(pfad) : std::nullopt;
  // Values that were never read are not overwritten unasked.
  if (((vorhanden && !alt) || e.lesestand == Lesestand::unlesbar) && !ersetzen_bestaetigt) return Ergebnis<>::fehler();
  Einstellungen schreiben = e;
  if (!e.firma_gelesen && alt) {
    const auto zeilen = zeilen_teilen(*alt);
    for (size_t i = 0; i < 4 && 15 + i <= zeilen.size(); ++i) schreiben.firma[i] = wert_lesen(zeilen[14 + i]);
  }
  if (!datei_schreiben(pfad, einstellungen_text(schreiben)))
    return Ergebnis<>::fehler(meldung_utf8(
        "Die Einstellungen konnten nicht gespeichert werden. Die Datei Quovana.dat im Ordner daten "
        "ist unverändert.",
        "ACHTUNG", Symbol::kritisch));
  return Ergebnis<>::gut();
}

Ergebnis<> satz_pruefen(std::string& satz) {
  if (satz.empty()) {
    satz = "3";
    return Ergebnis<>::gut();
  }
  if (satz == "1" || satz == "2" || satz == "3") return Ergebnis<>::gut();
  satz = "3";
  return Ergebnis<>::fehler(meldung_utf8("Nur 1 ;  2  ; 3  möglich", "Falscher MWSt-Satz", Symbol::kritisch));
}

bool firmendaten_lesen(Kassendaten& k) {
  auto inhalt = datei_lesen(einstellungsdatei(*k.umg));
  if (!inhalt) return false;
  const auto zeilen = zeilen_teilen(*inhalt);
  if (zeilen.size() < 18) return false;
  for (size_t i = 0; i < 4; ++i) k.einst.firma[i] = wert_lesen(zeilen[14 + i]);
  k.firma = k.einst.firma;
  k.einst.firma_gelesen = true;
  return true;
}

namespace {

// The lines of a settings file that holds the address lines, none of them filled in.
std::optional<std::vector<std::string>> ohne_anschrift(const std::filesystem::path& pfad) {
  auto inhalt = datei_lesen(pfad);
  if (!inhalt) return std::nullopt;
  auto zeilen = zeilen_teilen(*inhalt);
  if (zeilen.size() < 18) return std::nullopt;
  for (size_t i = 14; i < 18; ++i)
    if (!wert_lesen(zeilen[i]).empty()) return std::nullopt;
  return zeilen;
}

}  // namespace

bool erststart_noetig(const Umgebung& umg) {
  const auto pfad = einstellungsdatei(umg);
  return !datei_vorhanden(pfad) || ohne_anschrift(pfad).has_value();
}

Ergebnis<> erststart_speichern(Kassendaten& k, const std::array<std::string, 4>& firma) {
  for (size_t i = 0; i < 4; ++i) k.einst.firma[i] = trim(schreibwert(firma[i]));
  k.firma = k.einst.firma;
  k.einst.firma_gelesen = true;
  ordner_sicherstellen(k.umg->ordner / "daten");
  const auto pfad = einstellungsdatei(*k.umg);
  if (!datei_vorhanden(pfad)) return speichern(k);
  // A file saved before the address was known: only its address lines are filled in, the
  // other settings have not been read yet at this point of the start.
  auto zeilen = ohne_anschrift(pfad);
  if (!zeilen) return Ergebnis<>::fehler();
  std::string text;
  for (size_t i = 0; i < zeilen->size(); ++i)
    text += (i >= 14 && i < 18 ? k.einst.firma[i - 14] : (*zeilen)[i]) + "\r\n";
  if (!datei_schreiben(pfad, text))
    return Ergebnis<>::fehler(
        meldung_utf8("Die Firmenanschrift konnte nicht gespeichert werden.", "ACHTUNG", Symbol::kritisch));
  return Ergebnis<>::gut();
}

void leere_mwst_codes_nullen(Kassendaten& k) {
  for (auto& satz : k.einst.gruppen_satz)
    if (satz.empty()) satz = "0";
  for (auto& satz : k.fsatz)
    if (satz.empty()) satz = "0";
}

}  // namespace quovana
