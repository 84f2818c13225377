#include "books/tagessummen.h"

#include <charconv>
#include <cmath>
#include <optional>

#include "base/festkomma.h"
#include "base/dateien.h"
#include "base/layout.h"
#include "base/satzleser.h"
#include "base/zahltext.h"

namespace quovana {

namespace {

// Beyond this (in cents) a value is no day total of a till; the whole turnover, a sum of seven,
// may be larger.
constexpr std::int64_t wertgrenze = 1000000000000000, gesamtgrenze = 100 * wertgrenze;

// A value of the file as every posting has counted it: the number it begins with, in whole
// cents (0 when it begins with none); none when it lies beyond `grenze`. A whole number, as
// the till writes them, is read exactly.
std::optional<std::int64_t> wert(const std::string& feld, std::int64_t grenze = wertgrenze) {
  const size_t anfang = feld.find_first_not_of(' ');
  if (anfang == std::string::npos) return 0;
  const char* a = feld.data() + anfang;
  const char* ende = feld.data() + feld.size();
  if (*a == '+') ++a;
  std::int64_t ganz = 0;
  const auto [weiter, fehler] = std::from_chars(a, ende, ganz);
  if (fehler == std::errc() && (weiter == ende || *weiter != '.')) {
    if (ganz > grenze || ganz < -grenze) return std::nullopt;
    return ganz;
  }
  const Festkomma w = fuehrender_wert(feld, 0);
  if (w.zu_gross || w.betrag > grenze || (w.betrag == grenze && w.rest)) return std::nullopt;
  return w.gerundet();
}

}  // namespace

std::filesystem::path abschlussdatei(const Kassendaten& k) { return k.umg->ordner / "daten" / "abschluss"; }

Tagessummen tagessummen_aus(const std::string& inhalt) {
  Tagessummen t;
  Satzleser leser(inhalt, Feldregeln::tagessummen);
  std::string feld;
  for (size_t i = 0; i < 7; ++i) {
    if (!leser.naechster(feld)) return t;
    const std::optional<std::int64_t> w = wert(feld);
    t.gruppe_unlesbar[i] = !lokaler_wert(feld, ".", 0) || !w;
    t.gruppe[i] = w.value_or(0);
  }
  if (leser.naechster(feld)) t.unbar = wert(feld).value_or(0);
  if (leser.naechster(feld)) t.gesamt = wert(feld, gesamtgrenze).value_or(0);
  if (leser.naechster(feld)) t.kunden = wert(feld).value_or(0);
  return t;
}

bool les_abschlussdatei(Kassendaten& k) {
  auto pfad = abschlussdatei(k);
  k.abschlussdatei_behalten = false;
  if (!datei_vorhanden(pfad)) return true;
  auto inhalt = datei_lesen(pfad, 1024 * 1024);
  if (!inhalt) return false;
  if (inhalt->empty()) return true;
  k.tagessummen = tagessummen_aus(*inhalt);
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
  return datei_schreiben(abschlussdatei(k), abschluss_inhalt(k.tagessummen));
}

void summen_fortschreiben(Kassendaten& k) {
  Tagessummen& t = k.tagessummen;
  t.gesamt = 0;
  for (size_t i = 0; i < 7; ++i) {
    t.gruppe[i] += k.gruppenumsatz[i].value_or(0);
    t.gruppe_unlesbar[i] = false;
    t.gesamt += t.gruppe[i];
  }
  t.unbar += k.unbar;
  t.kunden += 1;
}

void tagessummen_uebernehmen(Kassendaten& k, const Tagessummen& t) { k.tagessummen = t; }

void tagessummen_nullen(Kassendaten& k) { k.tagessummen = {}; }

}  // namespace quovana
