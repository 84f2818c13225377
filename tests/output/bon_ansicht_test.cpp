// The receipt viewer's core: month folders and files named as dates, and a file read in pages
// of whole lines, with very long lines cut, whatever its size.
#include "output/bon_ansicht.h"

#include <gtest/gtest.h>

#include "base/dateien.h"
#include "support/fakes.h"

namespace quovana {
namespace {

namespace fs = std::filesystem;

TEST(BonAnsicht, MonateUndDateienAlsDaten) {
  test::FakeOrt de;
  const std::pair<const char*, const char*> monate[] = {
      {"bons12-2026", "Dezember 2026"}, {"bons3-2014", "M\xe4rz 2014"}, {"bons1-2027", "Januar 2027"},
      {"bons13-2026", "bons13-2026"},   {"bonsalt", "bonsalt"},         {"bons", "bons"}};
  for (const auto& [name, anzeige] : monate) EXPECT_EQ(monat_anzeige(name), anzeige) << name;
  const std::pair<const char*, const char*> dateien[] = {
      {"bon12-13-2026.txt", "13.12.2026"},
      {"Bon01-02-2027.TXT", "02.01.2027"},
      {"ab12-13-2026.txt", "Abschluss 13.12.2026"},
      {"ab12-13-2026+1.txt", "Abschluss 13.12.2026 (2)"},
      {"ab12-13-2026+2.txt", "Abschluss 13.12.2026 (3)"},
      {"bon13-01-2026.txt", "bon13-01-2026.txt"},  // no month 13
      {"bon12-13-2026+1.txt", "bon12-13-2026+1.txt"},
      {"ab12-13-2026+.txt", "ab12-13-2026+.txt"},
      {"bonus.txt", "bonus.txt"},
      {"ab12-13-2026.doc", "ab12-13-2026.doc"}};
  for (const auto& [name, anzeige] : dateien) EXPECT_EQ(datei_anzeige(de, name), anzeige) << name;
}

struct Seiten : ::testing::Test {
  test::KassenUmgebung u;
  fs::path ordner;
  void SetUp() override {
    ordner = u.umg.ordner / "bons12-2026";
    fs::create_directories(ordner);
  }
  std::vector<std::string> alle_seiten(const std::string& inhalt) {
    EXPECT_TRUE(datei_schreiben(ordner / "bon12-13-2026.txt", inhalt));
    auto s = ansicht_seiten(u.kasse, "bons12-2026", "bon12-13-2026.txt");
    EXPECT_TRUE(s.has_value());
    std::vector<std::string> seiten;
    if (s)
      for (size_t i = 0; i < s->anzahl(); ++i) seiten.push_back(ansicht_seite(*s, i));
    return seiten;
  }
};

TEST_F(Seiten, KleineDateiIstEineSeiteWieDerGanzeText) {
  // CR LF, a lone CR and a lone LF each end a line; the last line needs no line end.
  for (const std::string inhalt : {"Brot   3,20\r\nSumme  3,20\r\n", "a\rb\nc\r\n\r\nd", "", "\r\n"}) {
    auto seiten = alle_seiten(inhalt);
    ASSERT_EQ(seiten.size(), 1u);
    EXPECT_EQ(seiten[0], ansicht_text(u.kasse, "bons12-2026", "bon12-13-2026.txt")) << inhalt;
  }
}

TEST_F(Seiten, GrosseDateiInSeitenGanzerZeilen) {
  // Line ends across the reader's blocks: CR LF pairs fall on every kind of boundary.
  std::string inhalt, erwartet;
  const size_t zeilen = 2 * ansicht_seitenzeilen + 7;
  for (size_t i = 0; i < zeilen; ++i) {
    std::string z = "Zeile " + std::to_string(i) + std::string(i % 97, '-');
    inhalt += z + (i % 3 == 0 ? "\r\n" : i % 3 == 1 ? "\n" : "\r");
    erwartet += " " + z + "\r\n";
  }
  auto seiten = alle_seiten(inhalt);
  ASSERT_EQ(seiten.size(), 3u);
  EXPECT_EQ(seiten[0] + seiten[1] + seiten[2], erwartet);
  EXPECT_EQ(seiten[1].substr(0, 11), " Zeile " + std::to_string(ansicht_seitenzeilen));
  // Exactly two pages of lines: no empty third page.
  inhalt.clear();
  for (size_t i = 0; i < 2 * ansicht_seitenzeilen; ++i) inhalt += "x\r\n";
  EXPECT_EQ(alle_seiten(inhalt).size(), 2u);
}

TEST_F(Seiten, LangeZeileWirdGekuerztUndDerRestBleibt) {
  const std::string lang(3 * 65536 + 11, 'A');
  auto seiten = alle_seiten("kurz\r\n" + lang + "\r\nEnde");
  ASSERT_EQ(seiten.size(), 1u);
  EXPECT_EQ(seiten[0], " kurz\r\n " + std::string(ansicht_zeilenlaenge, 'A') + "\r\n Ende\r\n");
}

TEST_F(Seiten, FehlendeOderFremdeDatei) {
  EXPECT_FALSE(ansicht_seiten(u.kasse, "bons12-2026", "bon12-14-2026.txt"));
  EXPECT_FALSE(ansicht_seiten(u.kasse, "..", "bon12-14-2026.txt"));
  fs::create_directories(ordner / "bon12-15-2026.txt");
  EXPECT_FALSE(ansicht_seiten(u.kasse, "bons12-2026", "bon12-15-2026.txt")) << "a folder is no file";
}

}  // namespace
}  // namespace quovana
