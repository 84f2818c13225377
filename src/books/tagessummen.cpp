#include "books/tagessummen.h"

#include <cmath>

#include "base/dateien.h"
#include "base/layout.h"
#include "base/satzleser.h"
#include "base/zahltext.h"

namespace quovana {

namespace {

// A value of the file as every posting has counted it: the number it begins with, in whole
// cents (0 when it begins with none or is beyond any amount a till can hold).
std::int64_t wert(const std::string& feld) {
  const double w = fuehrende_zahl(feld);
  return std::isfinite(w) && std::fabs(w) < 9e15 ? static_cast<std::int64_t>(std::llround(w)) : 0;
}

}  // namespace

std::filesystem::path abschlussdatei(const Kassendaten& k) { return k.umg->ordner / "daten" / "abschluss"; }

Tagessummen tagessummen_aus(const std::string& inhalt) {
  Tagessummen t;
  Satzleser leser(inhalt, Feldregeln::tagessummen);
  std::string feld;
  for (size_t i = 0; i < 7; ++i) {
    if (!leser.naechster(feld)) return t;
    double gelesen = 0;
    t.gruppe_unlesbar[i] = !lokale_zahl(feld, ".", gelesen);
    t.gruppe[i] = wert(feld);
  }
  if (leser.naechster(feld)) t.unbar = wert(feld);
  if (leser.naechster(feld)) t.gesamt = wert(feld);
  if (leser.naechster(feld)) t.kunden = wert(feld);
  return t;
}

bool les_abschlussdatei(Kassendaten& k) {
  auto pfad = abschlussdatei(k);
  k.abschlussdatei_behalten = false;
  if (!datei_vorhanden(pfad)) return true;
  auto inhalt = datei_lesen(pfad, 1024 * 1024);
  if (!inhalt) return false;
  if (inhalt->empty()) return true;
  k.tag = tagessummen_aus(*inhalt);
  return true;
}

std::string abschluss_inhalt(const Tagessummen& t) {
  std::string inhalt;
  for (Cent g : t.gruppe) inhalt += std::to_string(g) + crlf;
  inhalt += std::to_string(t.unbar) + crlf + std::to_string(t.gesamt) + crlf + std::to_string(t.kunden) + crlf;
  return inhalt;
}

bool schreib_abschlussdatei(Kassendaten& k) {
  if (k.abschlussdatei_behalten) return false;
  return datei_schreiben(abschlussdatei(k), abschluss_inhalt(k.tag));
}

void summen_fortschreiben(Kassendaten& k) {
  Tagessummen& t = k.tag;
  t.gesamt = 0;
  for (size_t i = 0; i < 7; ++i) {
    t.gruppe[i] += k.gruppenumsatz[i].value_or(0);
    t.gruppe_unlesbar[i] = false;
    t.gesamt += t.gruppe[i];
  }
  t.unbar += k.unbar;
  t.kunden += 1;
}

}  // namespace quovana
