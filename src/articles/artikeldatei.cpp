/*
 * Builds the fixed-width article line, keeps the article list compactly in memory, and reads and
 * writes the length-prefixed list container used by the article file and the press directory.
 * ArtikelListe stores every line's compacted form back to back in `daten_`, and `ende_[i]` holds
 * the offset where line i ends, so line i spans `anfang(i)` to `ende_[i]`. Inserting or removing a
 * line therefore shifts every later end. `verdichten` and `entfalten` convert between a line and
 * its form. The readers check the whole container with `container_ganz` before decoding it, so a
 * damaged file gives nothing instead of a partial list.
 */
#include "articles/artikeldatei.h"

#include <algorithm>

#include "base/dateien.h"
#include "base/zahltext.h"

namespace quovana {

namespace {

// Pads with blanks up to `breite`; longer text is returned uncut, so "Milch" at width 25 becomes 5
// letters and 20 blanks.
std::string rechts_auffuellen(std::string_view text, size_t breite) {
  std::string t(text);
  if (t.size() < breite) t.append(breite - t.size(), ' ');
  return t;
}

// Strips only blanks (0x20); other whitespace stays.
std::string ohne_blanks_rechts(std::string_view t) {
  size_t e = t.size();
  while (e > 0 && t[e - 1] == ' ') --e;
  return std::string(t.substr(0, e));
}

// Columns `von` (1-based) for `anzahl` characters; shorter lines give what is there.
std::string_view spalten(std::string_view zeile, size_t von, size_t anzahl) {
  // For `von` 0, `von - 1` wraps to the largest size_t and also gives an empty view; `substr`
  // clamps the count, so a 30-byte line asked for columns 28-40 gives columns 28-30.
  if (von - 1 >= zeile.size()) return {};
  return zeile.substr(von - 1, anzahl);
}

// Least significant byte first: 0x0102 is appended as 02 01 00 00.
void anhaengen_le(std::string& aus, uint32_t wert) {
  for (int i = 0; i < 4; ++i) aus += static_cast<char>((wert >> (8 * i)) & 0xFF);
}

// The caller must ensure 4 bytes from `pos`; the cast through unsigned char keeps bytes from 0x80
// up from sign-extending into the higher bits.
uint32_t lesen_le(std::string_view daten, size_t pos) {
  uint32_t wert = 0;
  for (size_t i = 0; i < 4; ++i) wert |= static_cast<uint32_t>(static_cast<unsigned char>(daten[pos + i])) << (8 * i);
  return wert;
}

// A line's form in an `ArtikelListe`: a run of 2 to 32 blanks becomes the one byte 0-30 (its
// length less two), a byte 0-31 of the line itself is kept behind the marker 31, every other
// byte stays as it is.
constexpr unsigned char lauf_max = 32, merker = 0x1F;

// Appends to `aus` without clearing it, which `anhaengen` relies on. Example: "A", five blanks,
// "B" become 'A', byte 3, 'B'. A single blank stays 0x20, and 33 blanks become byte 30 followed by
// one blank. Run bytes (0-30) never equal the marker 31, so the two never clash.
void verdichten(std::string_view zeile, std::string& aus) {
  for (size_t i = 0; i < zeile.size();) {
    auto c = static_cast<unsigned char>(zeile[i]);
    if (c == ' ') {
      size_t n = 1;
      while (n < lauf_max && i + n < zeile.size() && zeile[i + n] == ' ') ++n;
      aus += n == 1 ? ' ' : static_cast<char>(n - 2);
      i += n;
      continue;
    }
    if (c <= merker) aus += static_cast<char>(merker);
    aus += zeile[i];
    ++i;
  }
}

// Must count exactly what `verdichten` appends, because `artikel_liste_lesen` reserves this sum: a
// blank run counts 1, an escaped byte below 0x20 counts 2 (the marker and the byte), and any other
// byte counts 1.
size_t form_laenge(std::string_view zeile) {
  size_t laenge = 0;
  for (size_t i = 0; i < zeile.size();) {
    auto c = static_cast<unsigned char>(zeile[i]);
    size_t n = 1;
    if (c == ' ')
      while (n < lauf_max && i + n < zeile.size() && zeile[i + n] == ' ') ++n;
    laenge += c < ' ' ? 2 : 1;
    i += n;
  }
  return laenge;
}

// Clears `aus` first. A marker that is the last byte has nothing to escape and is copied as it is.
void entfalten(std::string_view form, std::string& aus) {
  aus.clear();
  for (size_t i = 0; i < form.size(); ++i) {
    auto c = static_cast<unsigned char>(form[i]);
    if (c == merker && i + 1 < form.size())
      aus += form[++i];
    else if (c < merker)
      aus.append(c + 2u, ' ');
    else
      aus += form[i];
  }
}

}  // namespace

// A fresh string per call; loops over many lines use `zeile_in` with one reused buffer instead.
std::string ArtikelListe::operator[](size_t i) const {
  std::string z;
  zeile_in(i, z);
  return z;
}

// `i` must be below `size()`; `ende_[i]` is read unchecked.
void ArtikelListe::zeile_in(size_t i, std::string& ziel) const {
  entfalten(std::string_view(daten_).substr(anfang(i), ende_[i] - anfang(i)), ziel);
}

// Appends with no sorting. The end offset is taken after compaction, so it is the new size of
// `daten_`.
void ArtikelListe::anhaengen(std::string_view zeile) {
  verdichten(zeile, daten_);
  ende_.push_back(static_cast<uint32_t>(daten_.size()));
}

// The line is compacted into its own string first so its length is known. `i` may be 0 to
// `size()`, and `anfang(size())` is the end of the last line. Every end after the new line grows
// by that length.
void ArtikelListe::einfuegen(size_t i, std::string_view zeile) {
  std::string form;
  verdichten(zeile, form);
  const size_t a = anfang(i);
  daten_.insert(a, form);
  ende_.insert(ende_.begin() + static_cast<std::ptrdiff_t>(i), static_cast<uint32_t>(a + form.size()));
  for (size_t j = i + 1; j < ende_.size(); ++j) ende_[j] += static_cast<uint32_t>(form.size());
}

// Every later end shrinks by the removed form's length, so offsets stay contiguous.
void ArtikelListe::entfernen(size_t i) {
  const size_t a = anfang(i), laenge = ende_[i] - a;
  daten_.erase(a, laenge);
  ende_.erase(ende_.begin() + static_cast<std::ptrdiff_t>(i));
  for (size_t j = i; j < ende_.size(); ++j) ende_[j] -= static_cast<uint32_t>(laenge);
}

// Upper bound: `bis` moves down only when `zeile` sorts strictly before the middle line. With rows
// "a", "b", "b", "c", inserting "B" folds to equal with the b rows and lands at index 3. `mitte`
// is one buffer reused on every probe.
size_t ArtikelListe::sortiert_einfuegen(std::string_view zeile) {
  // The first line that sorts after `zeile`.
  size_t von = 0, bis = size();
  std::string mitte;
  while (von < bis) {
    size_t m = von + (bis - von) / 2;
    zeile_in(m, mitte);
    if (zeile_vor(zeile, mitte))
      bis = m;
    else
      von = m + 1;
  }
  einfuegen(von, zeile);
  return von;
}

void ArtikelListe::reservieren(size_t zeilen, size_t bytes) {
  ende_.reserve(zeilen);
  daten_.reserve(bytes);
}

// Decodes every line through the iterator into a vector.
std::vector<std::string> ArtikelListe::zeilen() const { return {begin(), end()}; }

// Compares decoded lines, so two lists with equal text match whatever their compacted form.
bool ArtikelListe::operator==(const std::vector<std::string>& andere) const {
  if (andere.size() != size()) return false;
  std::string z;
  for (size_t i = 0; i < size(); ++i) {
    zeile_in(i, z);
    if (z != andere[i]) return false;
  }
  return true;
}

// With a one-character VAT code the line is 58 bytes: name in columns 1-25, price in 28-40, code
// in 43, EAN in 46-58. Those positions are what `felder_aus_zeile` and `code_schluessel` read
// back.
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
  // The VAT code sits in column 43, but columns 41-45 are read and trimmed on both sides. A column
  // of only blanks gives "".
  f.satz = a == std::string_view::npos ? "" : ohne_blanks_rechts(satz.substr(a));
  f.ean = ohne_blanks_rechts(spalten(zeile, 46, 13));
  return f;
}

