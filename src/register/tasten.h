#pragma once
// Key input of the till: every key released in an entry field arrives at `text1_KeyUp`; the
// key filter admits only what an amount field may hold; typed characters go into the focused
// field as the keyboard would deliver them.
#include "register/kasse.h"

namespace quovana {

void text1_KeyUp(Kasse& k, int Index, int KeyCode, int Shift = 0);

// The key filter of an entry field: `KeyAscii` is changed in place, 0 drops the key.
void Text1_KeyPress(Kasse& k, int Index, int& KeyAscii);
// `oText` may be null (no field given).
void Check_NumericKey(int& KeyAscii, bool bAllowDecimal, bool bAllowNegative, const Feld* oText);

// The cashier may type into entry field `index`: price and quantity while enabled, the given
// amount only while a payment is open, the total and the change never.
bool feld_beschreibbar(const Kasse& k, int index);
// One typed character into the focused entry field: key filter, insertion at the caret (over
// the selection), change event. false when the filter dropped it.
bool eingeben(Kasse& k, char zeichen);
// Key code of a typed character as the keyboard reports its release.
int tastencode(char zeichen);
// Delivers one typed character to the focused entry field as the keyboard would: key filter,
// insertion at the caret (over the selection), change event, key release with the key code.
void tippen(Kasse& k, char zeichen);

// First F3: proposes the total as the given amount and moves to the given-amount field.
void zahlung_beginnen(Kasse& k);
// F2 in the given-amount field: proposes the total as the given amount and asks; the dispatch
// stops there and `unbar_bestaetigt` carries out the answer: yes completes and posts the
// receipt as non-cash, no returns to the given amount.
void unbar_zahlung(Kasse& k);
void unbar_bestaetigt(Kasse& k, bool ja);
// F11: enters or leaves the view of today's receipts.
void bon_ansicht(Kasse& k);

void x_abschneiden(Kasse& k);
// The company header that starts a new receipt.
void bon_kopf_schreiben(Kasse& k);

}  // namespace quovana
