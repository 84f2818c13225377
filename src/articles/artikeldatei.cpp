#include "articles/artikeldatei.h"

#include <algorithm>

#include "base/dateien.h"
#include "base/zahltext.h"

namespace quovana {

namespace {

std::string rechts_auffuellen(std::string_view text, size_t breite) {
  std::string t(text);
  if (t.size() < breite) t.append(breite - t.size(), ' ');
  return t;
}

std::string ohne_blanks_rechts(std::string_view t) {
  size_t e = t.size();
  while (e > 0 && t[e - 1] == ' ') --e;
  return std::string(t.substr(0, e));
}

// Columns `von` (1-based) for `anzahl` characters; shorter lines give what is there.
std::string_view spalten(std::string_view zeile, size_t von, size_t anzahl) {
  if (von - 1 >= zeile.size()) return {};
  return zeile.substr(von - 1, anzahl);
}

void anhaengen_le(std::string& aus, uint32_t wert) {
  for (int i = 0; i < 4; ++i) aus += static_cast<char>((wert >> (8 * i)) & 0xFF);
}

uint32_t lesen_le(std::string_view daten, size_t pos) {
  uint32_t wert = 0;
  for (size_t i = 0; i < 4; ++i) wert |= static_cast<uint32_t>(static_cast<unsigned char>(daten[pos + i])) << (8 * i);
  return wert;
}

}  // namespace

std::string artikel_zeile(const ArtikelFelder& f) {
  return rechts_auffuellen(f.bezeichnung, breite_bezeichnung) + "  " + rechts_auffuellen(f.preis, breite_preis) + "  " +
         f.satz + "  " + rechts_auffuellen(f.ean, breite_ean);
}

ArtikelFelder felder_aus_zeile(std::string_view zeile) {
  ArtikelFelder f;
  f.bezeichnung = ohne_blanks_rechts(spalten(zeile, 1, 25));
  f.preis = ohne_blanks_rechts(spalten(zeile, 28, 13));
  std::string_view satz = spalten(zeile, 41, 5);
  size_t a = satz.find_first_not_of(' ');
  f.satz = a == std::string_view::npos ? "" : ohne_blanks_rechts(satz.substr(a));
  f.ean = ohne_blanks_rechts(spalten(zeile, 46, 13));
  return f;
}

std::string_view code_schluessel(std::string_view zeile) {
  return zeile.size() <= breite_ean ? zeile : zeile.substr(zeile.size() - breite_ean);
}

std::string code_13(std::string_view code) { return rechts_auffuellen(code, breite_ean); }

bool zeile_vor(std::string_view a, std::string_view b) {
  size_t n = std::min(a.size(), b.size());
  for (size_t i = 0; i < n; ++i) {
    unsigned char x = klein_1252(static_cast<unsigned char>(a[i]));
    unsigned char y = klein_1252(static_cast<unsigned char>(b[i]));
    if (x != y) return x < y;
  }
  return a.size() < b.size();
}

size_t sortiert_einfuegen(std::vector<std::string>& liste, std::string zeile) {
  auto stelle = std::upper_bound(liste.begin(), liste.end(), zeile,
                                 [](const std::string& a, const std::string& b) { return zeile_vor(a, b); });
  size_t index = static_cast<size_t>(stelle - liste.begin());
  liste.insert(stelle, std::move(zeile));
  return index;
}

bool enthaelt_ohne_fall(std::string_view text, std::string_view teil) {
  if (teil.empty()) return true;
  auto gleich = [](char x, char y) {
    return klein_1252(static_cast<unsigned char>(x)) == klein_1252(static_cast<unsigned char>(y));
  };
  return std::search(text.begin(), text.end(), teil.begin(), teil.end(), gleich) != text.end();
}

std::string liste_kodieren(const std::vector<std::string>& liste) {
  static const std::vector<std::string> leer{std::string()};
  const auto& eintraege = liste.empty() ? leer : liste;
  std::string aus;
  size_t groesse = 4;
  for (const auto& e : eintraege) groesse += 4 + e.size();
  aus.reserve(groesse);
  anhaengen_le(aus, static_cast<uint32_t>(static_cast<int32_t>(eintraege.size()) - 1));
  for (const auto& e : eintraege) {
    anhaengen_le(aus, static_cast<uint32_t>(e.size()));
    aus += e;
  }
  return aus;
}

std::vector<std::string> liste_dekodieren(std::string_view daten) {
  std::vector<std::string> liste;
  for (std::string_view e : liste_ansichten(daten)) liste.emplace_back(e);
  return liste;
}

std::vector<std::string_view> liste_ansichten(std::string_view daten) {
  std::vector<std::string_view> liste;
  if (daten.size() < 4) return liste;
  int32_t letzter = static_cast<int32_t>(lesen_le(daten, 0));
  if (letzter < 0) return liste;
  // Every entry takes at least its 4 length bytes: a count the file cannot hold reserves no
  // more than the file could possibly contain.
  size_t anzahl = static_cast<size_t>(letzter) + 1;
  liste.reserve(std::min(anzahl, (daten.size() - 4) / 4));
  size_t pos = 4;
  for (size_t i = 0; i < anzahl; ++i) {
    if (daten.size() - pos < 4) break;
    size_t laenge = lesen_le(daten, pos);
    pos += 4;
    if (laenge > daten.size() - pos) break;
    liste.push_back(daten.substr(pos, laenge));
    pos += laenge;
  }
  return liste;
}

bool SaveArray(const std::filesystem::path& pfad, const std::vector<std::string>& liste) {
  return datei_schreiben(pfad, liste_kodieren(liste));
}

std::vector<std::string> ReadArray(const std::filesystem::path& pfad) {
  auto inhalt = datei_lesen(pfad);
  if (!inhalt) return {};
  return liste_dekodieren(*inhalt);
}

bool container_ganz(std::string_view daten) {
  if (daten.size() < 4) return false;
  int32_t letzter = static_cast<int32_t>(lesen_le(daten, 0));
  if (letzter < 0) return false;
  size_t pos = 4;
  for (int64_t i = 0; i <= letzter; ++i) {
    if (daten.size() - pos < 4) return false;
    size_t laenge = lesen_le(daten, pos);
    pos += 4;
    if (laenge > daten.size() - pos) return false;
    pos += laenge;
  }
  return pos == daten.size();
}

std::optional<std::vector<std::string>> liste_ganz_lesen(const std::filesystem::path& pfad) {
  std::error_code fehler;
  if (!std::filesystem::exists(std::filesystem::symlink_status(pfad, fehler))) return std::vector<std::string>{};
  auto inhalt = datei_lesen(pfad);
  if (!inhalt || !container_ganz(*inhalt)) return std::nullopt;
  return liste_dekodieren(*inhalt);
}

std::filesystem::path artikel_datei(const std::filesystem::path& ordner) { return ordner / "Artikel.dat"; }
std::filesystem::path presse_datei(const std::filesystem::path& ordner) { return ordner / "button.dll"; }

}  // namespace quovana
