/*
 * Resolves article codes at the till. A code starting with 414 or 419 is a press code: its price
 * comes from its own digits and its title from the press directory. Any other code is looked up in
 * the article file. ListenIndex holds a file's bytes, views of its entries and entry numbers
 * sorted by key; `auffrischen` re-reads the file only when its stat data changed, and `suchen`
 * runs `equal_range` over the sorted numbers. `index_fuer` keeps one index per path and key kind
 * for the program's whole run and refreshes it on each request.
 */
#include "articles/artikelsuche.h"

#include <sys/stat.h>

#include <algorithm>
#include <map>

#include "articles/artikeldatei.h"
#include "base/dateien.h"
#include "base/zahltext.h"

namespace quovana {

namespace {

std::string ohne_blanks_rechts(std::string t) {
  while (!t.empty() && t.back() == ' ') t.pop_back();
  return t;
}

bool vier_ziffern(std::string_view t) {
  return t.size() == 4 && std::all_of(t.begin(), t.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// A whole number with an optional sign and nothing else.
bool ganze_zahl(std::string_view t, int& wert) {
  // At most 9 characters keeps the value within int (999999999). A lone sign is rejected, and
  // `wert` is left untouched on failure. "-12" gives -12.
  if (t.empty() || t.size() > 9) return false;
  size_t i = t[0] == '-' || t[0] == '+' ? 1 : 0;
  if (i == t.size()) return false;
  int w = 0;
  for (; i < t.size(); ++i) {
    if (t[i] < '0' || t[i] > '9') return false;
    w = w * 10 + (t[i] - '0');
  }
  wert = t[0] == '-' ? -w : w;
  return true;
}

// The first request for a path and kind reads the file; later requests reuse the index, and
// `auffrischen` then re-reads it only after it changed on disk.
ListenIndex& index_fuer(const std::filesystem::path& pfad, ListenIndex::Schluessel art) {
  static std::map<std::pair<std::filesystem::path, int>, std::unique_ptr<ListenIndex>> alle;
  auto& platz = alle[{pfad, static_cast<int>(art)}];
  if (!platz) platz = std::make_unique<ListenIndex>(pfad, art);
  platz->auffrischen();
  return *platz;
}

}  // namespace

std::string titel_kodieren(std::string_view text) {
  std::string t(text);
  // Adds the shift modulo 256, so byte 250 becomes 1; `titel_dekodieren` subtracts it back.
  for (char& c : t) c = static_cast<char>(static_cast<unsigned char>(c) + titel_verschiebung);
  return t;
}

std::string titel_dekodieren(std::string_view text) {
  std::string t(text);
  for (char& c : t) c = static_cast<char>(static_cast<unsigned char>(c) - titel_verschiebung);
  return t;
}

std::string_view ListenIndex::schluessel_von(std::string_view eintrag) const {
  if (art_ == Schluessel::code) return code_schluessel(eintrag);
  // Title number key: the first 5 bytes, or the whole entry when it is shorter.
  return eintrag.substr(0, std::min<size_t>(5, eintrag.size()));
}

void ListenIndex::auffrischen() {
  Stempel neu;
  struct stat st {};
  // A failed `stat` or a non-regular file leaves the stamp all zero with `vorhanden` false, and it
  // reads as an empty list.
  if (::stat(pfad_.c_str(), &st) == 0 && S_ISREG(st.st_mode)) {
    neu.vorhanden = true;
    neu.geraet = static_cast<uint64_t>(st.st_dev);
    neu.knoten = static_cast<uint64_t>(st.st_ino);
    neu.groesse = static_cast<uint64_t>(st.st_size);
    neu.sek = static_cast<int64_t>(st.st_mtim.tv_sec);
    neu.nsek = static_cast<int64_t>(st.st_mtim.tv_nsec);
  }
  // An existing file that could not be read is also stamped, so it is tried again only after its
  // stat data changes.
  if (gelesen_ && neu == stempel_) return;
  eintraege_.clear();
  sortiert_.clear();
  daten_.clear();
  if (neu.vorhanden) {
    auto inhalt = datei_lesen(pfad_);
    if (inhalt) daten_ = std::move(*inhalt);
  }
  daten_.shrink_to_fit();
  // The views point into `daten_`, so they are rebuilt after every reload.
  eintraege_ = liste_ansichten(daten_);
  sortiert_.resize(eintraege_.size());
  for (uint32_t i = 0; i < sortiert_.size(); ++i) sortiert_[i] = i;
  // Keys are compared as plain bytes, with no case folding. The stable sort keeps file order among
  // equal keys, which `suchen` returns.
  std::stable_sort(sortiert_.begin(), sortiert_.end(), [this](uint32_t a, uint32_t b) {
    return schluessel_von(eintraege_[a]) < schluessel_von(eintraege_[b]);
  });
  stempel_ = neu;
  gelesen_ = true;
}

std::vector<std::string_view> ListenIndex::suchen(std::string_view schluessel) const {
  // `equal_range` calls the comparator with (entry, key) and with (key, entry); `if constexpr`
  // picks the side by the argument's type.
  auto [von, bis] =
      std::equal_range(sortiert_.begin(), sortiert_.end(), schluessel, [this](const auto& a, const auto& b) {
        if constexpr (std::is_same_v<std::decay_t<decltype(a)>, uint32_t>)
          return schluessel_von(eintraege_[a]) < b;
        else
          return a < schluessel_von(eintraege_[b]);
      });
  std::vector<std::string_view> treffer;
  for (auto i = von; i != bis; ++i) treffer.push_back(eintraege_[*i]);
  return treffer;
}

size_t ListenIndex::speicher() const {
  return daten_.capacity() + eintraege_.capacity() * sizeof(std::string_view) + sortiert_.capacity() * sizeof(uint32_t);
}

ListenIndex& artikel_index(const std::filesystem::path& ordner) {
  return index_fuer(artikel_datei(ordner), ListenIndex::Schluessel::code);
}

ListenIndex& presse_index(const std::filesystem::path& ordner) {
  return index_fuer(presse_datei(ordner), ListenIndex::Schluessel::titelnummer);
}

std::string presse_titel(const std::filesystem::path& ordner, std::string_view code) {
  std::string titel = "Presse ";
  // Characters 4-8 of the code are shifted like the directory's stored keys before the search. A
  // code shorter than 8 characters gives fewer than 5 bytes and keeps "Presse ".
  std::string nummer = titel_kodieren(code.size() > 3 ? code.substr(3, 5) : std::string_view());
  if (nummer.size() != 5) return titel;
  for (std::string_view eintrag : presse_index(ordner).suchen(nummer))
    titel = titel_dekodieren(eintrag.size() > 5 ? eintrag.substr(5, 25) : std::string_view());
  return titel;
}

std::string presse_preis(std::string_view code, std::string_view dez) {
  if (code.substr(0, 3) != "414" && code.substr(0, 3) != "419") return "";
  // Indexes 8-11: in "4141234501995" these are "0199", so 199 cents go to `cent_format_00`.
  std::string_view ziffern = code.size() > 8 ? code.substr(8, 4) : std::string_view();
  if (!vier_ziffern(ziffern)) return "";
  int cent = 0;
  // The result needs no check: `vier_ziffern` has already proved four digits.
  ganze_zahl(ziffern, cent);
  return cent_format_00(cent, dez);
}

Fund artikel_finden(const std::filesystem::path& ordner, const std::string& code, std::string_view dez) {
  Fund fund;
  const std::string praefix = code.substr(0, 3);
  if (praefix == "414" || praefix == "419") {
    fund.preis = ohne_blanks_rechts(presse_preis(code, dez));
    if (fund.preis.empty()) {
      fund.art = Fund::Art::presse_ohne_preis;
      return fund;
    }
    fund.art = Fund::Art::gefunden;
    fund.text = ohne_blanks_rechts(presse_titel(ordner, code));
    // Prefix 414 gives VAT code 1 and prefix 419 gives code 2.
    fund.satz = praefix == "414" ? 1 : 2;
    return fund;
  }
  // The full `code` is compared with each entry's last 13 characters, blank padding included.
  auto treffer = artikel_index(ordner).suchen(code);
  if (treffer.empty()) return fund;
  fund.art = Fund::Art::gefunden;
  // Every match is applied in file order, so the last one wins, and an unreadable VAT column
  // keeps the code an earlier match (or the previous line) left.
  for (std::string_view zeile : treffer) {
    ArtikelFelder f = felder_aus_zeile(zeile);
    fund.text = f.bezeichnung;
    fund.preis = f.preis;
    int satz = 0;
    if (ganze_zahl(f.satz, satz)) fund.satz = satz;
  }
  return fund;
}

}  // namespace quovana
