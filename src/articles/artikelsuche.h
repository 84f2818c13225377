#pragma once
// The lookup of an article code: press codes carry title number and price, every other code is
// found in the article file. The article file and the press title directory are read only when
// they changed on disk since the last lookup, and indexed by their keys.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quovana {

// Shift of the press title directory's scrambling.
inline constexpr int titel_verschiebung = 7;

std::string titel_kodieren(std::string_view text);
std::string titel_dekodieren(std::string_view text);

// "Presse " or the title of the code's title number (characters 4-8) from the directory.
std::string presse_titel(const std::filesystem::path& ordner, std::string_view code);
// The price of a press code (characters 9-12, cents) with two decimals and `dez`; "" for a
// code without press prefix or whose price characters are not four digits.
std::string presse_preis(std::string_view code, std::string_view dez);

// What a 13-character code stands for: a press code with its title and price, the last article
// of the article file with that code, or nothing known. Booking it is the till's job.
struct Fund {
  enum class Art { unbekannt, gefunden, presse_ohne_preis };
  Art art = Art::unbekannt;
  std::string text;         // receipt text of the line
  std::string preis;        // unit price as typed into the price field
  std::optional<int> satz;  // VAT code; none when the article file's column is unreadable
};
Fund artikel_finden(const std::filesystem::path& ordner, const std::string& code, std::string_view dez);

// A list file held in memory with its entries sorted by a key, re-read only when the file's
// identity, size or modification time changed.
class ListenIndex {
 public:
  enum class Schluessel { code, titelnummer };  // last 13 characters, or characters 1-5
  ListenIndex(std::filesystem::path pfad, Schluessel art) : pfad_(std::move(pfad)), art_(art) {}
  // Brings the index up to date with the file (a missing file reads as an empty list).
  void auffrischen();
  // Entries with the key, in file order.
  std::vector<std::string_view> suchen(std::string_view schluessel) const;
  size_t anzahl() const { return eintraege_.size(); }
  // Bytes held for the file's contents and the index.
  size_t speicher() const;

 private:
  std::string_view schluessel_von(std::string_view eintrag) const;
  std::filesystem::path pfad_;
  Schluessel art_;
  bool gelesen_ = false;
  struct Stempel {
    uint64_t geraet = 0, knoten = 0, groesse = 0;
    int64_t sek = 0, nsek = 0;
    bool vorhanden = false;
    bool operator==(const Stempel&) const = default;
  } stempel_;
  std::string daten_;
  std::vector<std::string_view> eintraege_;
  std::vector<uint32_t> sortiert_;  // entry numbers by key, then by file order
};

// The index of the article file and of the press title directory of a program folder, kept
// between lookups.
ListenIndex& artikel_index(const std::filesystem::path& ordner);
ListenIndex& presse_index(const std::filesystem::path& ordner);

}  // namespace quovana
