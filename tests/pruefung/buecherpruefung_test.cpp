/*
 * Tests buecher_pruefen, which checks the shop's journal files, archived receipts, day closings
 * and bons/bon.txt against the records of the booking log under daten/protokoll. pruefbefund_text
 * turns its finding into lines of text. The Laden fixture writes two sample days through
 * test::Ladentag and keeps the short chain value of the last record. Each case in
 * FindetJedeVeraenderung alters one file of a fresh Laden and expects the report to begin with the
 * file and line, or the record, that no longer agrees.
 */
#include "pruefung/buecherpruefung.h"

#include <gtest/gtest.h>

#include <fstream>

#include "base/dateien.h"
#include "support/fakes.h"
#include "support/ladentag.h"

namespace quovana {
namespace {

namespace fs = std::filesystem;

std::string lesen(const fs::path& p) { return *datei_lesen(p); }
// Binary mode keeps the CRLF line ends, and trunc replaces the whole file.
void schreiben(const fs::path& p, const std::string& t) { std::ofstream(p, std::ios::binary | std::ios::trunc) << t; }

// Two days of trade; `kette` the first 16 hex digits of the log's last record.
struct Laden {
  test::TempOrdner ordner;
  std::string kette;
  // Days 11 and 12 are booked under the till ID "Kasse-7f3a", which the record-cutting cases pass
  // again to protokoll_lesen.
  Laden() {
    test::Ladentag t(ordner.pfad, "Kasse-7f3a");
    test::beispieltag(t, 11);
    test::beispieltag(t, 12);
    kette = kette_kurz(t.protokoll().stand().kette);
  }
  fs::path pfad(const std::string& p) const { return ordner.pfad / p; }
  // The log file is named by year and month.
  fs::path log() const { return pfad("daten/protokoll/2026-12.log"); }
};

// Two sample days give 16 bookings; a single day gives 8.
TEST(Buecherpruefung, UnveraenderteBuecherSindInOrdnung) {
  Laden l;
  const Pruefbefund b = buecher_pruefen(l.ordner.pfad);
  EXPECT_EQ(pruefbefund_text(b), "in Ordnung: 16 Buchungen, Kette bis " + l.kette + "\n");
  EXPECT_TRUE(b.in_ordnung);
}

// Files from before the log began are accepted and reported as without chain up to the first log
// day. A receipt file dated after that day, with no record behind it, counts as added.
TEST(Buecherpruefung, BuecherVorDemProtokollSindOhneKette) {
  test::TempOrdner ordner;
  // The November journal and the morning's receipts of 11 December came before the log.
  fs::create_directories(ordner.pfad / "Journal");
  fs::create_directories(ordner.pfad / "bons11-2026");
  fs::create_directories(ordner.pfad / "bons12-2026");
  schreiben(ordner.pfad / "Journal/ 11- 2026.cvs", "Datum;Zeit\r\n30.11.2026;Umsatz;3,00\r\n");
  schreiben(ordner.pfad / "bons11-2026/bon11-30-2026.txt", "alter Bon\r\n");
  schreiben(ordner.pfad / "bons12-2026/bon12-11-2026.txt", "Bon vom Morgen\r\n");
  test::Ladentag t(ordner.pfad, "K1");
  test::beispieltag(t, 11);
  const Pruefbefund b = buecher_pruefen(ordner.pfad);
  EXPECT_EQ(pruefbefund_text(b), "in Ordnung: 8 Buchungen, Kette bis " + kette_kurz(t.protokoll().stand().kette) +
                                     "\nohne Kette bis 11.12.2026: Bücher aus der Zeit vor dem Buchungsprotokoll\n");

  // A receipt file of a day after the log began that no record wrote is not old, it is added.
  schreiben(ordner.pfad / "bons12-2026/bon12-20-2026.txt", "falscher Bon\r\n");
  EXPECT_EQ(pruefbefund_text(buecher_pruefen(ordner.pfad)),
            "bons12-2026/bon12-20-2026.txt, Zeile 1: steht in keinem Satz des Buchungsprotokolls, ist aber jünger "
            "als sein Anfang (11.12.2026).\n");
}

// A line voided in an open receipt is journaled at once, outside the log; other lines are not.
TEST(Buecherpruefung, StornozeilenOffenerBonsStehenZwischenDenSaetzen) {
  test::TempOrdner ordner;
  const std::string storno = "11-12-2026;09-01-00; 0;1,50;0,00;0,00;0,00;0,00;Storno ;-1,50;;\r\n";
  const fs::path journal = ordner.pfad / "Journal" / " 12- 2026.cvs";
  fs::create_directories(journal.parent_path());
  schreiben(journal,
            "Datum;Uhrzeit;Bon-Nr.;Umsatz 19%;Umsatz 7%;Umsatz0%;Bar-Bestand;Unbar-Best.;Vorgang; ? ; ? \r\n" + storno);
  test::Ladentag t(ordner.pfad, "K1");
  t.verkauf(test::um(11, 9, 5), {{"Brot", 1, 2, 1000, 300, 0, 300, false}});
  std::ofstream(journal, std::ios::binary | std::ios::app) << storno;
  t.verkauf(test::um(11, 9, 8), {{"Milch", 1, 2, 1000, 119, 0, 119, false}});
  std::ofstream(journal, std::ios::binary | std::ios::app) << storno;
  EXPECT_EQ(pruefbefund_text(buecher_pruefen(ordner.pfad)),
            "in Ordnung: 2 Buchungen, Kette bis " + kette_kurz(t.protokoll().stand().kette) + "\n");

  // An ordinary sales line appended outside any record must be reported.
  std::ofstream(journal, std::ios::binary | std::ios::app)
      << "11-12-2026;09-09-00; 3;1,50;0,00;0,00;0,00;0,00;Umsatz ;;;\r\n";
  EXPECT_EQ(
      pruefbefund_text(buecher_pruefen(ordner.pfad)),
      "Journal/ 12- 2026.cvs, Zeile 6: steht in keinem Satz des Buchungsprotokolls (nach dem letzten Satz, der die "
      "Datei schrieb).\n");
}

// Without a log there is nothing to compare, so an empty folder is in order with zero bookings.
TEST(Buecherpruefung, OhneProtokollIstNichtsZuPruefen) {
  test::TempOrdner ordner;
  const Pruefbefund b = buecher_pruefen(ordner.pfad);
  EXPECT_TRUE(b.in_ordnung);
  EXPECT_EQ(b.buchungen, 0u);
}

// Each change of the books or the log is found and named by its file and line or its record.
TEST(Buecherpruefung, FindetJedeVeraenderung) {
  struct Fall {
    const char* name;
    void (*aendern)(const Laden&);
    std::string meldung;
  };
  const std::vector<Fall> faelle = {
      {"ein Byte einer Journalzeile",
       [](const Laden& l) {
         std::string j = lesen(l.pfad("Journal/ 12- 2026.cvs"));
         // XOR with 1 changes one character by one bit, so the line count and length stay the same
         // and only the content check can catch it.
         j[j.find("11.12.2026;17:55:00") + 24] ^= 1;  // the fourth sale of the 11th
         schreiben(l.pfad("Journal/ 12- 2026.cvs"), j);
       },
       "Journal/ 12- 2026.cvs, Zeile 8: weicht vom Buchungsprotokoll ab (Satz Nr. 7, Verkauf, Bon-Nr. 4 vom "
       "11.12.2026).\n"},
      {"ein gelöschter archivierter Bon",
       [](const Laden& l) {
         const fs::path p = l.pfad("bons12-2026/bon12-12-2026.txt");
         std::string a = lesen(p);
         // Searching from offset 1 skips a header at the file's start. The erase removes one
         // receipt block, from the second header up to the third.
         const auto von = a.find("  Laden am Markt", 1), bis = a.find("  Laden am Markt", von + 1);
         schreiben(p, a.erase(von, bis - von));
       },
       "bons12-2026/bon12-12-2026.txt, Zeile 22: weicht vom Buchungsprotokoll ab (Satz Nr. 11, Kartenzahlung, "
       "Bon-Nr. 7 vom 12.12.2026).\n"},
      {"ein gelöschter Tagesabschluss", [](const Laden& l) { fs::remove(l.pfad("bons12-2026/ab11122026.txt")); },
       "bons12-2026/ab11122026.txt fehlt (Satz Nr. 8, Abschluss, Bon-Nr. 5 vom 11.12.2026).\n"},
      {"eine angehängte Journalzeile",
       [](const Laden& l) {
         std::ofstream(l.pfad("Journal/ 12- 2026.cvs"), std::ios::binary | std::ios::app)
             << "12.12.2026;Umsatz;1,00\r\n";
       },
       "Journal/ 12- 2026.cvs, Zeile 18: steht in keinem Satz des Buchungsprotokolls (nach dem letzten Satz, der "
       "die Datei schrieb).\n"},
      {"eine geänderte Bon-Nummer", [](const Laden& l) { schreiben(l.pfad("bons/bon.txt"), " 7 \r\n"); },
       "bons/bon.txt, Zeile 1: die Bon-Nummer ist \"7\", nach dem Buchungsprotokoll 10.\n"},
      {"ein entfernter Satz des Protokolls",
       [](const Laden& l) {
         const std::string d = lesen(l.log());
         const Protokolldatei p = protokoll_lesen(d, "", "Kasse-7f3a");
         // enden holds the end offsets of the records. Cutting between two of them drops one whole
         // record and leaves the rest readable.
         schreiben(l.log(), d.substr(0, p.enden[3]) + d.substr(p.enden[4]));
       },
       "Das Buchungsprotokoll daten/protokoll/2026-12.log hat eine Lücke: nach Satz Nr. 3 folgt Satz Nr. 5"},
      {"zwei vertauschte Sätze",
       [](const Laden& l) {
         const std::string d = lesen(l.log());
         const Protokolldatei p = protokoll_lesen(d, "", "Kasse-7f3a");
         // Swapping two neighbouring records is reported at the first break in the numbering.
         schreiben(l.log(), d.substr(0, p.enden[5]) + d.substr(p.enden[6], p.enden[7] - p.enden[6]) +
                                d.substr(p.enden[5], p.enden[6] - p.enden[5]) + d.substr(p.enden[7]));
       },
       "Das Buchungsprotokoll daten/protokoll/2026-12.log hat eine Lücke: nach Satz Nr. 5 folgt Satz Nr. 7"},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.name);
    Laden l;
    f.aendern(l);
    const Pruefbefund b = buecher_pruefen(l.ordner.pfad);
    EXPECT_FALSE(b.in_ordnung);
    // Only the start is compared, because further findings may follow on later lines.
    EXPECT_EQ(pruefbefund_text(b).substr(0, f.meldung.size()), f.meldung);
  }
}

}  // namespace
}  // namespace quovana
