#pragma once
// Corrections of the open receipt and the code lookup, as the key dispatch calls them.
// Placeholders until the corrections unit replaces these bodies with its own.
#include <string>

#include "register/kasse.h"

namespace quovana {

inline void rabatt(Kasse&) {}          // F4: percentage discount on the last line
inline void freie_eingabe(Kasse&) {}   // Insert: free entry of text, price and VAT code
inline void bon_abbruch(Kasse&) {}     // F9: cancel the whole receipt
inline void pos_storno(Kasse&) {}      // F10: void the last line
// Enter on a 13-character entry: looks the code up and books the line (`modus` 1 from the till).
inline void Daten_suchen(Kasse&, const std::string& /*code*/, int /*modus*/) {}

}  // namespace quovana
