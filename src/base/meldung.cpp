/*
 * Converts both texts from UTF-8 to Windows-1252; the symbol passes unchanged.
 */
#include "base/meldung.h"

#include "base/zahltext.h"

namespace quovana {

Meldung meldung_utf8(const std::string& text, const std::string& titel, Symbol symbol) {
  return Meldung{w1252(text), w1252(titel), symbol};
}

}  // namespace quovana
