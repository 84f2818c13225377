#pragma once
// Keys as a cashier presses them, for the tests that drive the till's key dispatch.
#include <string_view>

#include "register/dispatch.h"
#include "support/fakes.h"

namespace quovana::test {

// Types a text into the focused field, one key after the other; what a key tells or asks is
// served before the next one, as the till window does.
inline void tippe(Kasse& k, std::string_view text) {
  for (char c : text) {
    tippen(k, c);
    bedienen(k);
  }
}

// A key released in field `feld`, served as the till window serves it.
inline void taste(Kasse& k, int feld, int code, int shift = 0) {
  text1_KeyUp(k, feld, code, shift);
  bedienen(k);
}

// A receipt with every kind of line, paid in cash: 3 x 2,50 (F5), 1,20 (F6), 10 % discount
// (F4), 4,00 (F5) voided again (F10), then 10,00 given.
inline void bon_mit_rabatt_und_storno(Kasse& k) {
  fokus_auf(k, 0);
  tippe(k, "3");
  taste(k, 0, taste::x);
  tippe(k, "2,50");
  taste(k, 0, taste::f5);
  tippe(k, "1,20");
  taste(k, 0, taste::f6);
  tippe(k, "10");
  taste(k, 0, taste::f4);
  tippe(k, "4,00");
  taste(k, 0, taste::f5);
  taste(k, 0, taste::f10);
  taste(k, 0, taste::f3);
  tippe(k, "10");
  taste(k, 3, taste::f3);
}

}  // namespace quovana::test
