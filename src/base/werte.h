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

// `zaehler / nenner` (nenner > 0) in whole cents, rounded half away from zero. Wide enough for
// the products of day totals and rates.
__extension__ using Breit = __int128;
inline Cent gerundet(Breit zaehler, Breit nenner) {
  const Breit betrag = ((zaehler < 0 ? -zaehler : zaehler) * 2 + nenner) / (2 * nenner);
  return static_cast<Cent>(zaehler < 0 ? -betrag : betrag);
}

// The VAT contained in a gross amount at `satz`: what a receipt prints as "Betrag enthält ...
// MWSt".
inline Cent enthaltene_steuer(Cent brutto, Satz satz) { return gerundet(Breit{brutto} * satz, 10000 + satz); }
// The VAT contained in two gross amounts at their rates, added before it is rounded once: the
// tax of a closing.
inline Cent enthaltene_steuer(Cent brutto_a, Satz satz_a, Cent brutto_b, Satz satz_b) {
  return gerundet(Breit{brutto_a} * satz_a * (10000 + satz_b) + Breit{brutto_b} * satz_b * (10000 + satz_a),
                  Breit{10000 + satz_a} * (10000 + satz_b));
}
// The net part of a gross amount at `satz`, rounded on its own: a closing's "Netto-Einn.".
inline Cent netto_anteil(Cent brutto, Satz satz) { return gerundet(Breit{brutto} * 10000, 10000 + satz); }

}  // namespace quovana
