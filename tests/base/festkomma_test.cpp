#include "base/festkomma.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "base/zahltext.h"

namespace quovana {
namespace {

TEST(Festkomma, LokaleCent) {
  struct Fall {
    const char* text;
    const char* dez;
    std::optional<Cent> cent;
  };
  const Fall faelle[] = {
      {"12,5", ",", 1250},      {" -0,29 ", ",", -29},   {"1,005", ",", 101},     {"-1,005", ",", -101},
      {"1,00499", ",", 100},    {",5", ",", 50},         {"7,", ",", 700},        {"+3", ",", 300},
      {"0,001", ",", 0},        {"12.5", ",", std::nullopt}, {"1,2,3", ",", std::nullopt}, {"", ",", std::nullopt},
      {"-", ",", std::nullopt}, {"1 2", ",", std::nullopt}, {"12.5", ".", 1250},  {"12,5", ".", std::nullopt},
      {"1e3", ".", std::nullopt}};
  for (const auto& f : faelle) EXPECT_EQ(lokale_cent(f.text, f.dez), f.cent) << f.text;
}

TEST(Festkomma, FuehrenderWertUndGrenze) {
  const Festkomma a = fuehrender_wert("  12.5x", 0);
  EXPECT_EQ(a.betrag, 12);
  EXPECT_TRUE(a.rest && a.rest_ab_halb && !a.ganz());
  EXPECT_EQ(a.gerundet(), 13);
  EXPECT_EQ(a.aufgerundet(), 13);
  EXPECT_EQ(fuehrender_wert("12,50", 0).gerundet(), 12);  // a comma ends the number
  EXPECT_EQ(fuehrender_wert("abc", 2).gerundet(), 0);
  EXPECT_EQ(fuehrender_wert("-.5", 0).gerundet(), -1);
  EXPECT_EQ(fuehrender_wert("-12.2", 0).aufgerundet(), -12);
  EXPECT_TRUE(fuehrender_wert("-0.001", 2).kleiner_null());
  EXPECT_FALSE(fuehrender_wert("-0.000", 2).kleiner_null());
  EXPECT_TRUE(fuehrender_wert("12.000", 0).ganz());
  // Beyond the bound the value stops growing and says so, in either direction.
  const Festkomma riesig = fuehrender_wert("-" + std::string(400, '9'), 2);
  EXPECT_TRUE(riesig.zu_gross);
  EXPECT_EQ(riesig.gerundet(), -festkomma_grenze);
  EXPECT_TRUE(lokaler_wert(std::string(19, '9'), ",", 0)->zu_gross);
  EXPECT_FALSE(lokaler_wert("1" + std::string(18, '0'), ",", 0)->zu_gross);
}

// The whole-cent reader agrees with the number reader and the two-decimal format it replaces
// wherever the floating number holds the typed value to the cent: the same texts are numbers,
// and the cents are those the format shows.
TEST(Festkomma, StimmtMitZahlUndFormatUeberein) {
  std::mt19937 zufall(17);
  const std::string zeichen = "0123456789,.- +";
  for (int n = 0; n < 200000; ++n) {
    std::string t;
    const int laenge = static_cast<int>(zufall() % 9);
    for (int i = 0; i < laenge; ++i) t += zeichen[zufall() % (i < 2 ? zeichen.size() : 11)];
    for (const char* dez : {",", "."}) {
      double w = 0;
      const bool zahl = lokale_zahl(t, dez, w);
      const auto cent = lokale_cent(t, dez);
      ASSERT_EQ(zahl, cent.has_value()) << t << " " << dez;
      if (!zahl) continue;
      std::string format = format_00(w, dez);
      format.erase(format.find(dez), 1);
      EXPECT_EQ(*cent, std::stoll(format)) << t << " " << dez;
    }
    EXPECT_EQ(fuehrender_wert(t, 0).betrag, static_cast<Cent>(std::fabs(std::trunc(fuehrende_zahl(t))))) << t;
  }
}

TEST(Festkomma, CentFormat) {
  for (Cent c = -300000; c <= 300000; ++c) ASSERT_EQ(cent_format_00(c, ","), format_00(static_cast<double>(c) / 100, ",")) << c;
  // Where a floating number no longer holds every cent, the digits still do.
  EXPECT_EQ(cent_format_00(99999999999999999, ","), "999999999999999,99");
  EXPECT_EQ(cent_format_00(-9223372036854775807 - 1, "."), "-92233720368547758.08");
  EXPECT_EQ(cent_format_00_blank(-5, "."), "-0.05 ");
}

TEST(Festkomma, ZahlTextCent) {
  for (Cent c = -100000; c <= 100000; c += 7) EXPECT_EQ(zahl_text_cent(c), zahl_text(static_cast<double>(c) / 100)) << c;
  EXPECT_EQ(zahl_text_cent(999999999999), " 9999999999.99");
  EXPECT_EQ(zahl_text_cent(-1250), "-12.5");
}

}  // namespace
}  // namespace quovana
