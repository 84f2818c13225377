// The journal viewer's table: loading, sorting by column, the day chart figures, printed
// cells and the copy for handing on.
#include "books/journal_tabelle.h"

#include <gtest/gtest.h>

#include "base/dateien.h"
#include "support/fakes.h"

namespace quovana {
namespace {

namespace fs = std::filesystem;

// Header line of a month file: eleven fields separated by semicolons.
const std::string kopf = "Datum;Uhrzeit;Bon-Nr.;Umsatz 19%;Umsatz 7%;Umsatz0%;Bar-Bestand;Unbar-Best.;Vorgang; ? ; ? ";

// Builds a line as the writer lays it out: only the first sale column varies, the event text gets
// a trailing blank, and the line ends with two empty fields before CRLF.
std::string zeile(const std::string& datum, const std::string& zeit, const std::string& nr, const std::string& a,
                  const std::string& bar, const std::string& unbar, const std::string& vorgang,
                  const std::string& text = "") {
  return datum + ";" + zeit + ";" + nr + ";" + a + ";0,00;0,00;" + bar + ";" + unbar + ";" + vorgang + " ;" + text +
         ";;\r\n";
}

TEST(JournalTabelle, JedeZeileEineReiheAuchKopfUndKurzeZeilen) {
  JournalTabelle t;
  t.laden_aus_text(kopf + "\r\n" + zeile("11-12-2024", "10-15-30", " 124", "12,50", "250,00", "30,00", "Umsatz") +
                   "nur;drei;Felder\r\n" + "a;b;c;d;e;f;g;h;i;j;k;l;m\r\n");
  // Every line becomes a row, the header included. Rows have eleven cells, padded with empty
  // strings or cut after the eleventh field.
  ASSERT_EQ(t.anzahl(), 4u);
  EXPECT_EQ(t.zeilen()[0][0], "Datum");
  EXPECT_EQ(t.zeilen()[0][10], " ? ");
  EXPECT_EQ(t.zeilen()[1][8], "Umsatz ");
  EXPECT_EQ(t.zeilen()[1][10], "") << "the line's own final empty field";
  EXPECT_EQ(t.zeilen()[2][2], "Felder");
  EXPECT_EQ(t.zeilen()[2][3], "") << "missing cells stay empty";
  EXPECT_EQ(t.zeilen()[3][10], "k") << "fields beyond the eleventh are dropped";

  // A closing block: six rows.
  std::string block;
  // Builds a closing block as journal_abschluss writes it: blank, dash and TAGESABSCHLUSS rows,
  // its own header, one value row and a blank row.
  for (const char* z : {"              ;", "--------------;", "TAGESABSCHLUSS;"}) {
    for (int i = 0; i < 10; ++i) block += z;
    block += "\r\n";
  }
  block += " Datum ; Uhrzeit ; Bon-Nr. ;Umsatz 19%;Umsatz 7%;Umsatz0%;Bar-Bestand ;Unbar-Verk.; enth.MWSt ;;\r\n";
  block += "11-12-2024;18-00-00;-;12,50 ;0,00 ;0,00 ;250,00 ;30,00;2,00;;\r\n";
  for (int i = 0; i < 10; ++i) block += "              ;";
  block += "\r\n";
  t.laden_aus_text(block);
  ASSERT_EQ(t.anzahl(), 6u) << "opening a second file replaces the table";
  EXPECT_EQ(t.zeilen()[2][0], "TAGESABSCHLUSS");
  EXPECT_EQ(t.zeilen()[4][2], "-");
}

struct Sortieren : ::testing::Test {
  JournalTabelle t;
  DatumsFolge de;  // day, month, year
  void SetUp() override {
    // Four data lines, out of order in every column. Two of them share the same date and time,
    // which tests stability.
    t.laden_aus_text(kopf + "\r\n" + zeile("02-12-2024", "09-00-00", " 99", "12,50", "12,50", "0,00", "Umsatz") +
                     zeile("11-11-2024", "18-30-00", " 100", "100,00", "112,50", "0,00", "Umsatz") +
                     zeile("01-12-2024", "10-00-00", " 7", "-3,00", "109,50", "0,00", "Abbruch", "miete") +
                     zeile("01-12-2024", "10-00-00", " 8", "2,00", "111,50", "0,00", "Storno", "Bank"));
  }
  // Reads column s top to bottom in the table's current order.
  std::vector<std::string> spalte(int s) const {
    std::vector<std::string> v;
    for (size_t r = 0; r < t.anzahl(); ++r) v.push_back(t.zeile(r)[static_cast<size_t>(s)]);
    return v;
  }
};

TEST_F(Sortieren, ZahlenAlsZahlenDatumAlsDatumSonstOhneGrossKlein) {
  struct Fall {
    int spalte;
    std::vector<std::string> erwartet;
  };
  // Each click reverses the one direction; the first click sorts ascending. A cell that is no
  // number or date (the header) comes before the numbers.
  const Fall faelle[] = {
      {3, {"Umsatz 19%", "-3,00", "2,00", "12,50", "100,00"}},                 // ascending
      {0, {"02-12-2024", "01-12-2024", "01-12-2024", "11-11-2024", "Datum"}},  // descending
      {2, {"Bon-Nr.", " 7", " 8", " 99", " 100"}},                             // ascending
      {1, {"18-30-00", "10-00-00", "10-00-00", "09-00-00", "Uhrzeit"}},        // descending
      {9, {"", "", " ? ", "Bank", "miete"}},                                   // ascending
  };
  // The cases run one after another on the same table. Each sort starts from the order the
  // previous case left, and the direction flips on every call whatever the column: ascending,
  // descending, ascending, descending, ascending.
  for (const auto& f : faelle) {
    // "," is the decimal separator, so "-3,00" sorts below "2,00". Bon numbers compare as numbers,
    // so " 100" follows " 99". Case is ignored, so "Bank" precedes "miete".
    t.sortieren(f.spalte, ",", de);
    EXPECT_EQ(spalte(f.spalte), f.erwartet) << "column " << f.spalte;
  }
  // Equal dates keep their order (stable): " 8" ("Bank") stood before " 7" ("miete").
  t.sortieren(0, ",", de);
  EXPECT_FALSE(t.aufsteigend());
  EXPECT_EQ(spalte(2), (std::vector<std::string>{" 99", " 8", " 7", " 100", "Bon-Nr."}));
}

TEST(JournalTabelle, LangeZellenWerdenGekuerzt) {
  // A damaged line of megabytes: the cell keeps its first bytes, the next cells stay whole.
  JournalTabelle t;
  // The five-million-byte field is cut to journal_zellenlaenge bytes. The cell after it and the
  // next line are still read whole.
  t.laden_aus_text("11-12-2024;10-15-30;" + std::string(5'000'000, 'x') + ";12,50\r\nDatum;Uhrzeit\r\n");
  ASSERT_EQ(t.anzahl(), 2u);
  EXPECT_EQ(t.zeilen()[0][2], std::string(journal_zellenlaenge, 'x'));
  EXPECT_EQ(t.zeilen()[0][3], "12,50");
  EXPECT_EQ(t.zeilen()[1][0], "Datum");
}

TEST(JournalTabelle, AnzeigeDatumUndZeitImGebietsschemaSonstGekuerzt) {
  // Locale that prints month/day/year and a 12-hour time, showing that the display goes through
  // the locale.
  struct UsOrt : test::FakeOrt {
    std::string kurzdatum(const Zeitpunkt& z) const override {
      return std::to_string(z.monat) + "/" + std::to_string(z.tag) + "/" + std::to_string(z.jahr);
    }
    std::string langzeit(const Zeitpunkt& z) const override {
      // 14 % 12 = 2, and 14 is not below 12, so "14-03-22" shows as "2:03 PM".
      return std::to_string(z.stunde % 12) + ":" + zweistellig(z.minute) + (z.stunde < 12 ? " AM" : " PM");
    }
  } us;
  test::FakeOrt de;
  // With this order "12-11-2024" is read as month 12, day 11, which the us locale prints as
  // "12/11/2024".
  const DatumsFolge mdj{1, 0, 2};
  struct Fall {
    std::string zelle;
    int spalte;
    const Gebietsschema& ort;
    DatumsFolge folge;
    std::string erwartet;
  };
  // One character longer than journal_anzeigelaenge, so it is cut and marked with "...".
  // lang.substr(1) has exactly that length and stays whole.
  const std::string lang(journal_anzeigelaenge + 1, 'y');
  const Fall faelle[] = {
      {"11-12-2024", 0, de, {}, "11.12.2024"},
      {"12-11-2024", 0, us, mdj, "12/11/2024"},
      {"14-03-22", 1, de, {}, "14:03:22"},
      {"14-03-22", 1, us, {}, "2:03 PM"},
      {"Datum", 0, de, {}, "Datum"},
      {"TAGESABSCHLUSS", 0, de, {}, "TAGESABSCHLUSS"},
      {"32-12-2024", 0, de, {}, "32-12-2024"},  // no such day: as written
      {"25-61-00", 1, de, {}, "25-61-00"},
      {"14-03-22", 2, de, {}, "14-03-22"},  // only the first two columns are dates and times
      {lang, 9, de, {}, std::string(journal_anzeigelaenge, 'y') + "..."},
      {lang.substr(1), 9, de, {}, lang.substr(1)},
  };
  // Text that parses as no date or time, such as the header or TAGESABSCHLUSS, is shown as it
  // stands.
  for (const auto& f : faelle) EXPECT_EQ(journal_anzeige(f.zelle, f.spalte, f.folge, f.ort), f.erwartet) << f.zelle;
}

TEST(Datumsfolge, AusDemKurzdatumDesGebietsschemas) {
  test::FakeOrt de;
  DatumsFolge f = datums_folge(de);
  // The default fake locale puts day first, month second, year third.
  EXPECT_EQ(f.tag, 0);
  EXPECT_EQ(f.monat, 1);
  EXPECT_EQ(f.jahr, 2);
  struct UsOrt : test::FakeOrt {
    std::string kurzdatum(const Zeitpunkt& z) const override {
      return std::to_string(z.monat) + "/" + std::to_string(z.tag) + "/" + std::to_string(z.jahr);
    }
  } us;
  // Overriding only kurzdatum to print month first swaps the day and month positions, so the order
  // is taken from the short date.
  f = datums_folge(us);
  EXPECT_EQ(f.tag, 1);
  EXPECT_EQ(f.monat, 0);
}

TEST(JournalTabelle, UmsatzProTagBarUndUnbar) {
  JournalTabelle t;
  std::string block;
  for (const char* z : {"              ;", "--------------;", "TAGESABSCHLUSS;"}) {
    for (int i = 0; i < 10; ++i) block += z;
    block += "\r\n";
  }
  t.laden_aus_text(kopf + "\r\n" + zeile("01-12-2024", "09-00-00", " 1", "10,00", "10,00", "0,00", "Umsatz") +
                   zeile("01-12-2024", "09-10-00", " 2", "5,00", "10,00", "5,00", "Umsatz") +
                   zeile("01-12-2024", "09-20-00", " 3", "1,00", "10,00", "5,00", "Abbruch", "-1,00") + block +
                   zeile("02-12-2024", "09-00-00", " 4", "7,00", "0,00", "7,00", "Umsatz") +
                   zeile("02-12-2024", "09-30-00", " 5", "3,00", "3,00", "7,00", "Umsatz"));
  // Each day's figures match its last Bar-Bestand and Unbar-Best. cells, in cents. 10,00 and 5,00
  // give 1000 and 500; 3,00 and 7,00 give 300 and 700. Header and closing rows add no day.
  auto tage = umsatz_pro_tag(t.zeilen(), ",", DatumsFolge{});
  ASSERT_EQ(tage.size(), 2u);
  EXPECT_EQ(tage[1].bar, 1000);
  EXPECT_EQ(tage[1].unbar, 500);
  EXPECT_EQ(tage[2].bar, 300);
  EXPECT_EQ(tage[2].unbar, 700) << "after a closing the totals start from zero";
}

TEST(JournalTabelle, DruckzellenWerdenEingepasst) {
  // Each character is 2 mm, so cell lengths convert directly to millimetres.
  auto breite = [](const std::string& s) { return 2.0 * static_cast<double>(s.size()); };  // 2 mm a character
  // The row starts at x = 5 mm. Fields are separated by |, and journal_drucklayout supplies widths
  // and alignment.
  auto zellen = tabellenzeile(5, journal_drucklayout,
                              "11-12-2024|10-15-30| 124|12,50|0,00|0,00|250,00|30,00|"
                              "Umsatz |Eine sehr lange Bezeichnung||",
                              breite);
  ASSERT_EQ(zellen.size(), 10u) << "the eleventh column never reaches paper";
  const double x[10] = {5, 30, 45, 60, 80, 95, 110, 130, 150, 165};
  // Each x is the previous x plus that column's width: 5, then 5 + 25 = 30, and so on.
  for (size_t i = 0; i < 10; ++i) EXPECT_DOUBLE_EQ(zellen[i].x_mm, x[i]);
  // Blanks go in front until the width is reached (26 mm for 25: the width is reached, not kept).
  EXPECT_EQ(zellen[0].text, "   11-12-2024");
  // "10-15-30" is 16 mm, over 15, so it is cut to seven characters (14 mm). One blank then brings
  // it to 16 mm.
  EXPECT_EQ(zellen[1].text, " 10-15-3") << "cut at the right edge of 15 mm, then filled";
  // "12,50" is 10 mm; five blanks make exactly 20 mm, which counts as reached.
  EXPECT_EQ(zellen[3].text, "     12,50");
  // One blank before "Umsatz " makes 16 mm, past the 15 mm column. The trailing blank is then
  // removed.
  EXPECT_EQ(zellen[8].text, " Umsatz") << "trailing blanks go";
  EXPECT_EQ(zellen[9].text, " Eine se");
  // Here ^ centres a 10 mm column: " ab " is 8 mm and "  ab  " is 12 mm. The trailing blanks are
  // then dropped.
  auto mitte = tabellenzeile(0, "^10|5", "ab", breite);
  EXPECT_EQ(mitte[0].text, "  ab") << "centred: a blank on each side at a time, trailing ones removed";
  EXPECT_EQ(mitte[1].text, "") << "a missing field";
}

TEST(JournalTabelle, WeitergabeErsetztDieKopie) {
  test::TempOrdner quelle, desktop;
  ASSERT_TRUE(datei_schreiben(quelle.pfad / " 12- 2024.cvs", "eins\r\n"));
  ASSERT_TRUE(journal_weitergeben(quelle.pfad / " 12- 2024.cvs", desktop.pfad));
  ASSERT_TRUE(datei_schreiben(quelle.pfad / " 12- 2024.cvs", "zwei\r\n"));
  ASSERT_TRUE(journal_weitergeben(quelle.pfad / " 12- 2024.cvs", desktop.pfad));
  // The second handing-on overwrites Journal.cvs in the target folder rather than keeping the
  // first copy.
  EXPECT_EQ(test::lies(desktop.pfad / "Journal.cvs"), "zwei\r\n");
  EXPECT_FALSE(journal_weitergeben(quelle.pfad / "fehlt.cvs", desktop.pfad));
}

}  // namespace
}  // namespace quovana
