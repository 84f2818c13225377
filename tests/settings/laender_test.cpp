/*
 * Tests the country table: mapping a region code and a local name to a table name, finding
 * countries by name, and starting a register with a country's VAT rates.
 */
#include "settings/laender.h"

#include <gtest/gtest.h>

#include "base/zahltext.h"
#include "support/fakes.h"

namespace quovana {
namespace {

// Every table entry's code must map to a name that land_suchen finds again.
TEST(Laender, JedesLandDerTabelleIstErreichbar) {
  for (const auto& land : laendertabelle()) {
    std::string name = landname_aus_gebiet(land.kuerzel, "irgendwas");
    const Land* gefunden = land_suchen(name);
    ASSERT_NE(gefunden, nullptr) << land.kuerzel;
    EXPECT_EQ(gefunden->name, land.name);
  }
}

// A code not in the table keeps the given name; a known code gives the German table name, and
// land_suchen also finds the local name directly.
TEST(Laender, FremdesGebietBehaeltSeinenNamen) {
  EXPECT_EQ(landname_aus_gebiet("US", "USA"), "USA");
  EXPECT_EQ(land_suchen("USA"), nullptr);
  EXPECT_EQ(landname_aus_gebiet("IT", "Italia"), "Italien");
  EXPECT_EQ(landname_aus_gebiet("ES", w1252("España")), "Spanien");
  ASSERT_NE(land_suchen(w1252("España")), nullptr);
}

TEST(Laender, DeutschlandGibtNeunzehnUndSieben) {
  test::KassenUmgebung u;
  const Land* de = land_suchen("Deutschland");
  ASSERT_NE(de, nullptr);
  // Rates are in hundredths of a percent, so 1900 and 700 become " 19%" and " 7%"; month and year
  // come from the fake clock.
  kasse_starten(u.kasse, u.umg, de->normalsatz, de->ermaessigt);
  EXPECT_EQ(u.kasse.satza, " 19%");
  EXPECT_EQ(u.kasse.satzb, " 7%");
  EXPECT_EQ(u.kasse.satzc, "0%");
  EXPECT_EQ(u.kasse.mwst_satz, (std::array<Satz, 2>{1900, 700}));
  EXPECT_EQ(u.kasse.w, "EUR");
  EXPECT_EQ(u.kasse.monat, "12");
  EXPECT_EQ(u.kasse.jahr, "2024");
}

}  // namespace
}  // namespace quovana
