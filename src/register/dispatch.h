#pragma once
// Key and button dispatch of the till: every key released in an entry field arrives at
// `text1_KeyUp`; the change, focus and click events of the entry fields keep hints and
// button states current; the key filter admits only what an amount field may hold.
#include "register/kasse.h"

namespace quovana {

void text1_KeyUp(Kasse& k, int Index, int KeyCode, int Shift = 0);
void Text1_Change(Kasse& k, int Index);
void Text1_GotFocus(Kasse& k, int Index);
void Text1_LostFocus(Kasse& k, int Index);
void Text1_Click(Kasse& k, int Index);

// The key filter of an entry field: `KeyAscii` is changed in place, 0 drops the key.
void Text1_KeyPress(Kasse& k, int Index, int& KeyAscii);
// `oText` may be null (no field given).
void Check_NumericKey(int& KeyAscii, bool bAllowDecimal, bool bAllowNegative, const Feld* oText);

// One typed character into the focused entry field: key filter, insertion at the caret (over
// the selection), change event. false when the filter dropped it.
bool eingeben(Kasse& k, char zeichen);
// Key code of a typed character as the keyboard reports its release.
int tastencode(char zeichen);
// Touch buttons: digits, separator, X, minus, backspace (`zahl(0..13)`), group keys
// (`Warengrupped3(0..3)`).
void zahl_knopf(Kasse& k, int i);
void gruppen_knopf(Kasse& k, int i);
// The entry field a touch button types into: Text1(3), Text1(1) or Text1(0) by `letztes_feld`.
int aktives_feld(const Kasse& k);

// Delivers one typed character to the focused entry field as the keyboard would: key filter,
// insertion at the caret (over the selection), change event, key release with the key code.
void tippen(Kasse& k, char zeichen);

// First F3: proposes the total as the given amount and moves to the given-amount field.
void zahlung_beginnen(Kasse& k);
// F2 in the given-amount field: asks, then completes and posts the receipt as non-cash.
// false when the cashier declined (the dispatch stops there).
bool unbar_zahlung(Kasse& k);
// F11: enters or leaves the view of today's receipts.
void bon_ansicht(Kasse& k);
// `command1(0)`, key E: asks the window layer for the settings.
void einstellungen_knopf(Kasse& k);
// `command1(1)`, key B: writes the day totals and asks the window layer to end the program.
// When the totals cannot be stored, the cashier is asked before they are given up.
void beenden_knopf(Kasse& k);
// Touch buttons `Warengrupped3(4)`, `F3`, `unbar`, `storno`, `abb`, `ansehen`, `F12`.
void artikel_knopf(Kasse& k);
void f3_knopf(Kasse& k);
void unbar_knopf(Kasse& k);
void storno_knopf(Kasse& k);
void abb_knopf(Kasse& k);
void ansehen_knopf(Kasse& k);
void f12_knopf(Kasse& k);

void x_abschneiden(Kasse& k);
// The company header that starts a new receipt.
void bon_kopf_schreiben(Kasse& k);

}  // namespace quovana
