#pragma once
// The till's touch buttons: digits and group keys type into the active field or run the key
// dispatch; the command buttons run the dispatch with their key code.
#include "register/kasse.h"

namespace quovana {

// Touch buttons: digits, separator, X, minus, backspace (`zahl(0..13)`), group keys
// (`Warengrupped3(0..3)`).
void zahl_knopf(Kasse& k, int i);
void gruppen_knopf(Kasse& k, int i);
// The entry field a touch button types into: Text1(3), Text1(1) or Text1(0) by `letztes_feld`.
int aktives_feld(const Kasse& k);

// `command1(0)`, key E: asks the window layer for the settings.
void einstellungen_knopf(Kasse& k);
// `command1(1)`, key B: writes the day totals and asks the window layer to end the program.
// When the totals cannot be stored, the cashier is asked before they are given up. With a
// receipt with lines open, nothing is written yet: the cashier is asked `beenden_frage`, and
// yes runs `bon_abbrechen_und_beenden`.
void beenden_knopf(Kasse& k);
// The cashier agreed to end with the receipt open: the receipt is cancelled as F9 cancels it
// (journal line, archive), then the program ends as by `beenden_knopf`. When the cancel could
// not be recorded the sale stays open and the program keeps running.
void bon_abbrechen_und_beenden(Kasse& k);
inline constexpr const char* beenden_frage = "Der Bon ist noch offen. Bon abbrechen und Programm beenden?";
inline constexpr const char* beenden_frage_titel = "Programm beenden";
// Touch buttons `Warengrupped3(4)`, `F3`, `unbar`, `storno`, `abb`, `ansehen`, `F12`.
void artikel_knopf(Kasse& k);
void f3_knopf(Kasse& k);
void unbar_knopf(Kasse& k);
void storno_knopf(Kasse& k);
void abb_knopf(Kasse& k);
void ansehen_knopf(Kasse& k);
void f12_knopf(Kasse& k);

}  // namespace quovana
