#pragma once
// A message for the owner or the cashier: what a core operation has to tell, shown by the
// window once the operation has returned, so the core decides without opening a dialog itself.
// Texts are Windows-1252, as every text inside the core.
#include <string>

namespace quovana {

enum class Symbol { keins, kritisch, information };

struct Meldung {
  std::string text;
  std::string titel;
  Symbol symbol = Symbol::keins;
};

// From the UTF-8 texts of the source code.
Meldung meldung_utf8(const std::string& text, const std::string& titel, Symbol symbol);

}  // namespace quovana
