#include "output/bon_archiv.h"

#include <cstdio>

#include "base/dateien.h"
#include "base/layout.h"
#include "base/zahltext.h"

namespace quovana {

namespace {

const std::string leerblock = std::string(40, ' ') + crlf + crlf;

}  // namespace

std::filesystem::path monatsordner(const Kassendaten& k) { return k.umg->ordner / ("bons" + k.monat + "-" + k.jahr); }

std::string tagesdatei_name(const Zeitpunkt& z) {
  return "bon" + zweistellig(z.monat) + "-" + zweistellig(z.tag) + "-" + std::to_string(z.jahr) + ".txt";
}

std::filesystem::path heutige_bondatei(const Kassendaten& k) {
  return monatsordner(k) / tagesdatei_name(k.umg->uhr->jetzt());
}

std::filesystem::path bon_nr_datei(const Kassendaten& k) { return k.umg->ordner / "bons" / "bon.txt"; }

void les_bon_nr(Kassendaten& k) {
  auto pfad = bon_nr_datei(k);
  if (!datei_vorhanden(pfad)) return;
  auto inhalt = datei_lesen(pfad, 1024 * 1024);
  if (!inhalt) return;
  // The first value of the file: a number field ends at a comma or the end of the line.
  std::string erstes = inhalt->substr(0, inhalt->find_first_of(",\r\n"));
  k.bon_nr = fuehrende_zahl(erstes);
}

bool schreib_bon_nr(Kassendaten& k, double nr) {
  auto pfad = bon_nr_datei(k);
  std::string inhalt = zahl_text(nr) + " " + crlf;
  if (datei_schreiben(pfad, inhalt)) return true;
  // The folder may have gone since the start; bring it back once before giving up.
  if (!ordner_sicherstellen(pfad.parent_path())) return false;
  return datei_schreiben(pfad, inhalt);
}

void bon_ruecksetzen(Kassendaten& k) {
  if (!frage(k, "Bon-Nr. auf Null zurücksetzen ?? Der nächste Bon hat dann die Nummer 1", "Bon-Nr. zurücksetzen",
             Knoepfe::ja_nein))
    return;
  auto pfad = bon_nr_datei(k);
  if (datei_vorhanden(pfad) && !datei_loeschen(pfad)) {
    meldung(k, "Die Bon-Nummer konnte nicht zurückgesetzt werden (bons/bon.txt).", "Bon-Nr. zurücksetzen",
            Symbol::kritisch);
    return;
  }
  k.bon_nr = 0;
}

bool bon_archivieren(Kassendaten& k, const std::string& text) {
  auto ordner = monatsordner(k);
  if (!ordner_beschreibbar(ordner)) {
    std::error_code fehler;
    std::filesystem::create_directories(ordner, fehler);
  }
  std::string satz = text + crlf + leerblock + leerblock + linie_raute + crlf + crlf + leerblock + leerblock;
  return datei_anhaengen(heutige_bondatei(k), satz);
}

std::string heutige_bons_lesen(const Kassendaten& k) {
  auto pfad = heutige_bondatei(k);
  if (!datei_vorhanden(pfad)) return "";
  auto inhalt = datei_lesen(pfad);
  if (!inhalt) return "";
  // Line by line: CR LF or a lone CR ends a line; the rest of the file after the last end is
  // one more line.
  std::string bon;
  bon.reserve(inhalt->size() + 2);
  const std::string& t = *inhalt;
  size_t a = 0;
  while (a < t.size()) {
    size_t e = t.find('\r', a);
    if (e == std::string::npos) {
      bon.append(t, a, std::string::npos);
      bon += crlf;
      break;
    }
    bon.append(t, a, e - a);
    bon += crlf;
    a = e + 1;
    if (a < t.size() && t[a] == '\n') ++a;
  }
  return bon;
}

}  // namespace quovana
