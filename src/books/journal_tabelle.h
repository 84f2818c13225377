#pragma once
// The journal viewer's table: one month file as rows of eleven cells, sorted by a column, the
// turnover per day for the chart, the cells of a printed row and the copy for handing on.
#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "base/dienste.h"
#include "base/werte.h"

namespace quovana {

using JournalZeile = std::array<std::string, 11>;

// In which order the locale's short date writes day, month and year (positions 0..2).
struct DatumsFolge {
  int tag = 0, monat = 1, jahr = 2;
};
// Found by writing a known date (22 November 2033) in the locale's short form.
DatumsFolge datums_folge(const Gebietsschema& ort);

// A cell longer than this is kept cut: the journal writes short cells, and a damaged or
// foreign file with a line of megabytes must neither fill the memory nor stall the view, the
// sort or the print (which fits every cell into a few millimetres anyway).
inline constexpr size_t journal_zellenlaenge = 1000;
// The viewer shows at most this many characters of a cell, followed by "...".
inline constexpr size_t journal_anzeigelaenge = 200;

class JournalTabelle {
 public:
  // Every line of the text becomes one row in file order: split at ";", fields 1..11 into
  // the cells (each cut after `journal_zellenlaenge` bytes), further fields dropped, missing
  // ones empty (a foreign or damaged line).
  void laden_aus_text(const std::string& inhalt);
  // The same in steps: appends the rows of at most `hoechstens` lines from byte `ab` on and
  // returns where the next step begins (the text's size when all is read).
  size_t zeilen_anhaengen(const std::string& inhalt, size_t ab, size_t hoechstens);
  // Reads the file; false (and an empty table) when it cannot be read.
  bool laden(const std::filesystem::path& pfad);
  void leeren() {
    zeilen_.clear();
    folge_.clear();
  }

  // The rows in file order (what the day chart reads).
  const std::vector<JournalZeile>& zeilen() const { return zeilen_; }
  // Row `i` in the order shown (file order until the first sort).
  const JournalZeile& zeile(size_t i) const { return zeilen_[folge_[i]]; }
  size_t anzahl() const { return zeilen_.size(); }

  // A header click: the one direction of the whole table is reversed, then the rows are
  // ordered by `spalte` (0..10). Amounts and the receipt number compare as numbers, date and
  // time as date and time, other columns as text without regard to case; a cell that is no
  // number (a header or closing row) sorts before the numbers. Equal keys keep their order.
  void sortieren(int spalte, const std::string& dezimalzeichen, DatumsFolge folge);
  bool aufsteigend() const { return aufsteigend_; }
  int sortierspalte() const { return spalte_; }

 private:
  std::vector<JournalZeile> zeilen_;
  // The order shown, as row numbers: a sort rearranges these and never moves the rows.
  std::vector<uint32_t> folge_;
  // Before the first click the direction counts as descending, so the first click sorts
  // ascending.
  bool aufsteigend_ = false;
  int spalte_ = -1;
};

// A cell as the viewer shows it: a date in the first column in the locale's short date, a time
// in the second in the locale's time form (the file keeps its own "11-12-2024", "14-03-22"),
// every other text as it is, cut after `journal_anzeigelaenge` characters.
std::string journal_anzeige(const std::string& zelle, int spalte, DatumsFolge folge, const Gebietsschema& ort);

// Turnover of one day from the "Umsatz" events, cash and non-cash.
struct TagesUmsatz {
  Cent bar = 0, unbar = 0;
};
// Day of the month -> turnover. A receipt counts as non-cash when the non-cash total rose with
// it; the first receipt of a file (whose previous totals are unknown) counts as cash.
std::map<int, TagesUmsatz> umsatz_pro_tag(const std::vector<JournalZeile>& zeilen, const std::string& dezimalzeichen,
                                          DatumsFolge folge);

// One printed cell: its left edge in mm and the fitted text.
struct DruckZelle {
  double x_mm = 0;
  std::string text;
};
// The cells of one printed table row for a layout such as ">25|>15|…" starting at `x_mm`:
// fields beyond the layout are not printed, missing fields are empty. A text is cut at its
// end while wider than the column, then ">" pads it with blanks in front and "^" on both
// sides until it reaches the width, and trailing blanks go. `breite_mm` measures a text.
std::vector<DruckZelle> tabellenzeile(double x_mm, const std::string& layout, const std::string& zeile,
                                      const std::function<double(const std::string&)>& breite_mm);
// The header row and the column layout of the printed journal.
extern const char* const journal_druckkopf;
extern const char* const journal_drucklayout;

// Copies the loaded file to `Journal.cvs` in `ziel_ordner`, replacing an earlier copy.
bool journal_weitergeben(const std::filesystem::path& quelle, const std::filesystem::path& ziel_ordner);

}  // namespace quovana