std::string_view code_schluessel(std::string_view zeile) {
  // A view into `zeile`, valid only while it lives. Because EANs are padded, the key keeps
  // trailing blanks, which `code_13` adds to a searched code as well.
  return zeile.size() <= breite_ean ? zeile : zeile.substr(zeile.size() - breite_ean);
}

std::string code_13(std::string_view code) { return rechts_auffuellen(code, breite_ean); }

bool zeile_vor(std::string_view a, std::string_view b) {
  // When one line is a prefix of the other after case folding, the shorter sorts first, so "Abc"
  // comes before "abcd". The comparison is a strict ordering fit for `upper_bound`, `is_sorted`
  // and `stable_sort`.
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
  // The index is taken before `insert`, which invalidates `stelle`.
  size_t index = static_cast<size_t>(stelle - liste.begin());
  liste.insert(stelle, std::move(zeile));
  return index;
}

bool enthaelt_ohne_fall(std::string_view text, std::string_view teil) {
  // An empty `teil` matches every text.
  if (teil.empty()) return true;
  auto gleich = [](char x, char y) {
    return klein_1252(static_cast<unsigned char>(x)) == klein_1252(static_cast<unsigned char>(y));
  };
  return std::search(text.begin(), text.end(), teil.begin(), teil.end(), gleich) != text.end();
}

