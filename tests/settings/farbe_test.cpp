/*
 * Tests parsing a colour from three numbers separated by commas, line breaks or both, and reading
 * it from farbe.txt in the program folder.
 */
#include "settings/farbe.h"

#include <gtest/gtest.h>

#include <fstream>

#include "support/fakes.h"

namespace quovana {
namespace {

// Values are clamped to 0..255; fewer than three numbers, empty text, words or an empty field
// between commas give no colour.
TEST(Farbe, DreiZahlenMitKommaOderZeilenumbruch) {
  struct Fall {
    const char* text;
    std::optional<Farbe> farbe;
  };
  const Fall faelle[] = {
      {"255,255,255", Farbe{255, 255, 255}},
      {"255, 255, 255\r\n", Farbe{255, 255, 255}},
      {"10\r\n20\r\n30\r\n", Farbe{10, 20, 30}},
      {"10,\r\n20\r\n\r\n30", Farbe{10, 20, 30}},
      {"300,-5,7", Farbe{255, 0, 7}},
      {"255,255", std::nullopt},
      {"", std::nullopt},
      {"rot,gruen,blau", std::nullopt},
      {"1,,3", std::nullopt},
  };
  for (const Fall& f : faelle) EXPECT_EQ(farbe_aus_text(f.text), f.farbe) << f.text;
}

TEST(Farbe, AusDerDateiImProgrammordner) {
  test::TempOrdner ordner;
  // With no farbe.txt present there is no colour.
  EXPECT_EQ(farbe_lesen(ordner.pfad), std::nullopt);
  std::ofstream(ordner.pfad / "farbe.txt", std::ios::binary) << "255,255,255\r\n";
  EXPECT_EQ(farbe_lesen(ordner.pfad), (Farbe{255, 255, 255}));
}

}  // namespace
}  // namespace quovana
