#include "base/dateisystem.h"

#include <gtest/gtest.h>

#include <set>

#include "support/fakes.h"
#include "support/sim_dateisystem.h"

namespace quovana {
namespace {

// The real file system on the real disk: the operations the log needs.
TEST(PosixDateisystem, AnhaengenLesenKuerzenUmbenennenAuflisten) {
  test::TempOrdner ordner;
  Dateisystem& fs = posix_dateisystem();
  ASSERT_TRUE(fs.ordner_anlegen(ordner.pfad / "protokoll"));
  ASSERT_TRUE(fs.ordner_anlegen(ordner.pfad / "protokoll"));  // an existing folder is fine
  const auto pfad = ordner.pfad / "protokoll" / "a.neu";
  EXPECT_EQ(fs.oeffnen(pfad, false), -1);
  int d = fs.oeffnen(pfad, true);
  ASSERT_GE(d, 0);
  ASSERT_TRUE(fs.anhaengen(d, "kopf"));
  ASSERT_TRUE(fs.anhaengen(d, std::string("\0satz\r\n", 7)));
  ASSERT_TRUE(fs.datensync(d));
  EXPECT_EQ(fs.groesse(d), 11u);
  EXPECT_EQ(fs.lesen(d, 4, 100), std::string("\0satz\r\n", 7));
  ASSERT_TRUE(fs.kuerzen(d, 4));
  ASSERT_TRUE(fs.schreiben_an(d, 2, "PF"));
  fs.schliessen(d);
  ASSERT_TRUE(fs.umbenennen(pfad, ordner.pfad / "protokoll" / "a.log"));
  ASSERT_TRUE(fs.ordner_syncen(ordner.pfad / "protokoll"));
  EXPECT_EQ(fs.datei_lesen(ordner.pfad / "protokoll" / "a.log"), "koPF");
  std::filesystem::create_directory(ordner.pfad / "protokoll" / "unterordner");
  EXPECT_EQ(fs.dateien_in(ordner.pfad / "protokoll"), std::vector<std::string>{"a.log"});
  ASSERT_TRUE(fs.loeschen(ordner.pfad / "protokoll" / "a.log"));
  ASSERT_TRUE(fs.loeschen(ordner.pfad / "protokoll" / "a.log"));  // gone already
  EXPECT_FALSE(fs.datei_lesen(ordner.pfad / "protokoll" / "a.log"));
  // A folder is no file.
  EXPECT_EQ(fs.oeffnen(ordner.pfad / "protokoll", false), -1);
}

TEST(PosixDateisystem, FehlgeschlagenesAnhaengenLaesstDieDateiWieSieWar) {
  test::TempOrdner ordner;
  Dateisystem& fs = posix_dateisystem();
  const auto pfad = ordner.pfad / "x.log";
  int d = fs.oeffnen(pfad, true);
  ASSERT_TRUE(fs.anhaengen(d, "alt"));
  schreibfehler_fuer_test = [](const std::filesystem::path&) { return true; };
  EXPECT_FALSE(fs.anhaengen(d, "neu"));
  schreibfehler_fuer_test = nullptr;
  EXPECT_EQ(fs.groesse(d), 3u);
  fs.schliessen(d);
}

// Only synced data and synced names survive a cut in the strict mode.
TEST(SimDateisystem, StromausfallBehaeltNurGesyncteDatenUndNamen) {
  test::SimDateisystem fs;
  // Synced file, synced name: kept; the write after the sync is lost.
  int a = fs.oeffnen("/laden/a", true);
  ASSERT_TRUE(fs.anhaengen(a, "fest"));
  ASSERT_TRUE(fs.datensync(a));
  ASSERT_TRUE(fs.ordner_syncen("/laden"));
  ASSERT_TRUE(fs.anhaengen(a, "+weg"));
  // Synced data under a name never synced: lost with its name.
  int b = fs.oeffnen("/laden/b", true);
  ASSERT_TRUE(fs.anhaengen(b, "b"));
  ASSERT_TRUE(fs.datensync(b));
  // A rename without a sync of the folder: the old name comes back.
  fs.ablegen("/laden/c.neu", "c");
  ASSERT_TRUE(fs.umbenennen("/laden/c.neu", "/laden/c"));
  // A file in a folder whose own name was never synced.
  ASSERT_TRUE(fs.ordner_anlegen("/laden/daten"));
  int d = fs.oeffnen("/laden/daten/d", true);
  ASSERT_TRUE(fs.anhaengen(d, "d"));
  ASSERT_TRUE(fs.datensync(d));
  ASSERT_TRUE(fs.ordner_syncen("/laden/daten"));

  fs.stromausfall(test::Ausfall::nur_synced);
  EXPECT_EQ(fs.inhalt("/laden/a"), "fest");
  EXPECT_FALSE(fs.inhalt("/laden/b"));
  EXPECT_EQ(fs.inhalt("/laden/c.neu"), "c");
  EXPECT_FALSE(fs.inhalt("/laden/c"));
  EXPECT_FALSE(fs.ordner_vorhanden("/laden/daten"));
  EXPECT_FALSE(fs.inhalt("/laden/daten/d"));
  // Handles do not survive.
  EXPECT_FALSE(fs.groesse(a));
}

// The torn mode keeps some prefix of the unsynced writes, the last one cut at some byte:
// every prefix of the bytes written since the sync can be what the disk holds, nothing else.
TEST(SimDateisystem, ZerrissenerModusBehaeltJedenPraefixDerUngesyncten) {
  std::set<std::string> gesehen;
  for (std::uint64_t behalten = 0; behalten <= 3; ++behalten) {
    for (std::uint64_t teil = 0; teil <= 3; ++teil) {
      test::SimDateisystem fs;
      fs.ablegen("/laden/f", "x");
      int f = fs.oeffnen("/laden/f", false);
      for (const char* w : {"aaa", "bbb", "ccc"}) ASSERT_TRUE(fs.anhaengen(f, w));
      int frage = 0;
      fs.stromausfall(test::Ausfall::praefix, [&](std::uint64_t n) {
        std::uint64_t w = frage++ == 0 ? behalten : teil;
        return std::min(w, n);
      });
      gesehen.insert(fs.inhalt("/laden/f").value_or("<fehlt>"));
    }
  }
  std::set<std::string> erwartet;
  const std::string alles = "xaaabbbccc";
  for (size_t n = 1; n <= alles.size(); ++n) erwartet.insert(alles.substr(0, n));
  EXPECT_EQ(gesehen, erwartet);
}

TEST(SimDateisystem, AusfallBeiSchrittVollerDatentraegerUndSchreibschutz) {
  test::SimDateisystem fs;
  int f = fs.oeffnen("/laden/f", true);  // step 1
  fs.ausfall_bei = 3;
  ASSERT_TRUE(fs.anhaengen(f, "eins"));                                  // step 2
  EXPECT_THROW(static_cast<void>(fs.datensync(f)), test::Stromausfall);  // step 3 does nothing
  EXPECT_EQ(fs.schritte, 3);
  fs.stromausfall(test::Ausfall::nur_synced);
  EXPECT_FALSE(fs.inhalt("/laden/f"));

  test::SimDateisystem voll;
  voll.platz = 10;
  int g = voll.oeffnen("/laden/g", true);
  ASSERT_TRUE(voll.anhaengen(g, "12345678"));
  EXPECT_FALSE(voll.anhaengen(g, "abc"));
  EXPECT_EQ(voll.inhalt("/laden/g"), "12345678");
  voll.nur_lesen = true;
  EXPECT_FALSE(voll.anhaengen(g, "a"));
  EXPECT_FALSE(voll.ordner_anlegen("/laden/neu"));
  EXPECT_EQ(voll.oeffnen("/laden/h", true), -1);
}

}  // namespace
}  // namespace quovana
