#pragma once
// The article record, its fixed-width line `artikel_zeile`, the sorted article list and the
// list container shared by the article file and the press title directory.
//
// Container: a 4-byte signed little-endian count (index of the last entry, so entries - 1),
// then for every entry a 4-byte unsigned little-endian byte length followed by that many
// Windows-1252 bytes. An empty list is stored as the count 0 and one empty entry.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quovana {

// Field widths of an article line.
inline constexpr size_t breite_bezeichnung = 25, breite_preis = 13, breite_satz = 1, breite_ean = 13;
inline constexpr size_t zeilen_laenge = 58;

struct ArtikelFelder {
  std::string bezeichnung, preis, satz, ean;
};

// Bezeichnung padded to 25, two blanks, VK-Preis padded to 13, two blanks, the VAT code, two
// blanks, EAN padded to 13. Longer fields are not cut (callers keep the widths).
std::string artikel_zeile(const ArtikelFelder& f);
// The fields taken back out of a line by position (name, price, code without trailing blanks,
// the VAT columns 41-45 without blanks around them).
ArtikelFelder felder_aus_zeile(std::string_view zeile);
// Lookup key: the last 13 characters of a line (the whole line when shorter).
std::string_view code_schluessel(std::string_view zeile);
// The code in its 13-character lookup form: padded with blanks on the right.
std::string code_13(std::string_view code);

// true when `a` sorts before `b`: byte order after folding letter case (Windows-1252).
bool zeile_vor(std::string_view a, std::string_view b);
// Inserts into a list kept in that order, after equal lines; returns the new index.
size_t sortiert_einfuegen(std::vector<std::string>& liste, std::string zeile);
// The article lines held in one block: every run of blanks (the padding of the fixed-width
// columns) shortened to one byte, and the end of every line in the block. A large article list
// takes about a third of what one string per line takes; lines come back byte for byte.
class ArtikelListe {
 public:
  class const_iterator {
   public:
    using value_type = std::string;
    using difference_type = std::ptrdiff_t;
    const_iterator() = default;
    const_iterator(const ArtikelListe* liste, size_t i) : liste_(liste), i_(i) {}
    std::string operator*() const { return (*liste_)[i_]; }
    const_iterator& operator++() {
      ++i_;
      return *this;
    }
    const_iterator operator++(int) {
      auto alt = *this;
      ++i_;
      return alt;
    }
    bool operator==(const const_iterator&) const = default;

   private:
    const ArtikelListe* liste_ = nullptr;
    size_t i_ = 0;
  };
  using iterator = const_iterator;
  using value_type = std::string;

  size_t size() const { return ende_.size(); }
  bool empty() const { return ende_.empty(); }
  std::string operator[](size_t i) const;
  // Line `i` into `ziel` (its buffer is reused: no allocation per line in a pass over the list).
  void zeile_in(size_t i, std::string& ziel) const;
  const_iterator begin() const { return {this, 0}; }
  const_iterator end() const { return {this, size()}; }

  void anhaengen(std::string_view zeile);
  void einfuegen(size_t i, std::string_view zeile);
  void entfernen(size_t i);
  // Inserted in the order of `zeile_vor`, after equal lines; returns the new index.
  size_t sortiert_einfuegen(std::string_view zeile);
  // Room for `zeilen` lines of `bytes` bytes in all, so a list read at once is not copied while
  // it grows.
  void reservieren(size_t zeilen, size_t bytes);
  std::vector<std::string> zeilen() const;
  // Bytes held for the lines.
  size_t speicher() const { return daten_.capacity() + ende_.capacity() * sizeof(uint32_t); }

  bool operator==(const ArtikelListe&) const = default;
  bool operator==(const std::vector<std::string>& andere) const;

 private:
  size_t anfang(size_t i) const { return i == 0 ? 0 : ende_[i - 1]; }
  std::string daten_;
  // A file is read only up to 512 MB, and a line's form is at most twice its length.
  std::vector<uint32_t> ende_;
};

// Case-insensitive containment (Windows-1252 letters).
bool enthaelt_ohne_fall(std::string_view text, std::string_view teil);

// The container bytes of a list (an empty list becomes one empty entry).
std::string liste_kodieren(const std::vector<std::string>& liste);
// The container bytes of the window's list, as `liste_kodieren` gives them for its lines.
std::string liste_kodieren_kompakt(const ArtikelListe& liste);
// Reads as far as the bytes allow: a negative or oversized count, an entry running past the
// end or a truncated length stop the reading; what was read completely is returned.
std::vector<std::string> liste_dekodieren(std::string_view daten);
// The same, as views into `daten` (valid while `daten` lives).
std::vector<std::string_view> liste_ansichten(std::string_view daten);

// Writes the list durably over the file at `pfad` (the old file stays until the new one is
// complete). false when the write failed.
[[nodiscard]] bool SaveArray(const std::filesystem::path& pfad, const std::vector<std::string>& liste);
[[nodiscard]] bool artikel_liste_sichern(const std::filesystem::path& pfad, const ArtikelListe& liste);
// The list stored at `pfad`; empty when there is no readable file.
std::vector<std::string> ReadArray(const std::filesystem::path& pfad);
// true when the bytes are one whole container: a count of 0 or more, every entry complete and
// nothing after the last one.
bool container_ganz(std::string_view daten);
// The list stored at `pfad` (empty when there is no file). Nothing when a file exists but
// cannot be read or is no whole container: such a file must not be replaced by what was read.
std::optional<std::vector<std::string>> liste_ganz_lesen(const std::filesystem::path& pfad);

// The same for the article window: the lines sorted without regard to case (lines equal in that
// order keep the file's order).
std::optional<ArtikelListe> artikel_liste_lesen(const std::filesystem::path& pfad);

// The article file in the program folder.
std::filesystem::path artikel_datei(const std::filesystem::path& ordner);
// The press title directory in the program folder.
std::filesystem::path presse_datei(const std::filesystem::path& ordner);

}  // namespace quovana
