#pragma once
// The typed values the core keeps. Texts of them are made only where a receipt, a file, a field
// or the display shows them (base/zahltext.h).
#include <cstdint>

namespace quovana {

// An amount in whole cents (12,50 EUR is 1250).
using Cent = std::int64_t;
// A receipt number; the counter file holds the last one issued.
using BonNr = std::int64_t;
// A VAT rate in hundredths of a percent (19 % is 1900).
using Satz = std::int32_t;

// The VAT contained in a gross amount at `satz`, in whole cents, rounded half away from zero:
// what a receipt prints as "Betrag enthält ... MWSt".
inline Cent enthaltene_steuer(Cent brutto, Satz satz) {
  const Cent zaehler = brutto * satz, nenner = 10000 + satz;
  const Cent betrag = ((zaehler < 0 ? -zaehler : zaehler) * 2 + nenner) / (2 * nenner);
  return zaehler < 0 ? -betrag : betrag;
}

}  // namespace quovana
