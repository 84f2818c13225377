/*
 * Tests the tax data file: each folder gets its own register id created on first read, the file
 * lists id, tax number and VAT id as key=value CRLF lines, and saving checks the id before
 * writing.
 */
#include "settings/steuerdaten.h"

#include <gtest/gtest.h>

#include "base/dateien.h"
#include "support/fakes.h"

namespace quovana {
namespace {

// A new folder gets an id beginning with "Kasse-" and 45 characters long, written to the file at
// once with empty tax fields.
TEST(Steuerdaten, KassenIdEinmalErzeugtUndBehalten) {
  test::TempOrdner ordner;
  Steuerdaten d;
  ASSERT_TRUE(steuerdaten_lesen(ordner.pfad, d).ok());
  EXPECT_EQ(d.kassen_id.rfind("Kasse-", 0), 0u);
  EXPECT_EQ(d.kassen_id.size(), 45u);
  // A second shop folder on the same machine gets an id of its own.
  test::TempOrdner zweiter;
  Steuerdaten d2;
  ASSERT_TRUE(steuerdaten_lesen(zweiter.pfad, d2).ok());
  EXPECT_NE(d2.kassen_id, d.kassen_id);
  EXPECT_EQ(datei_lesen(ordner.pfad / steuerdaten_datei).value_or(""),
            "Kassen-ID=" + d.kassen_id + "\r\nSteuernummer=\r\nUSt-IdNr.=\r\n");

  Steuerdaten neu{"Laden 2 Kasse 1", "21/815/08150", "DE123456789"};
  ASSERT_TRUE(steuerdaten_speichern(ordner.pfad, neu).ok());
  Steuerdaten gelesen;
  ASSERT_TRUE(steuerdaten_lesen(ordner.pfad, gelesen).ok());
  EXPECT_EQ(gelesen, neu);
}

// Empty ids, ids over 50 characters and ids with line breaks are refused and leave the file
// untouched; exactly 50 characters are accepted.
TEST(Steuerdaten, UngueltigeKassenIdAbgelehntDateiUnveraendert) {
  test::TempOrdner ordner;
  Steuerdaten d;
  ASSERT_TRUE(steuerdaten_lesen(ordner.pfad, d).ok());
  const auto vorher = datei_lesen(ordner.pfad / steuerdaten_datei);
  for (const std::string& id : {std::string(), std::string(51, 'K'), std::string("Kasse\r\n1")}) {
    Steuerdaten falsch = d;
    falsch.kassen_id = id;
    EXPECT_FALSE(steuerdaten_speichern(ordner.pfad, falsch).ok()) << id;
  }
  EXPECT_EQ(datei_lesen(ordner.pfad / steuerdaten_datei), vorher);
  Steuerdaten lang = d;
  lang.kassen_id = std::string(50, 'K');
  EXPECT_TRUE(steuerdaten_speichern(ordner.pfad, lang).ok());
}

TEST(Steuerdaten, UnlesbareDateiIstEinFehler) {
  test::TempOrdner ordner;
  // A folder in place of the file makes reading fail, and the struct keeps its old values.
  std::filesystem::create_directories(ordner.pfad / steuerdaten_datei);  // a folder in place of the file
  Steuerdaten d{"alt", "", ""};
  EXPECT_FALSE(steuerdaten_lesen(ordner.pfad, d).ok());
  EXPECT_EQ(d.kassen_id, "alt");
}

}  // namespace
}  // namespace quovana
