// Day totals and the audit journal, against their worked examples byte for byte.
#include <gtest/gtest.h>

#include "base/dateien.h"
#include "books/journal.h"
#include "books/tagessummen.h"
#include "register/bon_abschliessen.h"
#include "register/kasse_laden.h"
#include "support/fakes.h"

namespace quovana {
namespace {

using test::KassenUmgebung;
namespace fs = std::filesystem;

using test::lies;

// Each test gets its own environment and a loaded register. k must be declared after u, because
// members are initialised in declaration order and k binds to u.kasse.
struct Buecher : ::testing::Test {
  KassenUmgebung u;
  Kasse& k = u.kasse;
  void SetUp() override {
    kasse_laden(k);
    test::bedienen(k);
  }
  // Day-totals file: seven group lines, then non-cash, total and customer count, ten CRLF lines in
  // all.
  fs::path summen() const { return u.ordner.pfad / "daten" / "abschluss"; }
  // Month files of the journal, named from the clock's month and year, like " 3- 2014.cvs".
  fs::path journal(const char* name) const { return u.ordner.pfad / "Journal" / name; }
};

TEST_F(Buecher, TagessummenBeispielNachJederBuchung) {
  k.gruppenumsatz[0] = 1250;
  k.gruppenumsatz[4] = 300;
  ASSERT_TRUE(bon_abschliessen(k));
  // Groups 0 and 4 hold 1250 and 300, so those appear on lines one and five, with total 1550 and
  // one customer. Closing also clears the per-receipt values, as the next two checks show.
  EXPECT_EQ(lies(summen()), "1250\r\n0\r\n0\r\n0\r\n300\r\n0\r\n0\r\n0\r\n1550\r\n1\r\n");
  EXPECT_FALSE(k.gruppenumsatz[0].has_value());
  EXPECT_EQ(k.unbar, 0);
  k.gruppenumsatz[1] = 700;
  k.unbar = 700;
  ASSERT_TRUE(bon_abschliessen(k));
  // The second receipt adds 700 to group 1 and to non-cash, giving total 1550 + 700 = 2250 and two
  // customers.
  EXPECT_EQ(lies(summen()), "1250\r\n700\r\n0\r\n0\r\n300\r\n0\r\n0\r\n700\r\n2250\r\n2\r\n");

  // Read back into a fresh register: the same record.
  Kasse neu;
  // Setting only the environment pointer is enough for les_abschlussdatei to find the same file.
  neu.umg = &u.umg;
  les_abschlussdatei(neu);
  EXPECT_EQ(neu.tagessummen, k.tagessummen);
  EXPECT_EQ(neu.tagessummen.unbar, 700);
  EXPECT_EQ(neu.tagessummen.gesamt, 2250);
  EXPECT_EQ(neu.tagessummen.kunden, 2);
}

TEST_F(Buecher, SummeNeuBerechnetNegativUndLeereBuchung) {
  ASSERT_TRUE(datei_schreiben(summen(), "100\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n99999\r\n4\r\n"));
  les_abschlussdatei(k);
  k.gruppenumsatz[2] = -300;
  ASSERT_TRUE(bon_abschliessen(k));
  // The stored total 99999 is not carried on. The written total is the group sum, 100 + (-300) =
  // -200, and the customer count goes from 4 to 5.
  EXPECT_EQ(lies(summen()), "100\r\n0\r\n-300\r\n0\r\n0\r\n0\r\n0\r\n0\r\n-200\r\n5\r\n");
  EXPECT_TRUE(bon_abschliessen(k));  // nothing sold: one more customer only
  EXPECT_EQ(k.tagessummen.kunden, 6);
  EXPECT_EQ(k.tagessummen.gesamt, -200);
}

TEST_F(Buecher, TagessummenDateiMitSchlechtemInhalt) {
  struct Fall {
    const char* inhalt;
    std::array<Cent, 10> werte;
    bool erste_unlesbar;
  };
  // A value that is no number counts as the number it begins with, as every posting counted it;
  // a group's is marked, so that the closing overview leaves its field.
  const Fall faelle[] = {
      {"", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, false},
      {"5\r\n6\r\n7\r\n", {5, 6, 7, 0, 0, 0, 0, 0, 0, 0}, false},
      {"abc\r\n 1129,5\r\n1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7\r\n8\r\n", {0, 1129, 5, 1, 2, 3, 4, 5, 6, 7}, true},
      {"12abc\r\n", {12, 0, 0, 0, 0, 0, 0, 0, 0, 0}, true},
      // Found by the fuzzer: seven values beyond any day total, written back as their sum.
      {"02222222222222223\r\n999999999999999\r\n", {0, 999999999999999, 0, 0, 0, 0, 0, 0, 0, 0}, true},
      {"1\n2\n3\n4\n5\n6\n7\n8\n9\n10", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, false},
  };
  // Each case gets a fresh environment, so no file or totals leak between cases. In the third case
  // " 1129,5" yields 1129 and then 5 as the next value, so each later value moves one place on and
  // the final 8 is never read.
  for (const Fall& f : faelle) {
    KassenUmgebung v;
    fs::create_directories(v.ordner.pfad / "daten");
    ASSERT_TRUE(datei_schreiben(v.ordner.pfad / "daten" / "abschluss", f.inhalt));
    les_abschlussdatei(v.kasse);
    const Tagessummen& t = v.kasse.tagessummen;
    // Same order as the file: seven groups, non-cash, total, customers.
    const std::array<Cent, 10> gelesen = {t.gruppe[0], t.gruppe[1], t.gruppe[2], t.gruppe[3], t.gruppe[4],
                                          t.gruppe[5], t.gruppe[6], t.unbar,     t.gesamt,    t.kunden};
    EXPECT_EQ(gelesen, f.werte) << f.inhalt;
    EXPECT_EQ(t.gruppe_unlesbar[0], f.erste_unlesbar) << f.inhalt;
    // A posting on top still writes ten numbers.
    EXPECT_TRUE(bon_abschliessen(v.kasse));
    const std::string datei = lies(v.ordner.pfad / "daten" / "abschluss");
    // Counting LF alone gives ten lines whatever the line endings; the unreadable text is not
    // copied back.
    EXPECT_EQ(std::count(datei.begin(), datei.end(), '\n'), 10);
    EXPECT_EQ(datei.find("abc"), std::string::npos);
  }
}

TEST_F(Buecher, JournalBeispielzeileUndKopf) {
  u.uhr.z = {2014, 3, 12, 10, 15, 30};
  k.bon_nr = 124;
  k.gruppenumsatz[0] = 1250;  // F5, code 1
  k.gruppenumsatz[5] = 300;   // EAN2
  // Bar-Bestand is total minus non-cash: 28000 - 3000 = 25000 cents, shown as 250,00. The sale
  // columns come from the open receipt's groups 0 and 5.
  k.tagessummen.gesamt = 28000;
  k.tagessummen.unbar = 3000;
  ASSERT_TRUE(journal_schreiben(k, "Umsatz", "", ""));
  // The first write to a month file puts the header before the entry. The receipt number gets a
  // leading blank and the event text a trailing one.
  EXPECT_EQ(lies(journal(" 3- 2014.cvs")),
            "Datum;Uhrzeit;Bon-Nr.;Umsatz 19%;Umsatz 7%;Umsatz0%;Bar-Bestand;Unbar-Best.;Vorgang; ? ; ? \r\n"
            "12-03-2014;10-15-30; 124;12,50;3,00;0,00;250,00;30,00;Umsatz ;;;\r\n");
  // A new month starts a new file with its header.
  u.uhr.z = {2014, 4, 1, 8, 0, 0};
  // The event text and note fill the Vorgang and first ? column. The figures are unchanged because
  // nothing was posted in between.
  ASSERT_TRUE(journal_schreiben(k, "-12,50", "Miete", ""));
  EXPECT_EQ(lies(journal(" 4- 2014.cvs")),
            "Datum;Uhrzeit;Bon-Nr.;Umsatz 19%;Umsatz 7%;Umsatz0%;Bar-Bestand;Unbar-Best.;Vorgang; ? ; ? \r\n"
            "01-04-2014;08-00-00; 124;12,50;3,00;0,00;250,00;30,00;-12,50 ;Miete;;\r\n");
}

TEST_F(Buecher, JournalAbschlussBeginntDieMonatsdateiMitKopfUndZweimal) {
  u.uhr.z = {2014, 3, 12, 18, 0, 5};
  // The amounts arrive already formatted and are written as given, trailing blanks included.
  ASSERT_TRUE(journal_abschluss(k, "12,50 ", "3,00 ", "0,00 ", "2,19", "250,00 ", "30,00", " 125"));
  ASSERT_TRUE(journal_abschluss(k, "0,00 ", "0,00 ", "0,00 ", "0,00", "0,00 ", "0,00", "-"));
  std::string leer, minus, tages;
  for (int i = 0; i < 10; ++i) {
    leer += "              ;";
    minus += "--------------;";
    tages += "TAGESABSCHLUSS;";
  }
  std::string kopf = " Datum ; Uhrzeit ; Bon-Nr. ;Umsatz 19%;Umsatz 7%;Umsatz0%;Bar-Bestand ;Unbar-Verk.; enth.MWSt ;;";
  std::string block1 = leer + "\r\n" + minus + "\r\n" + tages + "\r\n" + kopf + "\r\n" +
                       "12-03-2014;18-00-05; 125;12,50 ;3,00 ;0,00 ;250,00 ;30,00;2,19;;\r\n" + leer + "\r\n";
  std::string block2 = leer + "\r\n" + minus + "\r\n" + tages + "\r\n" + kopf + "\r\n" +
                       "12-03-2014;18-00-05;-;0,00 ;0,00 ;0,00 ;0,00 ;0,00;0,00;;\r\n" + leer + "\r\n";
  // The header appears once, before the first block. The second call appends its six-row block
  // without repeating it.
  EXPECT_EQ(lies(journal(" 3- 2014.cvs")), journal_kopf(k) + "\r\n" + block1 + block2);
}

TEST_F(Buecher, FehlgeschlagenerErsterJournalsatzHinterlaesstKeineDatei) {
  // The disk fills up after part of the header: the month file was created by this write.
  schreibbudget_fuer_test = [](const fs::path& p) {
    // Only .cvs files are capped, at 10 bytes, fewer than the header needs; other paths stay
    // unlimited.
    return p.extension() == ".cvs" ? std::optional<std::size_t>(10) : std::nullopt;
  };
  EXPECT_FALSE(journal_schreiben(k, "Umsatz", "", ""));
  // The hook is global and would otherwise also cap every later write.
  schreibbudget_fuer_test = nullptr;
  EXPECT_FALSE(fs::exists(journal(" 12- 2024.cvs")));
  // The next event starts the file with its header.
  ASSERT_TRUE(journal_schreiben(k, "Umsatz", "", ""));
  // rfind from position 0 tests that the file starts with the header line.
  EXPECT_EQ(lies(journal(" 12- 2024.cvs")).rfind(journal_kopf(k) + "\r\n", 0), 0u);
}

TEST_F(Buecher, StartLegtOrdnerAnUndLiestZaehlerUndSummen) {
  // SetUp's kasse_laden already created these folders, including the one for the current month and
  // year.
  EXPECT_TRUE(fs::is_directory(u.ordner.pfad / "bons"));
  EXPECT_TRUE(fs::is_directory(u.ordner.pfad / "bons12-2024"));
  EXPECT_TRUE(fs::is_directory(u.ordner.pfad / "daten"));
  ASSERT_TRUE(datei_schreiben(u.ordner.pfad / "bons" / "bon.txt", " 123 \r\n"));
  ASSERT_TRUE(datei_schreiben(summen(), "1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7\r\n8\r\n28\r\n9\r\n"));
  // Loading again reads the counter with its surrounding blanks ignored, plus all ten totals. The
  // stored total 28 equals 1 + 2 + ... + 7.
  kasse_laden(k);
  test::bedienen(k);
  EXPECT_EQ(k.bon_nr, 123);
  EXPECT_EQ(k.tagessummen.gruppe[6], 7);
  EXPECT_EQ(k.tagessummen.kunden, 9);
}

}  // namespace
}  // namespace quovana
