#include "register/protokoll_nachholen.h"

#include <gtest/gtest.h>

#include "base/zahltext.h"
#include "books/tagessummen.h"
#include "books/zusatz.h"
#include "output/bon_archiv.h"
#include "support/fakes.h"
#include "support/protokoll_ereignisse.h"

namespace quovana {
namespace {

const std::string archiv = "bons12-2026/bon12-11-2026.txt";
const std::string journal = "Journal/12- 2026.cvs";

struct Nachholen : ::testing::Test {
  test::KassenUmgebung u;
  std::filesystem::path ordner = u.ordner.pfad;
  Ereignis pruefpunkt;
  std::vector<Ereignis> danach;
  Nachholen() {
    pruefpunkt.art = Ereignisart::pruefpunkt;
    pruefpunkt.text = "100\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n100\r\n1\r\n";
    // Two sales that follow each other in the files, as the posting writes them.
    std::uint64_t a = 0, j = 0;
    for (int nr = 1; nr <= 2; ++nr) {
      Ereignis e = test::barverkauf(nr);
      e.folge = static_cast<std::uint64_t>(nr);
      e.dateien = {{archiv, a}, {journal, j}, {"bons/bon.txt", std::nullopt}, {"daten/abschluss", std::nullopt}};
      a += archiv_satz(e.text).size();
      j += e.journal.size();
      danach.push_back(e);
    }
  }
  std::string alle_archiv() const { return archiv_satz(danach[0].text) + archiv_satz(danach[1].text); }
  std::string alle_journal() const { return danach[0].journal + danach[1].journal; }
  void ablegen(const std::string& pfad, const std::string& inhalt) {
    std::filesystem::create_directories((ordner / pfad).parent_path());
    ASSERT_TRUE(datei_schreiben(ordner / pfad, inhalt));
  }
};

// What a power cut left: the first sale whole, the second one's archive record torn, its
// journal line missing, the counter and the totals behind. The replay completes each file
// exactly once; a second replay changes nothing.
TEST_F(Nachholen, ErgaenztWasFehltUndSchneidetZerrisseneZeilen) {
  ablegen(archiv, archiv_satz(danach[0].text) + archiv_satz(danach[1].text).substr(0, 17));
  ablegen(journal, danach[0].journal);
  ablegen("bons/bon.txt", bon_nr_inhalt(1));
  for (int lauf = 0; lauf < 2; ++lauf) {
    Ergebnis<> r = protokoll_nachholen(u.kasse, pruefpunkt, danach);
    ASSERT_TRUE(r) << utf8(r.grund());
    EXPECT_EQ(test::lies(ordner / archiv), alle_archiv());
    EXPECT_EQ(test::lies(ordner / journal), alle_journal());
    EXPECT_EQ(test::lies(ordner / "bons/bon.txt"), bon_nr_inhalt(2));
    // The checkpoint's totals and the two sales (a voided line counts nothing).
    EXPECT_EQ(test::lies(ordner / "daten/abschluss"), "700\r\n1078\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n1778\r\n3\r\n");
    EXPECT_EQ(u.kasse.bon_nr, 2);
    EXPECT_EQ(u.kasse.tagessummen.kunden, 3);
  }
}

// A counter that went further (numbers used by records before the checkpoint) stays.
TEST_F(Nachholen, ZaehlerGehtNurVorwaerts) {
  ablegen("bons/bon.txt", bon_nr_inhalt(40));
  ASSERT_TRUE(protokoll_nachholen(u.kasse, pruefpunkt, danach));
  EXPECT_EQ(test::lies(ordner / "bons/bon.txt"), bon_nr_inhalt(40));
}

// A closing after the sales: report file, journal block, counter, then the extra lists and the
// totals are gone.
TEST_F(Nachholen, AbschlussWirdVervollstaendigt) {
  Ereignis ab;
  ab.art = Ereignisart::abschluss;
  ab.folge = 3;
  ab.bon_nr = 3;
  ab.text = "Tagesabschluss\r\n";
  ab.journal = "Abschluss;Bon-Nr. 3\r\n";
  ab.dateien = {{"bons12-2026/ab12-11-2026.txt", std::nullopt}, {journal, alle_journal().size()}};
  danach.push_back(ab);
  ablegen(archiv, alle_archiv());
  ablegen(journal, alle_journal() + "Absch");
  ablegen("Einn.zus", "[ 1]\r\nWert=1,00\r\n");
  ablegen("daten/abschluss", "5\r\n");
  Ergebnis<> r = protokoll_nachholen(u.kasse, pruefpunkt, danach);
  ASSERT_TRUE(r) << utf8(r.grund());
  EXPECT_EQ(test::lies(ordner / "bons12-2026/ab12-11-2026.txt"), ab.text);
  EXPECT_EQ(test::lies(ordner / journal), alle_journal() + ab.journal);
  EXPECT_EQ(test::lies(ordner / "bons/bon.txt"), bon_nr_inhalt(3));
  EXPECT_FALSE(datei_vorhanden(ordner / "Einn.zus"));
  EXPECT_FALSE(datei_vorhanden(ordner / "daten/abschluss"));
  EXPECT_EQ(u.kasse.tagessummen.gesamt, 0);
}

// A step that cannot be written stops with a German reason naming the record and the file;
// once the cause is gone the same call completes it.
TEST_F(Nachholen, SchreibfehlerBlockiertUndWirdSpaeterNachgeholt) {
  schreibfehler_fuer_test = [](const std::filesystem::path& p) { return p.filename() == "12- 2026.cvs"; };
  Ergebnis<> r = protokoll_nachholen(u.kasse, pruefpunkt, danach);
  schreibfehler_fuer_test = nullptr;
  ASSERT_FALSE(r);
  EXPECT_NE(utf8(r.grund()).find("Vorgang Nr. 1 (Verkauf)"), std::string::npos) << utf8(r.grund());
  EXPECT_NE(utf8(r.grund()).find(journal), std::string::npos);
  ASSERT_TRUE(protokoll_nachholen(u.kasse, pruefpunkt, danach));
  EXPECT_EQ(test::lies(ordner / archiv), alle_archiv());
  EXPECT_EQ(test::lies(ordner / journal), alle_journal());
}

}  // namespace
}  // namespace quovana
