#pragma once
// The article record, its fixed-width line `artikel_zeile`, the sorted article list and the
// list container shared by the article file and the press title directory.
//
// Container: a 4-byte signed little-endian count (index of the last entry, so entries - 1),
// then for every entry a 4-byte unsigned little-endian byte length followed by that many
// Windows-1252 bytes. An empty list is stored as the count 0 and one empty entry.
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
// Case-insensitive containment (Windows-1252 letters).
bool enthaelt_ohne_fall(std::string_view text, std::string_view teil);

// The container bytes of a list (an empty list becomes one empty entry).
std::string liste_kodieren(const std::vector<std::string>& liste);
// Reads as far as the bytes allow: a negative or oversized count, an entry running past the
// end or a truncated length stop the reading; what was read completely is returned.
std::vector<std::string> liste_dekodieren(std::string_view daten);
// The same, as views into `daten` (valid while `daten` lives).
std::vector<std::string_view> liste_ansichten(std::string_view daten);

// Writes the list durably over the file at `pfad` (the old file stays until the new one is
// complete). false when the write failed.
[[nodiscard]] bool SaveArray(const std::filesystem::path& pfad, const std::vector<std::string>& liste);
// The list stored at `pfad`; empty when there is no readable file.
std::vector<std::string> ReadArray(const std::filesystem::path& pfad);
// true when the bytes are one whole container: a count of 0 or more, every entry complete and
// nothing after the last one.
bool container_ganz(std::string_view daten);
// The list stored at `pfad` (empty when there is no file). Nothing when a file exists but
// cannot be read or is no whole container: such a file must not be replaced by what was read.
std::optional<std::vector<std::string>> liste_ganz_lesen(const std::filesystem::path& pfad);

// The article file in the program folder.
std::filesystem::path artikel_datei(const std::filesystem::path& ordner);
// The press title directory in the program folder.
std::filesystem::path presse_datei(const std::filesystem::path& ordner);

}  // namespace quovana
