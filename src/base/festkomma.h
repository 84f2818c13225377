#pragma once
// Numbers read from text straight into whole units (cents, pieces, receipt numbers) without a
// floating number in between. The same two rules as base/zahltext.h, the leading-number rule
// and the locale rule; what lies beyond the units kept is rounded, or asked for, exactly as
// written.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "base/werte.h"

namespace quovana {

// Where a value read stops growing: beyond every amount and number the till keeps, and small
// enough that a sum or a product with an amount stays exact.
inline constexpr std::int64_t festkomma_grenze = 1'000'000'000'000'000'000;

// A number read in units of 10^-stellen.
struct Festkomma {
  bool negativ = false;
  std::int64_t betrag = 0;     // magnitude in units, cut off (at most festkomma_grenze)
  bool rest = false;           // digits below the unit that are not all 0
  bool rest_ab_halb = false;   // those digits make at least half a unit
  bool zu_gross = false;       // the magnitude lies beyond festkomma_grenze

  // Rounded half away from zero (1,005 gives 101 cents).
  std::int64_t gerundet() const {
    const std::int64_t b = betrag + (rest_ab_halb && !zu_gross ? 1 : 0);
    return negativ ? -b : b;
  }
  // The next whole unit up (a receipt number 12.5 counts as 13).
  std::int64_t aufgerundet() const {
    const std::int64_t b = betrag + (rest && !negativ && !zu_gross ? 1 : 0);
    return negativ ? -b : b;
  }
  bool groesser_null() const { return !negativ && (betrag > 0 || rest); }
  bool kleiner_null() const { return negativ && (betrag > 0 || rest); }
  bool ganz() const { return !rest && !zu_gross; }
};

// Leading-number rule (as `fuehrende_zahl`): 0 for a text without a number.
Festkomma fuehrender_wert(std::string_view text, int stellen);
// Locale rule (as `lokale_zahl`): none when the whole text is no such number.
std::optional<Festkomma> lokaler_wert(std::string_view text, std::string_view dez, int stellen);

// An amount written with the locale's separator, in whole cents rounded half away from zero.
inline std::optional<Cent> lokale_cent(std::string_view text, std::string_view dez) {
  const auto w = lokaler_wert(text, dez, 2);
  if (!w) return std::nullopt;
  return w->gerundet();
}

// An amount in the signed-number form of `zahl_text` (1250 gives " 12.5", -300 "-3"): whole
// units without decimals, otherwise "." and the decimals without trailing zeros.
std::string zahl_text_cent(Cent cent);

}  // namespace quovana
