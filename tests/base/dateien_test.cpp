#include "base/dateien.h"

#include <gtest/gtest.h>

#include "support/fakes.h"

namespace quovana {
namespace {

class Dateien : public ::testing::Test {
 protected:
  void TearDown() override { schreibfehler_fuer_test = nullptr; }
  test::TempOrdner ordner;
};

TEST_F(Dateien, SchreibenErsetztGanzUndHinterlaesstKeineTemporaerdatei) {
  auto pfad = ordner.pfad / "bon.txt";
  ASSERT_TRUE(datei_schreiben(pfad, " 17 \r\n"));
  ASSERT_TRUE(datei_schreiben(pfad, " 18 \r\n"));
  EXPECT_EQ(datei_lesen(pfad).value_or("?"), " 18 \r\n");
  int eintraege = 0;
  for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(ordner.pfad)) ++eintraege;
  EXPECT_EQ(eintraege, 1);
}

TEST_F(Dateien, FehlgeschlagenesSchreibenLaesstDieAlteDateiStehen) {
  auto pfad = ordner.pfad / "abschluss";
  ASSERT_TRUE(datei_schreiben(pfad, "alt"));
  schreibfehler_fuer_test = [](const std::filesystem::path&) { return true; };
  EXPECT_FALSE(datei_schreiben(pfad, "neu"));
  EXPECT_FALSE(datei_anhaengen(pfad, "neu"));
  schreibfehler_fuer_test = nullptr;
  EXPECT_EQ(datei_lesen(pfad).value_or("?"), "alt");
  // A folder that does not exist fails for real.
  EXPECT_FALSE(datei_schreiben(ordner.pfad / "fehlt" / "x.txt", "neu"));
  EXPECT_FALSE(datei_anhaengen(ordner.pfad / "fehlt" / "x.txt", "neu"));
}

TEST_F(Dateien, AnhaengenSchreibtSatzFuerSatz) {
  auto pfad = ordner.pfad / "journal.cvs";
  ASSERT_TRUE(datei_anhaengen(pfad, "a;1\r\n"));
  ASSERT_TRUE(datei_anhaengen(pfad, "b;2\r\n"));
  EXPECT_EQ(datei_lesen(pfad).value_or("?"), "a;1\r\nb;2\r\n");
}

TEST_F(Dateien, VorhandenUndBeschreibbar) {
  EXPECT_FALSE(datei_vorhanden(ordner.pfad / "nichts"));
  EXPECT_FALSE(datei_vorhanden(ordner.pfad));  // a folder is no file
  ASSERT_TRUE(datei_schreiben(ordner.pfad / "da", ""));
  EXPECT_TRUE(datei_vorhanden(ordner.pfad / "da"));  // an empty file exists
  EXPECT_TRUE(ordner_beschreibbar(ordner.pfad));
  EXPECT_FALSE(datei_vorhanden(ordner.pfad / "test.tmp"));  // the probe is removed again
  EXPECT_FALSE(ordner_beschreibbar(ordner.pfad / "bons3-2014"));
  EXPECT_TRUE(ordner_sicherstellen(ordner.pfad / "bons3-2014"));
  EXPECT_TRUE(std::filesystem::is_directory(ordner.pfad / "bons3-2014"));
  EXPECT_FALSE(datei_lesen(ordner.pfad / "nichts").has_value());
  EXPECT_FALSE(datei_lesen(ordner.pfad).has_value());
}

TEST_F(Dateien, LoeschenEinerFehlendenDateiIstKeinFehler) {
  EXPECT_TRUE(datei_loeschen(ordner.pfad / "fe.txt"));
  ASSERT_TRUE(datei_schreiben(ordner.pfad / "fe.txt", "1\r\n"));
  EXPECT_TRUE(datei_loeschen(ordner.pfad / "fe.txt"));
  EXPECT_FALSE(datei_vorhanden(ordner.pfad / "fe.txt"));
}

}  // namespace
}  // namespace quovana