// An empty list is written as one empty entry, so the count field never holds -1. Example: {"ab"}
// gives 00000000 02000000 'a' 'b' (10 bytes), and an empty list gives 8 zero bytes. The exact size
// is summed first so `aus` is allocated once.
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

// Gives the same bytes as `liste_kodieren(liste.zeilen())` without building that vector; the
// reservation assumes 58-byte lines.
std::string liste_kodieren_kompakt(const ArtikelListe& liste) {
  if (liste.empty()) return liste_kodieren(std::vector<std::string>{});
  std::string aus;
  aus.reserve(4 + liste.size() * (4 + zeilen_laenge));
  anhaengen_le(aus, static_cast<uint32_t>(static_cast<int32_t>(liste.size()) - 1));
  std::string z;
  for (size_t i = 0; i < liste.size(); ++i) {
    liste.zeile_in(i, z);
    anhaengen_le(aus, static_cast<uint32_t>(z.size()));
    aus += z;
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
  // Reads leniently: each check below stops at the first broken entry and keeps what came before
  // it. Bytes after the last counted entry are ignored. `pos` never passes `daten.size()`, so the
  // subtractions cannot wrap.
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

bool artikel_liste_sichern(const std::filesystem::path& pfad, const ArtikelListe& liste) {
  return datei_schreiben(pfad, liste_kodieren_kompakt(liste));
}

// A missing or unreadable file gives an empty list, and a truncated container gives the entries
// read before the break.
std::vector<std::string> ReadArray(const std::filesystem::path& pfad) {
  auto inhalt = datei_lesen(pfad);
  if (!inhalt) return {};
  return liste_dekodieren(*inhalt);
}

bool container_ganz(std::string_view daten) {
  if (daten.size() < 4) return false;
  // The count is read as signed, so a value of 0x80000000 or more is negative and rejected.
  int32_t letzter = static_cast<int32_t>(lesen_le(daten, 0));
  if (letzter < 0) return false;
  size_t pos = 4;
  // `int64_t` keeps `i <= letzter` from overflowing when `letzter` is the largest int32. The final
  // `pos == daten.size()` rejects trailing bytes; a count of 0 with no entry fails at the length
  // check.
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
  // `symlink_status` does not follow a link, so a link whose target is gone counts as present and
  // goes on to reading.
  if (!std::filesystem::exists(std::filesystem::symlink_status(pfad, fehler))) return std::vector<std::string>{};
  auto inhalt = datei_lesen(pfad);
  if (!inhalt || !container_ganz(*inhalt)) return std::nullopt;
  return liste_dekodieren(*inhalt);
}

std::optional<ArtikelListe> artikel_liste_lesen(const std::filesystem::path& pfad) {
  std::error_code fehler;
  if (!std::filesystem::exists(std::filesystem::symlink_status(pfad, fehler))) return ArtikelListe{};
  auto inhalt = datei_lesen(pfad);
  if (!inhalt || !container_ganz(*inhalt)) return std::nullopt;
  // Sorted as views into the file's bytes; the till saves the list sorted, so mostly only the
  // check runs.
  std::vector<std::string_view> zeilen = liste_ansichten(*inhalt);
  // `stable_sort` keeps file order among lines equal after case folding. The views point into
  // `*inhalt`, which lives until the function returns.
  if (!std::is_sorted(zeilen.begin(), zeilen.end(), zeile_vor)) std::stable_sort(zeilen.begin(), zeilen.end(), zeile_vor);
  size_t bytes = 0;
  // The exact compacted size, so `daten_` is allocated once while the lines are appended.
  for (std::string_view z : zeilen) bytes += form_laenge(z);
  ArtikelListe liste;
  liste.reservieren(zeilen.size(), bytes);
  for (std::string_view z : zeilen) liste.anhaengen(z);
  return liste;
}

std::filesystem::path artikel_datei(const std::filesystem::path& ordner) { return ordner / "Artikel.dat"; }
std::filesystem::path presse_datei(const std::filesystem::path& ordner) { return ordner / "button.dll"; }

}  // namespace quovana
