#pragma once
// Article codes at the till: a code from the price field or from the article window becomes a
// receipt line, and an unknown code opens the article window filled with it.
#include <string>

#include "register/kasse.h"

namespace quovana {

// Turns a 13-character code into a receipt line (`herkunft` 1 from the till's entry field, 0
// from the article window). An unknown code asks for the article window, pre-filled.
void Daten_suchen(Kasse& k, const std::string& code, int herkunft);
// Serves what the article window asked the till to book (`ArtikelVerwaltung::buchen`), once
// the window's operation has returned.
void artikel_wunsch_bedienen(Kasse& k);

}  // namespace quovana
