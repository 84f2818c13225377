#include "output/bon_archiv.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "base/festkomma.h"
#include "base/dateien.h"
#include "base/layout.h"
#include "base/zahltext.h"

namespace quovana {

namespace {

const std::string leerblock = std::string(40, ' ') + crlf + crlf;

}  // namespace

std::filesystem::path monatsordner(const Kassendaten& k, const Zeitpunkt& z) {
  return k.umg->ordner / ("bons" + std::to_string(z.monat) + "-" + std::to_string(z.jahr));
}

std::filesystem::path monatsordner(const Kassendaten& k) { return monatsordner(k, k.umg->uhr->jetzt()); }

std::string tagesdatei_name(const Zeitpunkt& z) {
  return "bon" + zweistellig(z.monat) + "-" + zweistellig(z.tag) + "-" + std::to_string(z.jahr) + ".txt";
}

std::filesystem::path heutige_bondatei(const Kassendaten& k) {
  const Zeitpunkt z = k.umg->uhr->jetzt();
  return monatsordner(k, z) / tagesdatei_name(z);
}

std::filesystem::path bon_nr_datei(const Kassendaten& k) { return k.umg->ordner / "bons" / "bon.txt"; }

namespace {

// The field begins with a number (blanks, a sign or a point may come first) that is not the
// mantissa of an exponent form ("1e+18" is no receipt number 1).
bool beginnt_mit_zahl(const std::string& t) {
  size_t i = t.find_first_not_of(" \t");
  if (i == std::string::npos) return false;
  if (t[i] == '+' || t[i] == '-') ++i;
  if (i < t.size() && t[i] == '.') ++i;
  if (i >= t.size() || t[i] < '0' || t[i] > '9') return false;
  size_t ende = t.find_first_not_of("0123456789.", i);
  return ende == std::string::npos || (t[ende] != 'e' && t[ende] != 'E');
}

}  // namespace

BonNrStand les_bon_nr(Kassendaten& k) {
  auto pfad = bon_nr_datei(k);
  if (!datei_vorhanden(pfad)) return BonNrStand::fehlt;
  auto inhalt = datei_lesen(pfad, 1024 * 1024);
  if (!inhalt) return BonNrStand::unlesbar;
  // An editor that saves as UTF-8 puts a byte-order mark in front of the number.
  size_t anfang = inhalt->rfind("\xEF\xBB\xBF", 0) == 0 ? 3 : 0;
  // The first value of the file: a number field ends at a comma or the end of the line.
  std::string erstes = inhalt->substr(anfang, inhalt->find_first_of(",\r\n", anfang) - anfang);
  if (!beginnt_mit_zahl(erstes)) return BonNrStand::unlesbar;
  const Festkomma nr = fuehrender_wert(erstes, 0);
  // A number with decimals was never written by the till: it is no receipt number.
  if (!nr.ganz() || nr.kleiner_null() || nr.gerundet() > hoechste_bon_nr) return BonNrStand::unlesbar;
  k.bon_nr = nr.gerundet();
  return BonNrStand::gelesen;
}

void bon_nr_uebernehmen(Kassendaten& k, BonNr nr) { k.bon_nr = nr; }

namespace {

// The highest receipt number in one receipt file.
BonNr hoechste_bon_nr_in(const std::filesystem::path& datei) {
  auto inhalt = datei_lesen(datei);
  if (!inhalt) return 0;
  // Each stored receipt names its number after " Bon-Nr.:" (with or without a blank).
  BonNr hoechste = 0;
  const std::string marke = "Bon-Nr.:";
  for (size_t p = inhalt->find(marke); p != std::string::npos; p = inhalt->find(marke, p + 1)) {
    size_t ende = inhalt->find_first_of("\r\n", p);
    std::string zahl =
        inhalt->substr(p + marke.size(), ende == std::string::npos ? std::string::npos : ende - p - marke.size());
    // Numbers beyond the counter's bound are no receipt numbers of this till.
    const Festkomma nr = beginnt_mit_zahl(zahl) ? fuehrender_wert(zahl, 0) : Festkomma{};
    if (nr.groesser_null() && nr.aufgerundet() <= hoechste_bon_nr) hoechste = std::max(hoechste, nr.aufgerundet());
  }
  return hoechste;
}

}  // namespace

BonNr hoechste_bon_nr_im_archiv(const Kassendaten& k) {
  // Not only today's file: on the first of a month, or after days without sales, the last
  // receipt lies in an older file, and the clock may have been set back.
  BonNr hoechste = 0;
  std::error_code fehler;
  for (std::filesystem::directory_iterator o(k.umg->ordner, fehler), ende; !fehler && o != ende; o.increment(fehler)) {
    const std::string name = o->path().filename().string();
    std::error_code f1;
    if (name.size() <= 4 || name.rfind("bons", 0) != 0 || !o->is_directory(f1)) continue;
    std::error_code f2;
    for (std::filesystem::directory_iterator d(o->path(), f2), e2; !f2 && d != e2; d.increment(f2)) {
      const std::string datei = d->path().filename().string();
      if (datei.rfind("bon", 0) == 0 && d->path().extension() == ".txt")
        hoechste = std::max(hoechste, hoechste_bon_nr_in(d->path()));
    }
  }
  return hoechste;
}

std::string bon_nr_inhalt(BonNr nr) { return nummer_text(nr) + " " + crlf; }

bool schreib_bon_nr(Kassendaten& k, BonNr nr, Sync sync) {
  if (k.bon_nr_datei_behalten) return false;
  auto pfad = bon_nr_datei(k);
  std::string inhalt = bon_nr_inhalt(nr);
  if (datei_schreiben(pfad, inhalt, sync)) return true;
  // The folder may have gone since the start; bring it back once before giving up.
  if (!ordner_sicherstellen(pfad.parent_path())) return false;
  return datei_schreiben(pfad, inhalt, sync);
}

bool bon_archivieren(Kassendaten& k, const std::string& text) {
  // One reading of the clock: folder and file of the same day.
  const Zeitpunkt z = k.umg->uhr->jetzt();
  auto ordner = monatsordner(k, z);
  if (!ordner_beschreibbar(ordner)) {
    std::error_code fehler;
    std::filesystem::create_directories(ordner, fehler);
  }
  return datei_anhaengen(ordner / tagesdatei_name(z), archiv_satz(text));
}

std::string archiv_satz(const std::string& text) {
  return text + crlf + leerblock + leerblock + linie_raute + crlf + crlf + leerblock + leerblock;
}

const char* const aeltere_bons_hinweis = "Ältere Bons von heute: siehe Tagesdatei";

std::string heutige_bons_lesen(const Kassendaten& k, std::uintmax_t hoechstens) {
  auto pfad = heutige_bondatei(k);
  if (!datei_vorhanden(pfad)) return "";
  bool gekuerzt = false;
  auto inhalt = datei_ende_lesen(pfad, hoechstens, gekuerzt);
  if (!inhalt) return "";
  std::string bon;
  const std::string& t = *inhalt;
  size_t a = 0;
  if (gekuerzt) {
    // Begin with the first whole receipt: after the first end mark, or at least at a line.
    const std::string schluss = linie_raute + crlf + crlf + leerblock + leerblock;
    size_t marke = t.find(schluss);
    size_t zeile = t.find('\n');
    a = marke != std::string::npos ? marke + schluss.size() : zeile != std::string::npos ? zeile + 1 : t.size();
    bon = w1252(aeltere_bons_hinweis) + crlf + crlf;
  }
  // Line by line: CR LF or a lone CR ends a line; the rest of the file after the last end is
  // one more line.
  bon.reserve(bon.size() + t.size() - a + 2);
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
