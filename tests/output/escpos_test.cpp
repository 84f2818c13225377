#include "output/escpos.h"

#include <gtest/gtest.h>
#include <iconv.h>

#include <optional>
#include <string>

#include "base/zahltext.h"

namespace quovana {
namespace {

// What the system's iconv makes of one Windows-1252 byte in code page 437; nothing when the
// code page lacks the character.
std::optional<std::string> iconv_cp437(unsigned char b) {
  iconv_t cd = ::iconv_open("CP437", "WINDOWS-1252");
  if (cd == reinterpret_cast<iconv_t>(-1)) return std::nullopt;
  char ein[1] = {static_cast<char>(b)};
  char aus[8];
  char* ein_p = ein;
  char* aus_p = aus;
  size_t ein_n = 1, aus_n = sizeof aus;
  size_t r = ::iconv(cd, &ein_p, &ein_n, &aus_p, &aus_n);
  ::iconv_close(cd);
  if (r == static_cast<size_t>(-1)) return std::nullopt;
  return std::string(aus, sizeof aus - aus_n);
}

TEST(Escpos, TabelleStimmtMitIconvUeberein) {
  iconv_t probe = ::iconv_open("CP437", "WINDOWS-1252");
  ASSERT_NE(probe, reinterpret_cast<iconv_t>(-1)) << "iconv kennt CP437 nicht";
  ::iconv_close(probe);
  for (int b = 0; b < 256; ++b) {
    const std::string ein(1, static_cast<char>(b));
    const std::string aus = escpos::zeichen_umsetzen(ein);
    if (b < 0x80) {
      EXPECT_EQ(aus, ein) << b;
      continue;
    }
    if (auto erwartet = iconv_cp437(static_cast<unsigned char>(b))) {
      EXPECT_EQ(aus, *erwartet) << std::hex << b;
      continue;
    }
    // Not in the code page: readable ASCII, "?" only for the bytes Windows-1252 leaves undefined.
    ASSERT_FALSE(aus.empty()) << std::hex << b;
    for (char c : aus) EXPECT_TRUE(c >= 0x20 && c < 0x7F) << std::hex << b;
    const bool undefiniert = b == 0x81 || b == 0x8D || b == 0x8F || b == 0x90 || b == 0x9D;
    EXPECT_EQ(aus == "?", undefiniert) << std::hex << b;
  }
}

TEST(Escpos, ZeilenAusVielenSprachen) {
  struct Fall {
    const char* utf8;
    std::string erwartet;
  };
  for (const Fall& f : {
           // The eight characters of the German receipts keep their bytes.
           Fall{"üßäöÜÖÄ°", "\x81\xE1\x84\x94\x9A\x99\x8E\xF8"},
           Fall{"Café crème à 2,50", "Caf\x82 cr\x8Ame \x85 2,50"},
           Fall{"Señor, ¿algo más?",
                "Se\xA4or, \xA8"
                "algo m\xA0s?"},
           Fall{"Garçon", "Gar\x87on"},
           Fall{"Summe 3,00 €", "Summe 3,00 EUR"},
           Fall{"„Ökö“ – Øl …", "\"\x99k\x94\" - Ol ..."},
       })
    EXPECT_EQ(escpos::zeichen_umsetzen(w1252(f.utf8)), f.erwartet) << f.utf8;
}

}  // namespace
}  // namespace quovana
