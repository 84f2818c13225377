#pragma once
// A message that a core operation leaves for the window: the window shows it once the
// operation has returned, so the core decides without opening a dialog itself. Texts are
// Windows-1252, as every text inside the core.
#include <string>

#include "base/dienste.h"
#include "base/zahltext.h"

namespace quovana {

struct Meldung {
  std::string text;
  std::string titel;
  Symbol symbol = Symbol::keins;
};

// From the UTF-8 texts of the source code.
inline Meldung meldung_utf8(const std::string& text, const std::string& titel, Symbol symbol) {
  return Meldung{w1252(text), w1252(titel), symbol};
}

}  // namespace quovana
