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

void x_abschneiden(Kasse& k);
// The company header that starts a new receipt.
void bon_kopf_schreiben(Kasse& k);

}  // namespace quovana
