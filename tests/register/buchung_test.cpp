// The recoverable posting: the intent file, and a stop before every disk step of a sale
// followed by a new start, which must find the books in agreement.
#include "register/buchung.h"

#include <gtest/gtest.h>

#include "base/dateien.h"
#include "books/tagessummen.h"
#include "output/bon_archiv.h"
#include "register/dispatch.h"
#include "register/kasse_laden.h"
#include "support/fakes.h"
#include "support/invarianten.h"

namespace quovana {
namespace {

using test::KassenUmgebung;
using test::lies;
namespace fs = std::filesystem;

struct Abgebrochen {};

void tippe(Kasse& k, const std::string& t) {
  for (char c : t) tippen(k, c);
}

// One sale of 2,50 + 1,20, paid with 5,00.
void verkaufen(Kasse& k) {
  tippe(k, "2,50");
  text1_KeyUp(k, 0, taste::f5);
  tippe(k, "1,20");
  text1_KeyUp(k, 0, taste::f6);
  text1_KeyUp(k, 0, taste::f3);
  tippe(k, "5");
  text1_KeyUp(k, 3, taste::f3);
}

Buchung beispiel() {
  Buchung b;
  b.nr = 17;
  b.archiv = "bons12-2024/bon12-11-2024.txt";
  b.archiv_vorher = 1234;
  b.archiv_satz = "Satz\r\nmit Zeilen\r\n";
  b.journal = "Journal/ 12- 2024.cvs";
  b.journal_vorher = 0;
  b.journal_satz = "Kopf\r\nZeile;1;\r\n";
  b.summen_vorher = "0\r\n";
  b.summen = "1\r\n2\r\n";
  return b;
}

TEST(Buchung, AbsichtRundreiseUndZerrisseneAbsicht) {
  const Buchung b = beispiel();
  const std::string t = buchung_kodieren(b);
  auto zurueck = buchung_dekodieren(t);
  ASSERT_TRUE(zurueck.has_value());
  EXPECT_EQ(buchung_kodieren(*zurueck), t);
  Buchung ohne = b;
  ohne.summen_vorher.reset();
  EXPECT_FALSE(buchung_dekodieren(buchung_kodieren(ohne))->summen_vorher.has_value());
  // A kill while the intent was written leaves a prefix of it: never taken for an intent.
  for (size_t n = 0; n < t.size(); ++n) EXPECT_FALSE(buchung_dekodieren(t.substr(0, n)).has_value()) << n;
  EXPECT_FALSE(buchung_dekodieren(t + "x").has_value());
  // Only the form the till writes: a number with a leading zero is no intent (found by fuzzing).
  std::string null = t;
  null.replace(null.find("nr 2\r\n17"), 8, "nr 3\r\n017");
  EXPECT_FALSE(buchung_dekodieren(null).has_value());
}

TEST(Buchung, PfadeBleibenImProgrammordner) {
  for (const char* archiv :
       {"../bons12-2024/x.txt", "bons12-2024/../../x", "bons/bon.txt", "daten/abschluss", "bons12-2024/",
        "bons12-2024/a/b", "/etc/passwd", "bons12-2024/..", "bons12-2124/..n12-11-2024.txt" /* found by fuzzing */}) {
    Buchung b = beispiel();
    b.archiv = archiv;
    EXPECT_FALSE(buchung_dekodieren(buchung_kodieren(b)).has_value()) << archiv;
  }
  for (const char* journal : {"Journal/../x", "daten/abschluss", "Journal", "journal/x"}) {
    Buchung b = beispiel();
    b.journal = journal;
    EXPECT_FALSE(buchung_dekodieren(buchung_kodieren(b)).has_value()) << journal;
  }
}

TEST(Buchung, HaltVorJedemPlattenschrittWirdBeimStartVervollstaendigt) {
  // Count the steps of the second sale, then stop before each of them in turn.
  long schritte = 0;
  {
    KassenUmgebung u;
    kasse_laden(u.kasse);
    verkaufen(u.kasse);
    schritt_fuer_test = [&](Schritt, const fs::path&) { ++schritte; };
    verkaufen(u.kasse);
    schritt_fuer_test = nullptr;
  }
  ASSERT_GT(schritte, 5);
  for (long halt = 1; halt <= schritte; ++halt) {
    KassenUmgebung u;
    kasse_laden(u.kasse);
    verkaufen(u.kasse);
    long n = 0;
    schritt_fuer_test = [&](Schritt, const fs::path&) {
      if (++n == halt) throw Abgebrochen{};
    };
    EXPECT_THROW(verkaufen(u.kasse), Abgebrochen) << halt;
    schritt_fuer_test = nullptr;

    Kasse neu;
    kasse_starten(neu, u.umg, 19, 7);
    kasse_laden(neu);
    EXPECT_EQ(test::invarianten_pruefen(neu), std::vector<std::string>{}) << "Halt vor Schritt " << halt;
    EXPECT_TRUE(neu.bon_nr == 1 || neu.bon_nr == 2) << halt;
    // The till goes on from there without a gap in the books.
    fokus_auf(neu, 0);
    verkaufen(neu);
    EXPECT_EQ(test::invarianten_pruefen(neu), std::vector<std::string>{}) << "danach, Halt " << halt;
    EXPECT_TRUE(u.dialoge.gezeigt.empty()) << u.dialoge.letzte();
  }
}

TEST(Buchung, AlteAbsichtWiederholtNichts) {
  // An intent whose emptying never reached the disk is found after later writes: nothing of it
  // is repeated, and the day totals that moved on are kept.
  KassenUmgebung u;
  Kasse& k = u.kasse;
  kasse_laden(k);
  std::string alt;  // the first sale's intent, as it stood while the sale was written
  schritt_fuer_test = [&](Schritt, const fs::path& p) {
    if (alt.empty() && p.filename() == "bon.txt") alt = lies(buchungsdatei(k));
  };
  verkaufen(k);
  schritt_fuer_test = nullptr;
  ASSERT_TRUE(buchung_dekodieren(alt).has_value());
  verkaufen(k);
  ASSERT_TRUE(datei_ueberschreiben(buchungsdatei(k), alt));
  const std::string archiv = lies(heutige_bondatei(k)), summen = lies(abschlussdatei(k));
  EXPECT_TRUE(buchung_nachholen(k));
  EXPECT_EQ(lies(heutige_bondatei(k)), archiv);
  EXPECT_EQ(lies(abschlussdatei(k)), summen);
  EXPECT_EQ(lies(buchungsdatei(k)), "");
}

}  // namespace
}  // namespace quovana
