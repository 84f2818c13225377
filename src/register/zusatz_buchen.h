#pragma once
// "Übernehmen" of the entry window for extra income or an extra expense: the profile file,
// the journal event, the voucher in the receipt box and the archive, the used-up number.
#include <string>

#include "base/kassendaten.h"
#include "books/zusatz.h"
#include "register/kasse.h"

namespace quovana {

enum class ZusatzStand {
  voll,        // all 100 entry numbers are used: nothing saved
  abgewiesen,  // empty description or amount, an amount that is no number or zero: a beep
  fehler,      // the profile file could not be read whole or written (reported): nothing saved
  gebucht,     // saved; the voucher is the last receipt
};

// `wert` is the amount field: it is formatted "0.00" first, as leaving the field does, and
// the caller gets the formatted text back.
ZusatzStand zusatz_uebernehmen(Kassendaten& k, ZusatzArt art, std::string& wert, const std::string& bezeichnung);
// The same at the till: refused while a receipt is open (the voucher would replace its text);
// after a booked entry the reprint button prints the voucher.
ZusatzStand zusatz_an_der_kasse(Kasse& k, ZusatzArt art, std::string& wert, const std::string& bezeichnung);

}  // namespace quovana
