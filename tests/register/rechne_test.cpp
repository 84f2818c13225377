/*
 * Tests rechne, which turns the price and quantity fields into receipt lines, and the change
 * calculation. It also tests the key sequences that build a receipt and the key filter of the
 * input fields. buche bypasses the key filter and calls rechne with a group key directly. The
 * environment can take a different decimal separator. Checks cover the 40-column receipt lines,
 * the receipt total in cents, the per-group turnovers, the gross amount per VAT rate and the
 * dialog for the maximum amount.
 */
#include "register/rechne.h"

#include <gtest/gtest.h>

#include "register/dispatch.h"
#include "support/fakes.h"
#include "support/tippen.h"

namespace quovana {
namespace {

using test::KassenUmgebung;

using test::tippe;

// Books price and quantity directly, as the key dispatch leaves them before a group key.
void buche(Kasse& k, const std::string& preis, const std::string& menge, int taste) {
  // Writing the fields directly lets unreadable text, which the key filter would block, reach
  // rechne.
  k.text1[0].text = preis;
  k.text1[1].text = menge;
  rechne(k, taste);
  test::bedienen(k);
}

// The name starts in column 2, the amount is right-aligned, and the tax letter a marks the 19 %
// rate. That is 40 columns plus CR LF.
const std::string zeile_250_a = " Ware 19%                         2,50 a\r\n";

// Key 5 books into turnover slot 0 (19 %), key 6 into slot 1 (7 %) and key 7 into slot 2 (0 %), as
// the other tests show.
TEST(Rechne, MengeEinsGibtEineZeileVonVierzigZeichen) {
  KassenUmgebung u;
  buche(u.kasse, "2,50", "1", 5);
  EXPECT_EQ(u.kasse.bon, zeile_250_a);
  EXPECT_EQ(zeile_250_a.size(), 42u);  // 40 columns and CR LF
  EXPECT_EQ(u.kasse.text1[2].text, "2,50");
  EXPECT_EQ(u.kasse.bonsumme, 250);
  EXPECT_EQ(u.kasse.letzte_zeile.einzel, Cent{250});
  EXPECT_EQ(u.kasse.letzte_zeile.menge_text, "1");
  EXPECT_EQ(u.kasse.letzte_zeile.gruppe, 5);
  EXPECT_EQ(u.kasse.gruppenumsatz[0], Cent{250});
  // 2,50 at 19 %: 250 x 19 / 119 = 39,9159... cents of tax.
  EXPECT_EQ(u.kasse.mwst_brutto[0], 250);
  // The tax is taken from the gross sum, rounded to the nearest cent: 39,92 becomes 40.
  EXPECT_EQ(enthaltene_steuer(u.kasse.mwst_brutto[0], u.kasse.mwst_satz[0]), 40);
  EXPECT_EQ(u.kasse.text1[0].text, "");
  EXPECT_EQ(u.kasse.text1[1].text, "1");
}

// With a quantity of 3, a quantity line with the unit price comes first and the group line then
// shows 7,50. The last line keeps the unit price 250 and the quantity "3", and the turnover gets
// the line total 750.
TEST(Rechne, MengeDreiGibtZweiZeilen) {
  for (std::string dez : {",", "."}) {
    KassenUmgebung u(dez);
    buche(u.kasse, "2" + dez + "5", "3", 5);
    std::string erwartet = " 3     x    2" + dez + "50\r\n Ware 19%                         7" + dez + "50 a\r\n";
    EXPECT_EQ(u.kasse.bon, erwartet) << dez;
    EXPECT_EQ(u.kasse.letzte_zeile.einzel, Cent{250});
    EXPECT_EQ(u.kasse.letzte_zeile.menge_text, "3");
    EXPECT_EQ(u.kasse.gruppenumsatz[0], Cent{750});
  }
}

// The 0 % group prints no letter, only a space, and adds nothing to the 19 % gross.
TEST(Rechne, SteuerbuchstabeNachSatz) {
  KassenUmgebung u;
  buche(u.kasse, "1", "1", 6);
  buche(u.kasse, "1", "1", 7);
  EXPECT_EQ(u.kasse.bon,
            " Ware 7%                          1,00 b\r\n"
            " Ware 0%                          1,00 \r\n");
  EXPECT_EQ(u.kasse.mwst_brutto[1], 100);  // 100 x 7 / 107 = 6,54... cents of tax
  EXPECT_EQ(enthaltene_steuer(u.kasse.mwst_brutto[1], u.kasse.mwst_satz[1]), 7);
  EXPECT_EQ(u.kasse.mwst_brutto[0], 0);
  EXPECT_EQ(u.kasse.gruppenumsatz[2], Cent{100});
}

// substr(42) skips the first 42-byte line. The negative line lowers total, turnover and gross
// alike: 500 - 250 = 250.
TEST(Rechne, NegativerPreisMindertSummeUndSteuer) {
  KassenUmgebung u;
  buche(u.kasse, "5,00", "1", 5);
  buche(u.kasse, "-2,50", "1", 5);
  EXPECT_EQ(u.kasse.bon.substr(42), " Ware 19%                        -2,50 a\r\n");
  EXPECT_EQ(u.kasse.bonsumme, 250);
  EXPECT_EQ(u.kasse.gruppenumsatz[0], Cent{250});
  EXPECT_EQ(u.kasse.mwst_brutto[0], 250);  // 5,00 - 2,50 at 19 %
  EXPECT_EQ(u.kasse.letzte_zeile.einzel, Cent{-250});
}

// Key 0 books an article line from ean_text and ean_satz. Code 1 goes to group 9, slot 4, letter
// a; code 2 to group 10, slot 5, letter b; code 3 to group 11, slot 6, no letter.
TEST(Rechne, ArtikelzeileNachMwstCode) {
  KassenUmgebung u;
  u.kasse.ean_text = "Geschenk";
  for (int satz = 1; satz <= 3; ++satz) {
    u.kasse.ean_satz = satz;
    buche(u.kasse, "5", "1", 0);
    EXPECT_EQ(u.kasse.letzte_zeile.gruppe, 8 + satz);
    EXPECT_EQ(u.kasse.gruppenumsatz[static_cast<size_t>(3 + satz)], Cent{500});
  }
  EXPECT_EQ(u.kasse.bon,
            " Geschenk                         5,00 a\r\n"
            " Geschenk                         5,00 b\r\n"
            " Geschenk                         5,00 \r\n");
}

// A name too long for the line is broken at a space. The first part goes on a line of its own, and
// the rest shares the line with the amount.
TEST(Rechne, LangerNameBrichtUm) {
  KassenUmgebung u;
  u.kasse.ean_text = "Vollkornbrot mit Sonnenblumenkernen";
  u.kasse.ean_satz = 2;
  buche(u.kasse, "3,20", "1", 0);
  EXPECT_EQ(u.kasse.bon, "  Vollkornbrot \r\n mit Sonnenblumenkernen       3,20 b\r\n");
}

// An unset turnover (no value) differs from zero, so a group that was never booked can be told
// apart.
TEST(Rechne, PreisNullOderLeerBuchtNichtsAberZeigtSumme) {
  KassenUmgebung u;
  buche(u.kasse, "", "1", 5);
  EXPECT_EQ(u.kasse.bon, "");
  EXPECT_EQ(u.kasse.text1[2].text, "0,00");
  EXPECT_FALSE(u.kasse.gruppenumsatz[0].has_value());
  buche(u.kasse, "0", "1", 5);
  EXPECT_EQ(u.kasse.bon, "");
}

// An empty quantity also books nothing.
TEST(Rechne, UnlesbareEingabeBuchtNichts) {
  for (const char* preis : {"abc", "1,2,3", "--1", "12a"}) {
    KassenUmgebung u;
    buche(u.kasse, preis, "1", 5);
    EXPECT_EQ(u.kasse.bon, "") << preis;
    EXPECT_EQ(u.kasse.bonsumme, 0) << preis;
  }
  KassenUmgebung u;
  buche(u.kasse, "2,50", "", 5);
  EXPECT_EQ(u.kasse.bon, "");
}

// With a separator other than comma or point, no price can be read: nothing is booked and no
// dialog appears.
TEST(Rechne, DezimaltrennzeichenWederKommaNochPunktGibtKeinenPreis) {
  KassenUmgebung u("\xB7");
  buche(u.kasse,
        "2\xB7"
        "50",
        "1", 5);
  EXPECT_EQ(u.kasse.bon, "");
  EXPECT_EQ(u.kasse.bonsumme, 0);
  EXPECT_TRUE(u.dialoge.gezeigt.empty());
}

// A half cent rounds up: 100,5 becomes 101 and 267,5 becomes 268.
TEST(Rechne, PreisMitMehrAlsZweiDezimalenRundetAufGanzeCent) {
  KassenUmgebung u;
  buche(u.kasse, "1,005", "1", 5);
  EXPECT_EQ(u.kasse.bonsumme, 101);
  buche(u.kasse, "2,675", "1", 5);
  EXPECT_EQ(u.kasse.bonsumme, 101 + 268);
}

TEST(Rechne, HoechstbetragGiltInBeideRichtungenUndFuerDieZeile) {
  struct Fall {
    const char *preis, *menge, *zweiter_preis;
  } faelle[] = {
      {"-600000", "1", "-600000"},                                    // a total below -999 999,99
      {"1000000", "1", nullptr},                                      // one line beyond the limit
      {"-1000000", "1", nullptr},     {"1", "99999999999", nullptr},  // through the quantity
      {"-1", "99999999999", nullptr},
      {"1000000", "0", nullptr},  // a unit price beyond the limit, even for no quantity
  };
  // Each case must leave the total as it was and show exactly one dialog. The two -600000 lines
  // would reach -1 200 000,00, and a quantity of 0 does not save a unit price beyond the limit.
  for (const Fall& f : faelle) {
    KassenUmgebung u;
    double vorher = 0;
    if (f.zweiter_preis) {
      buche(u.kasse, f.preis, f.menge, 5);
      vorher = u.kasse.bonsumme;
    }
    buche(u.kasse, f.zweiter_preis ? f.zweiter_preis : f.preis, f.menge, 5);
    EXPECT_EQ(u.kasse.bonsumme, vorher) << f.preis << " x " << f.menge;
    ASSERT_EQ(u.dialoge.gezeigt.size(), 1u) << f.preis << " x " << f.menge;
    EXPECT_EQ(u.dialoge.letzte(), "Maximalbetrag überschritten  (999999,99)");
  }
}

// If a group has no VAT code, rechne books nothing. It selects the whole price (sel_len 4 for
// "2,50") and leaves the total field empty.
TEST(Rechne, GruppeOhneMwstCodeWaehltNurDenPreis) {
  KassenUmgebung u;
  u.kasse.fsatz[0] = "";
  buche(u.kasse, "2,50", "1", 5);
  EXPECT_EQ(u.kasse.bon, "");
  EXPECT_EQ(u.kasse.text1[0].text, "2,50");
  EXPECT_EQ(u.kasse.text1[0].sel_len, 4);
  EXPECT_EQ(u.kasse.text1[2].text, "");
}

// Two lines of 600000 would reach 1 200 000,00. The second is refused, and a later 1,00 gives
// 600001,00.
TEST(Rechne, HoechstbetragWirdGeprueft) {
  KassenUmgebung u;
  buche(u.kasse, "600000", "1", 5);
  buche(u.kasse, "600000", "1", 5);
  ASSERT_EQ(u.dialoge.gezeigt.size(), 1u);
  EXPECT_EQ(u.dialoge.letzte(), "Maximalbetrag überschritten  (999999,99)");
  EXPECT_EQ(utf8(u.dialoge.gezeigt[0].titel), "Maximalbetrag");
  EXPECT_EQ(u.dialoge.gezeigt[0].symbol, Symbol::kritisch);
  // The refused line leaves screen and state as they were: the total still shows the receipt
  // and can be paid.
  EXPECT_EQ(u.kasse.bonsumme, 60000000);
  EXPECT_EQ(u.kasse.text1[2].text, "600000,00");
  EXPECT_EQ(u.kasse.bonsumme, 60000000);
  EXPECT_TRUE(u.kasse.knoepfe.f3);
  EXPECT_TRUE(u.kasse.knoepfe.abb);
  EXPECT_EQ(u.kasse.gruppenumsatz[0], Cent{60000000});
  buche(u.kasse, "1", "1", 5);
  EXPECT_EQ(u.kasse.text1[2].text, "600001,00");
  // Exactly at the limit is allowed, one cent more is not.
  KassenUmgebung g(".");
  buche(g.kasse, "999999.99", "1", 5);
  EXPECT_TRUE(g.dialoge.gezeigt.empty());
  buche(g.kasse, "0.01", "1", 5);
  EXPECT_EQ(g.dialoge.gezeigt.size(), 1u);
  EXPECT_EQ(g.kasse.bonsumme, 99999999);
}

// The display gets 20 + 20 characters. The top is the name padded to 13 plus the amount; the
// bottom is "Zwischensumme" plus the total. Here 1234,56 + 2,50 = 1237,06.
TEST(Rechne, KundenDisplay) {
  KassenUmgebung u;
  buche(u.kasse, "2,50", "1", 5);
  EXPECT_TRUE(u.display.texte.empty());  // switched off
  u.kasse.einst.drucker.display = true;
  u.kasse.einst.drucker.modus = Druckermodus::direkt;
  buche(u.kasse, "1234,56", "1", 5);
  ASSERT_EQ(u.display.texte.size(), 1u);
  EXPECT_EQ(u.display.texte[0], "Ware 19%     1234,56Zwischensumme1237,06");
  u.kasse.ean_text = "Kaffee";
  u.kasse.ean_satz = 1;
  // 1237,06 + 9000 = 10237,06 is eight characters. With the 13 of "Zwischensumme" the bottom would
  // be 21.
  buche(u.kasse, "9000", "1", 0);
  // A total too long for the word "Zwischensumme" keeps the lower half at 20 characters.
  EXPECT_EQ(u.display.texte[1].size(), 40u);
  EXPECT_EQ(u.display.texte[1].substr(0, 20), "Kaffee       9000,00");
}

// Change is given minus total: 20,00 - 12,50 = 7,50, and 10,00 shows -2,50. An empty amount given
// shows 0,00.
TEST(Rechne, Rueckgeld) {
  for (std::string dez : {",", "."}) {
    KassenUmgebung u(dez);
    u.kasse.bonsumme = 1250;
    u.kasse.gegeben_text = "20" + dez + "00";
    rueckgeld_rechnen(u.kasse);
    EXPECT_EQ(u.kasse.text1[4].text, "7" + dez + "50");
    EXPECT_EQ(u.kasse.rueckgeld_text, "7" + dez + "50");
    u.kasse.gegeben_text = "10" + dez + "00";
    rueckgeld_rechnen(u.kasse);
    EXPECT_EQ(u.kasse.text1[4].text, "-2" + dez + "50");
  }
  KassenUmgebung u;
  u.kasse.gegeben_text = "";
  rueckgeld_rechnen(u.kasse);
  EXPECT_EQ(u.kasse.bonsumme, 0);
  EXPECT_EQ(u.kasse.text1[4].text, "0,00");
}

// "X" moves the typed 3 into the quantity field and clears the price. The typed comma is shown as
// the locale's separator.
TEST(Tastenfolge, DreiMalZweiFuenfzigAufF5) {
  for (std::string dez : {",", "."}) {
    KassenUmgebung u(dez);
    Kasse& k = u.kasse;
    tippe(k, "3");
    EXPECT_EQ(k.bon.substr(0, 40), std::string(40, '-'));  // header written by the first key
    tippe(k, "X");
    EXPECT_EQ(k.text1[1].text, "3");
    EXPECT_EQ(k.text1[0].text, "");
    tippe(k, "2,50");
    EXPECT_EQ(k.text1[0].text, "2" + dez + "50");
    test::taste(k, 0, taste::f5);
    EXPECT_EQ(k.bon, std::string(40, '-') + "\r\n\r\n 3     x    2" + dez +
                         "50\r\n Ware 19%                         7" + dez + "50 a\r\n");
  }
}

// Empty company lines are left out. The others are centred in 40 columns: 18 characters leave 11
// on each side, and 17 characters leave 11 and 12.
TEST(Tastenfolge, KopfMitFirmenzeilen) {
  KassenUmgebung u;
  u.kasse.firma = {"Baeckerei Beispiel", "", "12345 Musterstadt", ""};
  test::tippe(u.kasse, "1");
  EXPECT_EQ(u.kasse.bon,
            "           Baeckerei Beispiel           \r\n"
            "           12345 Musterstadt            \r\n" +
                std::string(40, '-') + "\r\n\r\n");
}

// After a refused "X" the quantity stays 1 and the whole price entry is selected for retyping.
TEST(Tastenfolge, XMitKommaWirdAbgelehnt) {
  for (const char* eingabe : {"2,5", ",5"}) {
    KassenUmgebung u;
    tippe(u.kasse, eingabe);
    test::tippe(u.kasse, "X");
    EXPECT_EQ(u.dialoge.letzte(), "Nur ganze Zahlen als Stückzahl erlaubt.");
    EXPECT_EQ(utf8(u.dialoge.gezeigt.back().titel), "Falsche Stückzahl");
    EXPECT_EQ(u.kasse.text1[1].text, "1");
    EXPECT_EQ(u.kasse.text1[0].sel_len, static_cast<int>(u.kasse.text1[0].text.size()));
  }
}

// A group with no code is reported with a critical dialog at the very first key, here a digit.
TEST(Tastenfolge, GruppeOhneCodeSperrtDieKasse) {
  KassenUmgebung u;
  u.kasse.fsatz[3] = "";
  test::tippe(u.kasse, "5");
  EXPECT_EQ(u.dialoge.letzte().substr(0, 40), "Sie haben nicht alle Warengruppen benann");
  EXPECT_EQ(u.dialoge.gezeigt.back().symbol, Symbol::kritisch);
}

// A point becomes the comma, and a second comma is dropped. A minus is only taken at the start,
// but then repeatedly ("--4"). rechne refuses that form later. The field takes at most 13
// characters.
TEST(Tastenfilter, DezimalkommaUndMinus) {
  KassenUmgebung u;
  Kasse& k = u.kasse;
  tippe(k, "12.5");
  EXPECT_EQ(k.text1[0].text, "12,5");
  tippe(k, ",");
  EXPECT_EQ(k.text1[0].text, "12,5");
  tippe(k, "-a");
  EXPECT_EQ(k.text1[0].text, "12,5");
  alles_markieren(k, 0);
  tippe(k, "-");
  EXPECT_EQ(k.text1[0].text, "-");
  tippe(k, "4");
  EXPECT_EQ(k.text1[0].text, "-4");
  k.text1[0].sel_start = 0;
  k.text1[0].sel_len = 0;
  tippe(k, "-");
  EXPECT_EQ(k.text1[0].text, "--4");
  tippe(k, std::string(20, '9'));
  EXPECT_EQ(k.text1[0].text.size(), 13u);
}

TEST(Tastenfilter, Dezimalpunkt) {
  KassenUmgebung u(".");
  tippe(u.kasse, "12,5.,");
  EXPECT_EQ(u.kasse.text1[0].text, "12.5");
}

// With that separator the filter swallows the comma and Enter by setting the key to 0, and lets
// digits through.
TEST(Tastenfilter, FremdesTrennzeichenLaesstNurZiffernDurch) {
  KassenUmgebung u("\xB7");
  int key = ',';
  Text1_KeyPress(u.kasse, 0, key);
  EXPECT_EQ(key, 0);
  key = taste::enter;
  Text1_KeyPress(u.kasse, 0, key);
  EXPECT_EQ(key, 0);
  key = '7';
  Text1_KeyPress(u.kasse, 0, key);
  EXPECT_EQ(key, '7');
}

// A scanned price with a point is shown with the locale's comma, and the cursor is placed after
// the 4 characters.
TEST(Tastenfilter, GescanntePreiseFolgenDemTrennzeichen) {
  KassenUmgebung u;
  setze_feld(u.kasse, 0, "3.99");
  EXPECT_EQ(u.kasse.text1[0].text, "3,99");
  EXPECT_EQ(u.kasse.text1[0].sel_start, 4);
}

}  // namespace
}  // namespace quovana
