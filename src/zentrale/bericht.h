#pragma once
// The consolidated report: per till and for all tills, the gross per VAT rate, cash, non-cash
// and the count of receipts of a span of days, read from the views of the central database
// (which the till's role may read for every till).
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/ergebnis.h"
#include "zentrale/konfig.h"

namespace quovana {

struct Datum {
  int jahr = 0, monat = 0, tag = 0;
  std::string iso() const;      // 2026-03-01
  std::string deutsch() const;  // 01.03.2026
  auto operator<=>(const Datum&) const = default;
};
// "2026-03-01" or "01.03.2026"; nothing for anything else or a day the calendar lacks.
std::optional<Datum> datum_lesen(const std::string& text);

struct KassenUmsatz {
  std::string kasse;                                          // "" for the total of all tills
  std::vector<std::pair<std::int32_t, std::int64_t>> saetze;  // VAT rate (hundredths of %) → gross cents
  std::int64_t brutto = 0, bar = 0, unbar = 0;
  std::int64_t bons = 0;
};
struct ZentralBericht {
  Datum von, bis;
  std::vector<KassenUmsatz> kassen;
  KassenUmsatz gesamt;
};

// Asks the server; the German reason (masked) when it cannot.
Ergebnis<ZentralBericht> zentral_bericht_holen(const ZentraleKonfig& k, const Datum& von, const Datum& bis);
// The report as text (UTF-8), one block per till and one for all.
std::string zentral_bericht_text(const ZentralBericht& b);
// 1234567 → "12.345,67"; 1900 → "19,00"
std::string geld_text(std::int64_t cent);

}  // namespace quovana
