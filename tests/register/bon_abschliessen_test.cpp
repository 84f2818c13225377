// The completion block's variants and the receipt number and archive files.
#include "register/bon_abschliessen.h"

#include <gtest/gtest.h>

#include "base/dateien.h"
#include "base/layout.h"
#include "books/journal.h"
#include "output/bon_abschluss.h"
#include "output/bon_archiv.h"
#include "register/kasse_laden.h"
#include "support/fakes.h"

namespace quovana {
namespace {

using test::KassenUmgebung;
namespace fs = std::filesystem;

// A paid cash receipt of 5,40 (3,00 at code 1, 2,40 at code 2), given 10,00.
struct Abschluss : ::testing::Test {
  KassenUmgebung u;
  Kasse& k = u.kasse;
  void SetUp() override {
    k.bonsumme = 540;
    // What was booked at each VAT code: the receipt prints the tax contained.
    k.mwst_brutto = {300, 240};
    k.gegeben = 1000;
    k.rueckgeld_text = "4,60";
    k.unbar = 0;
  }
  std::vector<std::string> zeilen(double nr) {
    std::vector<std::string> z;
    std::string b = abschluss_block(k, nr);
    for (int i = 0; i <= maxzeile(b); ++i) z.push_back(GetLine(b, i));
    return z;
  }
};

TEST_F(Abschluss, BonNummerEinzeiligBis99999DannZweizeilig) {
  auto z = zeilen(99999);
  EXPECT_EQ(z[9], " Bon-Nr.:99999  11.12.2024    14:03:22");
  z = zeilen(100000);
  EXPECT_EQ(z[9], " 11.12.2024    14:03:22");
  EXPECT_EQ(z[10], " Bon-Nr.:  100000");
}

TEST_F(Abschluss, SchlusszeileMittigGeradeHaelfte) {
  struct Fall {
    size_t laenge;
    size_t links;
  };
  for (Fall f : {Fall{0, 20}, Fall{39, 1}, Fall{40, 0}, Fall{41, 0}, Fall{27, 6}, Fall{25, 8}, Fall{30, 5}}) {
    k.schlusszeile = "  " + std::string(f.laenge, 'x') + "  ";
    std::string letzte = zeilen(1).back();
    size_t c = std::min<size_t>(f.laenge, 40);
    EXPECT_EQ(letzte, std::string(f.links, ' ') + std::string(c, 'x') + std::string(f.links, ' ')) << f.laenge;
  }
}

TEST_F(Abschluss, ZusatzzeileNurWennGesetzt) {
  k.zusatzzeile = "";
  auto ohne = zeilen(1);
  k.zusatzzeile = "  Steuer-Nr. 1  ";
  auto mit = zeilen(1);
  ASSERT_EQ(mit.size(), ohne.size() + 1);
  EXPECT_EQ(mit[mit.size() - 3], " Steuer-Nr. 1");
}

TEST_F(Abschluss, OhneSteuerKeineSteuerzeilen) {
  k.mwst_brutto = {0, 0};
  auto z = zeilen(1);
  EXPECT_EQ(z[1], "                        Gesamt: 5,40 EUR");
  EXPECT_EQ(z[2], "");
  EXPECT_EQ(z[3], "");
  EXPECT_EQ(z[4], " Gegeben   10,00 EUR                    ");
}

TEST_F(Abschluss, SpanischeTexte) {
  k.landname = "Spanien";
  auto z = zeilen(1);
  EXPECT_EQ(z[1], "                     Total      5,40 EUR");
  EXPECT_EQ(z[3], " incl.          19%(a)  IVA   = 0,48 EUR");
  EXPECT_EQ(z[4], "  incl.          7%(b)  IVA   = 0,16 EUR");
  EXPECT_EQ(z[6], " Efectivo  10,00 EUR                    ");
  EXPECT_EQ(z[7], " Cambio     4,60 EUR                    ");
  k.unbar = 540;
  z = zeilen(1);
  EXPECT_EQ(z[6], "   Tarjeta                              ");
}

TEST_F(Abschluss, DisplayUndLadeUndAutomatischerDruck) {
  k.einst.drucker.modus = Druckermodus::direkt;
  k.einst.drucker.display = true;
  k.text1[3].text = "10";
  k.text1[4].text = "4,60";
  k.einst.drucker.immer_drucken = true;
  ASSERT_TRUE(bon_abschliessen(k));
  EXPECT_EQ(u.drucker.lade_auf_zahl, 1);
  EXPECT_EQ(u.display.texte.back(), "Gegeben        10,00Rueckgeld       4,60");
  ASSERT_EQ(u.drucker.drucke.size(), 1u);
  EXPECT_EQ(u.drucker.drucke[0], k.text6);

  // Fixed printer chosen (neither standard nor direct): no automatic print.
  k.einst.drucker.modus = Druckermodus::fest;
  k.bonsumme = 540;
  k.text1[4].text = "4,60";
  ASSERT_TRUE(bon_abschliessen(k));
  EXPECT_EQ(u.drucker.lade_normal_zahl, 1);
  EXPECT_EQ(u.drucker.drucke.size(), 1u);
}

TEST_F(Abschluss, NegativesRueckgeldSchliesstNichtAb) {
  k.text1[4].text = "-0,40";
  k.bon = "x";
  EXPECT_FALSE(bon_abschliessen(k));
  EXPECT_EQ(k.bon, "x");
  EXPECT_EQ(k.bon_nr, 0);
  EXPECT_FALSE(datei_vorhanden(bon_nr_datei(k)));
}

// --- Receipt number file --------------------------------------------------------------------

TEST(BonNr, LesenVonHandBearbeiteterDateien) {
  struct Fall {
    std::string inhalt;
    BonNrStand stand;
    BonNr nr;  // 5: left alone
  };
  const BonNrStand gut = BonNrStand::gelesen, schlecht = BonNrStand::unlesbar;
  for (const Fall& f :
       {Fall{" 17 \r\n", gut, 17}, Fall{"  42,7\r\n", gut, 42}, Fall{"9 9", gut, 9},
        Fall{"\xEF\xBB\xBF 17 \r\n", gut, 17}, Fall{"0", gut, 0}, Fall{"abc", schlecht, 5}, Fall{"", schlecht, 5},
        Fall{"\xEF\xBB\xBF", schlecht, 5}, Fall{" -3 \r\n", schlecht, 5}, Fall{"1e+18", schlecht, 5},
        Fall{"1000000000", schlecht, 5}, Fall{std::string(1024 * 1024 + 1, '7'), schlecht, 5},
        // A receipt number with decimals was never written by the till.
        Fall{"12.5x", schlecht, 5}, Fall{"7.000001", schlecht, 5}}) {
    KassenUmgebung u;
    fs::create_directories(u.ordner.pfad / "bons");
    ASSERT_TRUE(datei_schreiben(u.ordner.pfad / "bons" / "bon.txt", f.inhalt));
    u.kasse.bon_nr = 5;
    EXPECT_EQ(les_bon_nr(u.kasse), f.stand) << f.inhalt.substr(0, 20);
    EXPECT_EQ(u.kasse.bon_nr, f.nr) << f.inhalt.substr(0, 20);
  }
  KassenUmgebung u;  // no file: unchanged
  u.kasse.bon_nr = 5;
  les_bon_nr(u.kasse);
  EXPECT_EQ(u.kasse.bon_nr, 5);
}

TEST(BonNr, RuecksetzenFragtUndSetztAufNull) {
  KassenUmgebung u;
  Kasse& k = u.kasse;
  fs::create_directories(u.ordner.pfad / "bons");
  ASSERT_TRUE(schreib_bon_nr(k, 41));
  k.bon_nr = 41;
  u.dialoge.antworten = {false};
  bon_ruecksetzen(k);
  test::bedienen(k);
  EXPECT_EQ(k.bon_nr, 41);
  EXPECT_TRUE(datei_vorhanden(bon_nr_datei(k)));
  EXPECT_EQ(u.dialoge.letzte(), "Bon-Nr. auf Null zurücksetzen ?? Der nächste Bon hat dann die Nummer 1");
  EXPECT_EQ(u.dialoge.gezeigt.back().knoepfe, Knoepfe::ja_nein_vorgabe_nein);
  bon_ruecksetzen(k);
  test::bedienen(k);
  EXPECT_EQ(k.bon_nr, 0);
  // Written as 0, not deleted: a missing counter would be taken for a lost one at the next start.
  EXPECT_EQ(*datei_lesen(bon_nr_datei(k)), " 0 \r\n");
  // The next receipt has the number 1.
  k.bonsumme = 100;
  k.gegeben = 100;
  k.rueckgeld_text = "0,00";
  k.text1[4].text = "0,00";
  ASSERT_TRUE(bon_abschliessen(k));
  EXPECT_NE(k.bon.find(" Bon-Nr.:1  11.12.2024"), std::string::npos);
  EXPECT_EQ(*datei_lesen(bon_nr_datei(k)), " 1 \r\n");
}

// --- Archive ----------------------------------------------------------------------------------

TEST(Archiv, NameMonatsordnerUndNeuerMonat) {
  KassenUmgebung u;
  Kasse& k = u.kasse;
  EXPECT_EQ(tagesdatei_name({2014, 3, 12, 0, 0, 0}), "bon03-12-2014.txt");
  EXPECT_EQ(monatsordner(k, {2014, 3, 12, 0, 0, 0}).filename(), "bons3-2014");
  u.uhr.z = {2014, 3, 31, 23, 59, 0};
  ASSERT_TRUE(bon_archivieren(k, "A"));  // creates the missing month folder
  ASSERT_TRUE(bon_archivieren(k, "B"));
  // After midnight at the month's end, with the till still running since March: the new
  // month's folder, as after a restart, so that the day has one file only.
  u.uhr.z = {2014, 4, 1, 0, 1, 0};
  ASSERT_TRUE(bon_archivieren(k, "C"));
  std::string leer = std::string(40, ' ') + "\r\n\r\n";
  std::string ende = "\r\n" + leer + leer + std::string(40, '#') + "\r\n\r\n" + leer + leer;
  EXPECT_EQ(*datei_lesen(u.ordner.pfad / "bons3-2014" / "bon03-31-2014.txt"), "A" + ende + "B" + ende);
  EXPECT_FALSE(fs::exists(u.ordner.pfad / "bons3-2014" / "bon04-01-2014.txt"));
  EXPECT_EQ(*datei_lesen(u.ordner.pfad / "bons4-2014" / "bon04-01-2014.txt"), "C" + ende);
  EXPECT_EQ(heutige_bons_lesen(k), "C" + ende);
}

// On the 1st of a month the last receipts lie in last month's folder and journal file: an
// unreadable counter goes on after them, and so does a missing one in a shop with receipts.
TEST(Archiv, ZaehlerWiederherstellungSuchtInJedemMonat) {
  KassenUmgebung u;
  Kasse& k = u.kasse;
  fs::create_directories(u.ordner.pfad / "bons");
  u.uhr.z = {2024, 11, 30, 18, 0, 0};
  ASSERT_TRUE(bon_archivieren(k, " Bon-Nr.:57  30.11.2024"));
  k.bon_nr = 58;  // a cancel after it, only in the journal
  ASSERT_TRUE(journal_schreiben(k, "Storno", "", ""));
  u.uhr.z = {2024, 12, 1, 8, 0, 0};
  // A new shop (no receipts elsewhere) would start at 1 without a question; this one asks.
  struct Fall {
    const char* inhalt;  // nullptr: no counter file
    Knoepfe knoepfe;
  };
  for (const Fall& f : {Fall{"abc", Knoepfe::ja_nein_vorgabe_nein}, Fall{nullptr, Knoepfe::ja_nein}}) {
    fs::remove(bon_nr_datei(k));
    if (f.inhalt) {
      ASSERT_TRUE(datei_schreiben(bon_nr_datei(k), f.inhalt));
    }
    k.bon_nr = 0;
    u.dialoge.gezeigt.clear();
    u.dialoge.antworten = {true};
    kasse_laden(k);
    test::bedienen(k);
    ASSERT_EQ(u.dialoge.gezeigt.size(), 1u) << (f.inhalt ? f.inhalt : "fehlt");
    EXPECT_NE(u.dialoge.letzte().find("Mit Bon-Nr. 59 weiterzählen?"), std::string::npos) << u.dialoge.letzte();
    EXPECT_EQ(u.dialoge.gezeigt.back().knoepfe, f.knoepfe);
    EXPECT_EQ(k.bon_nr, 58);
  }
  // Declined for a missing counter: no receipt gets a guessed number.
  fs::remove(bon_nr_datei(k));
  u.dialoge.antworten = {false};
  kasse_laden(k);
  test::bedienen(k);
  EXPECT_FALSE(schreib_bon_nr(k, 1));
  // A shop without receipts starts at 1 without a question.
  KassenUmgebung neu;
  kasse_laden(neu.kasse);
  test::bedienen(neu.kasse);
  EXPECT_TRUE(neu.dialoge.gezeigt.empty());
  EXPECT_EQ(neu.kasse.bon_nr, 0);
}

TEST(Archiv, AnsichtEinesGrossenTagesZeigtDieLetztenGanzenBons) {
  KassenUmgebung u;
  Kasse& k = u.kasse;
  for (const char* b : {"A", "B", "C"}) ASSERT_TRUE(bon_archivieren(k, b));
  const std::string ganz = heutige_bons_lesen(k);
  const size_t satz = ganz.size() / 3;
  // The last bytes begin inside B: the view starts with C, under the notice.
  EXPECT_EQ(heutige_bons_lesen(k, 2 * satz - 1), w1252(aeltere_bons_hinweis) + "\r\n\r\n" + ganz.substr(2 * satz));
  // The whole file fits: nothing is left out.
  EXPECT_EQ(heutige_bons_lesen(k, 3 * satz), ganz);
  // No end mark in the window: the view starts at a line.
  EXPECT_EQ(heutige_bons_lesen(k, 5).substr(0, 5), w1252(aeltere_bons_hinweis).substr(0, 5));
}

TEST(Archiv, AnsichtLiestZeilenweise) {
  KassenUmgebung u;
  Kasse& k = u.kasse;
  EXPECT_EQ(heutige_bons_lesen(k), "");
  fs::create_directories(monatsordner(k));
  ASSERT_TRUE(datei_schreiben(heutige_bondatei(k), "a\r\nb\rc"));
  EXPECT_EQ(heutige_bons_lesen(k), "a\r\nb\r\nc\r\n");
}

}  // namespace
}  // namespace quovana
