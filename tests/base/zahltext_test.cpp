#include "base/zahltext.h"

#include <gtest/gtest.h>

namespace quovana {
namespace {

TEST(ZahlText, VorzeichenForm) {
  EXPECT_EQ(zahl_text(124), " 124");
  EXPECT_EQ(zahl_text(0), " 0");
  EXPECT_EQ(zahl_text(-5), "-5");
  EXPECT_EQ(zahl_text(19), " 19");
  EXPECT_EQ(zahl_text(5.5), " 5.5");
  EXPECT_EQ(zahl_text(-0.0), " 0");
}

TEST(ZahlText, FuehrendeZahl) {
  struct Fall {
    const char* text;
    double wert;
  };
  const Fall faelle[] = {{"  12.5x", 12.5}, {"12,50", 12}, {"abc", 0}, {"", 0},        {"-3", -3},
                         {" 1250 ", 1250},  {".5", 0.5},   {"-", 0},   {"1.2.3", 1.2}, {"+7", 7}};
  for (const auto& f : faelle) EXPECT_DOUBLE_EQ(fuehrende_zahl(f.text), f.wert) << f.text;
}

TEST(ZahlText, LokaleZahl) {
  double w = 99;
  EXPECT_TRUE(lokale_zahl("12,5", ",", w));
  EXPECT_DOUBLE_EQ(w, 12.5);
  EXPECT_TRUE(lokale_zahl(" -0,50 ", ",", w));
  EXPECT_DOUBLE_EQ(w, -0.5);
  EXPECT_TRUE(lokale_zahl("3", ".", w));
  EXPECT_DOUBLE_EQ(w, 3);
  w = 99;
  for (const char* falsch : {"", "abc", "12.5", "1,2,3", ",", "-", "12a", "1e5"}) {
    EXPECT_FALSE(lokale_zahl(falsch, ",", w)) << falsch;
    EXPECT_DOUBLE_EQ(w, 99);
  }
  EXPECT_FALSE(lokale_zahl("12,5", ".", w));
}

TEST(ZahlText, ZweiDezimalenRundenAufDemDezimalwert) {
  struct Fall {
    double wert;
    const char* komma;
  };
  const Fall faelle[] = {{1.005, "1,01"},
                         {2.675, "2,68"},
                         {-2.675, "-2,68"},
                         {0, "0,00"},
                         {12.5, "12,50"},
                         {-0.001, "0,00"},
                         {999999.995, "1000000,00"},
                         {1250.0 / 100, "12,50"},
                         {0.125, "0,13"},
                         {478991.59663865546 / 1000000, "0,48"}};
  for (const auto& f : faelle) EXPECT_EQ(format_00(f.wert, ","), f.komma) << f.wert;
  EXPECT_EQ(format_00(2.5, "."), "2.50");
  EXPECT_EQ(format_00_blank(12.5, ","), "12,50 ");
}

TEST(ZahlText, FormatText) {
  EXPECT_EQ(format_00_text("2,5", ","), "2,50");
  EXPECT_EQ(format_00_text("abc", ","), "abc");
  EXPECT_EQ(format_00_text("", ","), "");
  EXPECT_EQ(format_00_text("2.5", "."), "2.50");
  EXPECT_EQ(format_00_text("2.5", ","), "2.5");
}

TEST(ZahlText, KommaInCent) {
  std::string leer;
  EXPECT_EQ(komma_in_cent(leer), "00");
  EXPECT_EQ(leer, "00");
  struct Fall {
    const char* text;
    const char* cent;
  };
  const Fall faelle[] = {{"7,05", " 705"},  {"12,50", " 1250"}, {"-0,50", "-50"}, {"99,99", " 9999"},
                         {"12.50", "1250"}, {"12,5", " 12"},    {"abc", "abc"},   {"1.234,56", " 123456"}};
  for (const auto& f : faelle) {
    std::string t = f.text;
    EXPECT_EQ(komma_in_cent(t), f.cent) << f.text;
  }
  std::string mit_punkt = "12.50";
  komma_in_cent(mit_punkt);
  EXPECT_EQ(mit_punkt, "1250");
}

TEST(ZahlText, PunktEntfernen) {
  EXPECT_EQ(punkt_entfernen("1.234.56"), "1234.56");
  EXPECT_EQ(punkt_entfernen(""), "");
  EXPECT_EQ(punkt_entfernen("12,50"), "12,50");
}

TEST(ZahlText, TextErsetzen) {
  EXPECT_EQ(text_ersetzen("a,b,c", ",", "."), "a.b.c");
  EXPECT_EQ(text_ersetzen("a,b,c", ",", ".", 1, 1), "a.b,c");
  EXPECT_EQ(text_ersetzen("a,b,c", ",", ".", 3), "a,b.c");
  EXPECT_EQ(text_ersetzen("a,b,c", "", "."), "a,b,c");
  EXPECT_EQ(text_ersetzen("abc", "x", "yy"), "abc");
  EXPECT_EQ(text_ersetzen("aXbxc", "x", "--", 1, 2147483647, 1), "a--b--c");
  EXPECT_EQ(text_ersetzen("aXbxc", "x", "--"), "aXb--c");
  EXPECT_EQ(text_ersetzen("aaaa", "aa", "b"), "bb");
  EXPECT_EQ(text_ersetzen(w1252("Grüße"), w1252("ü"), "ue"), "Grue" + w1252("ße"));
  EXPECT_EQ(text_ersetzen(w1252("ÄPFEL"), w1252("ä"), "Ae", 1, 2147483647, 1), "AePFEL");
  // The scratch buffer is reused: a long result after a short one stays correct.
  EXPECT_EQ(text_ersetzen("a", "a", "bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb"), std::string(47, 'b'));
  EXPECT_EQ(text_ersetzen("xyx", "x", ""), "y");
}

TEST(ZahlText, Windows1252) {
  EXPECT_EQ(w1252("Rückgeld"),
            "R\xFC"
            "ckgeld");
  EXPECT_EQ(w1252("€ ß"), "\x80 \xDF");
  EXPECT_EQ(w1252("日本"), "??");
  EXPECT_EQ(utf8("R\xFC"
                 "ckgeld \x80"),
            "Rückgeld €");
}

// The tax a receipt prints, from the gross in whole cents, against the way the till computed it
// before: the gross times the rate's factor as a floating number, printed with two decimals.
// Every amount of a receipt at the common rates gives the same text, except an exact half cent
// (20 %, 10 %): the floating factor printed it rounded up or down by its binary digits, the
// whole cents round it away from zero every time.
TEST(Steuer, EnthalteneSteuerWieDerBisherigeFaktor) {
  EXPECT_EQ(enthaltene_steuer(250, 1900), 40);  // 39,92 cents
  EXPECT_EQ(enthaltene_steuer(-250, 1900), -40);
  EXPECT_EQ(enthaltene_steuer(100, 700), 7);  // 6,54 cents
  EXPECT_EQ(enthaltene_steuer(1, 1900), 0);
  EXPECT_EQ(enthaltene_steuer(0, 700), 0);
  EXPECT_EQ(enthaltene_steuer(99999999, 1900), 15966386);
  EXPECT_EQ(enthaltene_steuer(29997, 2000), 5000);  // 49,995 cents
  EXPECT_EQ(enthaltene_steuer(-29997, 2000), -5000);
  EXPECT_EQ(enthaltene_steuer(3, 2000), 1);  // 0,5 cents
  int haelften = 0;
  for (Satz satz : {1900, 700, 1600, 500, 2100, 1000, 1050, 2000}) {
    const double s = satz / 100.0;
    const double faktor = s / (s + 100) * 10000;
    for (Cent brutto = -30000; brutto <= 30000; ++brutto) {
      const Cent doppelt = 2 * brutto * satz;
      if (doppelt % (10000 + satz) == 0 && (doppelt / (10000 + satz)) % 2 != 0) {
        ++haelften;
        continue;
      }
      ASSERT_EQ(cent_format_00(enthaltene_steuer(brutto, satz), ","),
                format_00(faktor * static_cast<double>(brutto) / 1000000, ","))
          << brutto << " bei " << satz;
    }
  }
  EXPECT_GT(haelften, 0);
}

// The closing's net amounts and its tax against the way the closing computed them before: the
// net of each rate from the floating factor, the tax as the gross minus both nets. The same
// text for all but exact halves of a cent.
TEST(Steuer, AbschlussWieDieBisherigeRechnung) {
  EXPECT_EQ(netto_anteil(11900, 1900), 10000);
  EXPECT_EQ(netto_anteil(-250, 1900), -210);
  EXPECT_EQ(enthaltene_steuer(11900, 1900, 10700, 700), 2600);
  EXPECT_EQ(enthaltene_steuer(Cent{4000000000000}, 1900, Cent{3000000000000}, 700), 834917144428);  // no overflow
  auto halb = [](Breit zaehler, Breit nenner) { return (2 * zaehler) % nenner == 0 && ((2 * zaehler) / nenner) % 2 != 0; };
  const std::pair<Satz, Satz> paare[] = {{1900, 700}, {1600, 500}, {2000, 1000}, {2100, 1050}};
  for (const auto& [sa, sb] : paare) {
    const double a = sa / 100.0, b = sb / 100.0;
    const double aa = a / (a + 100) * 10000, bb = b / (b + 100) * 10000;
    for (Cent i = -40000; i <= 40000; ++i) {
      const Cent s1 = i * 7, s2 = (i * 13) % 25000;
      const double n1 = (static_cast<double>(s1) - aa * static_cast<double>(s1) / 10000) / 100;
      const double n2 = (static_cast<double>(s2) - bb * static_cast<double>(s2) / 10000) / 100;
      if (!halb(Breit{s1} * 10000, 10000 + sa)) {
        ASSERT_EQ(cent_format_00(netto_anteil(s1, sa), ","), format_00(n1, ",")) << s1 << " bei " << sa;
      }
      const Breit zaehler = Breit{s1} * sa * (10000 + sb) + Breit{s2} * sb * (10000 + sa);
      if (halb(zaehler, Breit{10000 + sa} * (10000 + sb)) || halb(Breit{s1} * 10000, 10000 + sa) ||
          halb(Breit{s2} * 10000, 10000 + sb))
        continue;
      ASSERT_EQ(cent_format_00(enthaltene_steuer(s1, sa, s2, sb), ","),
                format_00(static_cast<double>(s1 + s2) / 100 - (n1 + n2), ","))
          << s1 << " / " << s2 << " bei " << sa << " / " << sb;
    }
  }
}

}  // namespace
}  // namespace quovana
