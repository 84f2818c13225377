#pragma once
// Corrections of the open receipt (discount, free entry, line void, receipt cancel) and the
// code lookup the key dispatch calls.
#include <cstdint>
#include <string>

#include "register/artikel_buchen.h"
#include "register/kasse.h"

namespace quovana {

// The largest discount in percent.
inline constexpr std::int64_t hoechstrabatt = 100;
// A discount's percentage is read to this many decimals (units of rabatt_einheit per percent).
inline constexpr int rabatt_stellen = 12;
inline constexpr std::int64_t rabatt_einheit = 1'000'000'000'000;

// F4 / "Rabatt %": the percentage typed into the price field off the last line's unit price,
// booked into the last line's group.
void rabatt(Kasse& k);
// Insert / "Freie Eingabe": opens a receipt when none is open and asks for the free entry
// window.
void freie_eingabe(Kasse& k);
// "OK " of the free entry window: books `text` at `preis` (as typed) with VAT code `satz`
// (1, 2, 3) as an article line. false (with a beep) when text or price is missing or the
// price is no amount in the locale's notation; the window then stays open.
bool freie_eingabe_buchen(Kasse& k, const std::string& text, const std::string& preis, int satz);
// F9 / "Bon-Abbruch": cancels the whole receipt after a question.
void bon_abbruch(Kasse& k);
// The cancel of a receipt with lines once the cashier has agreed: journal line, the receipt
// with its cancel marks into the archive, the register emptied. false when the journal could
// not hold it (reported; the receipt stays open).
bool bon_abbruch_buchen(Kasse& k);
// F10 / "Pos.storno": books the last line once more with the negated unit price.
void pos_storno(Kasse& k);
}  // namespace quovana
