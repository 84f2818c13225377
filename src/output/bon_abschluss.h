#pragma once
// The completion block of a paid receipt, the display halves of the payment and the reprint of
// the last receipt. The completion order itself is the till's (register/bon_abschliessen.h).

#include <string>

#include "base/kassendaten.h"

namespace quovana {

// The completion block appended to the receipt text for receipt number `nr`.
std::string abschluss_block(const Kassendaten& k, BonNr nr);

// One half of the display: a word and an amount right-aligned in 20 characters. An amount too
// long for the word keeps its right end, so the half stays 20 wide.
std::string display_haelfte(const std::string& wort, const std::string& betrag);
// F12: prints the last receipt (`Text6`) when there is one.
Ergebnis<> letzten_bon_drucken(Kassendaten& k);

}  // namespace quovana
