#include "output/escpos.h"

namespace quovana::escpos {

std::string zeichen_umsetzen(std::string_view text) {
  std::string aus(text);
  for (char& c : aus) {
    switch (static_cast<unsigned char>(c)) {
      case 0xFC:
        c = '\x81';
        break;  // ü
      case 0xDF:
        c = '\xE1';
        break;  // ß
      case 0xE4:
        c = '\x84';
        break;  // ä
      case 0xF6:
        c = '\x94';
        break;  // ö
      case 0xDC:
        c = '\x9A';
        break;  // Ü
      case 0xD6:
        c = '\x99';
        break;  // Ö
      case 0xC4:
        c = '\x8E';
        break;  // Ä
      case 0xB0:
        c = '\xF8';
        break;  // °
      default:
        break;
    }
  }
  return aus;
}

}  // namespace quovana::escpos
