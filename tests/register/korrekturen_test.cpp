/*
 * Tests the corrections at the till: a percentage discount on the last line, free text entry,
 * voiding the last line, cancelling a whole receipt and the two flag files. The fixture drives one
 * Kasse through typed text and key codes, always with focus 0. It then checks the receipt text,
 * the group turnovers, the journal lines, and the dialogs and beeps recorded by the fake dialogs.
 * Numbers use the comma locale of the default environment.
 */
#include "register/korrekturen.h"

#include <gtest/gtest.h>

#include "base/dateien.h"
#include "base/layout.h"
#include "base/zahltext.h"
#include "register/dispatch.h"
#include "register/schalter.h"
#include "support/fakes.h"
#include "support/tippen.h"

namespace quovana {
namespace {

namespace fs = std::filesystem;

using test::zeile;

// The receipt header when no company lines are set: 40 dashes, CR LF, then an empty line. The
// first key writes it.
const std::string kopf = std::string(40, '-') + "\r\n\r\n";

struct Korrektur : ::testing::Test {
  test::KassenUmgebung u;
  // Declared after u on purpose: members are initialised in declaration order, so the reference
  // must follow the environment it points into.
  Kasse& k = u.kasse;
  void tippe(const std::string& text) { test::tippe(k, text); }
  void taste(int code) {
    // After every key the fixture calls test::bedienen, so each check sees the state that call
    // leaves.
    test::taste(k, 0, code, 0);
    test::bedienen(k);
  }
  // The journal for the fake date (the lines read 11-12-2024). The space before 12 is part of the
  // file name.
  fs::path journal() const { return u.ordner.pfad / "Journal" / " 12- 2024.cvs"; }
  // The journal's event lines without the header line.
  std::string journal_zeilen() const {
    auto inhalt = datei_lesen(journal());
    // A journal that was never written reads as empty, so a test can compare it before any event.
    if (!inhalt) return "";
    return inhalt->substr(inhalt->find("\r\n") + 2);
  }
};

// 10 % of 2,50 is 25 cents. The discount becomes its own line with the group's tax letter, and
// group 1 drops from 250 to 225.
TEST_F(Korrektur, RabattAufDieLetzteZeile) {
  tippe("2,50");
  taste(taste::f6);
  tippe("10");
  taste(taste::f4);
  EXPECT_EQ(k.bon, kopf + zeile("Ware 7%", "2,50", "b") + zeile("10 % Rabatt", "-0,25", "b"));
  EXPECT_EQ(k.gruppenumsatz[1], Cent{225});
  EXPECT_EQ(k.mwst_brutto[1], 225);  // 2,25 at 7 %: 225 x 7 / 107 = 14,7196... cents of tax
  EXPECT_EQ(k.f[1], "Ware 7%                  ");  // the group names are back
  EXPECT_EQ(k.letzte_zeile.einzel, Cent{-25});
  // Quantity does not count: 10 % of the unit price of 3 x 2,50.
  tippe("3");
  taste(taste::x);
  tippe("2,50");
  taste(taste::f5);
  tippe("10");
  taste(taste::f4);
  EXPECT_EQ(k.bon.substr(k.bon.size() - 42), zeile("10 % Rabatt", "-0,25", "a"));
}

TEST_F(Korrektur, RabattAbgelehnt) {
  // Without a receipt total nothing happens; after a void the amount would be positive.
  tippe("10");
  taste(taste::f4);
  EXPECT_EQ(k.text1[0].text, "10");
  EXPECT_EQ(u.dialoge.piepser, 0);
  tippe("0");  // 100
  setze_feld(k, 0, "2,50");
  taste(taste::f5);
  taste(taste::f10);
  std::string bon = k.bon;
  // After the void the last line is -2,50, so 10 % would add +0,25. The discount is refused with a
  // beep, and the field is emptied.
  tippe("10");
  taste(taste::f4);
  EXPECT_EQ(k.bon, bon);
  EXPECT_EQ(k.text1[0].text, "");
  EXPECT_EQ(u.dialoge.piepser, 1);
  EXPECT_EQ(k.f[0], "Ware 19%                 ");
}

// An overlong entry, 100,5 and 101 are each refused with one beep, which makes three. Exactly 100
// % is allowed and takes group 1 down to zero.
TEST_F(Korrektur, RabattHoechstensHundertProzent) {
  tippe("2,50");
  taste(taste::f6);
  std::string bon = k.bon;
  for (const char* p : {"9999999999999", "100,5", "101"}) {
    tippe(p);
    taste(taste::f4);
    EXPECT_EQ(k.bon, bon) << p;
    EXPECT_EQ(k.gruppenumsatz[1], Cent{250}) << p;
  }
  EXPECT_EQ(u.dialoge.piepser, 3);
  tippe("100");
  taste(taste::f4);
  EXPECT_EQ(k.bon, bon + zeile("100 % Rabatt", "-2,50", "b"));
  EXPECT_EQ(k.gruppenumsatz[1], Cent{0});
}

// Tax code 2 sends the line to group 10, turnover slot 5, with letter b. The same mapping is used
// by rechne for article lines.
TEST_F(Korrektur, FreieEingabeBuchtInDieEanGruppe) {
  taste(taste::einfg);
  EXPECT_EQ(k.wunsch, Kasse::Wunsch::freie_eingabe);
  EXPECT_EQ(k.bon, kopf);
  // Missing text or price, or a price the locale cannot read: beep, nothing booked.
  EXPECT_FALSE(freie_eingabe_buchen(k, "", "5", 2));
  EXPECT_FALSE(freie_eingabe_buchen(k, "Geschenk", "", 2));
  EXPECT_FALSE(freie_eingabe_buchen(k, "Geschenk", "5.00", 2));
  EXPECT_FALSE(freie_eingabe_buchen(k, "Geschenk", "fünf", 2));
  EXPECT_EQ(u.dialoge.piepser, 4);
  EXPECT_EQ(k.bon, kopf);
  EXPECT_TRUE(freie_eingabe_buchen(k, "Geschenk", "5", 2));
  EXPECT_EQ(k.bon, kopf + zeile("Geschenk", "5,00", "b"));
  EXPECT_EQ(k.gruppenumsatz[5], Cent{500});
  EXPECT_EQ(k.letzte_zeile.gruppe, 10);
  EXPECT_EQ(k.fokus, 0);
}

// The second void voids the void. The receipt gets three lines and slot 4 is back at 4,99. Each
// void shows one dialog and one pause of 100, and each writes a journal line with the opposite
// sign.
TEST_F(Korrektur, StornoNachArtikelzeileUndZweimal) {
  taste(taste::einfg);
  EXPECT_TRUE(freie_eingabe_buchen(k, "Kaffee", "4,99", 1));
  taste(taste::f10);
  taste(taste::f10);
  EXPECT_EQ(k.bon, kopf + zeile("Kaffee", "4,99", "a") + zeile("Kaffee", "-4,99", "a") + zeile("Kaffee", "4,99", "a"));
  EXPECT_EQ(k.gruppenumsatz[4], Cent{499});
  EXPECT_EQ(u.dialoge.gezeigt[0].text, "------------ Position wird storniert -------------");
  EXPECT_EQ(u.dialoge.gezeigt[0].titel, "Position stornieren !");
  EXPECT_EQ(u.dialoge.pausen, (std::vector<int>{100, 100}));
  EXPECT_EQ(journal_zeilen(),
            "11-12-2024;14-03-22; 0;4,99;0,00;0,00;0,00;0,00;Storno ;-4,99;;\r\n"
            "11-12-2024;14-03-22; 0;0,00;0,00;0,00;0,00;0,00;Storno ;4,99;;\r\n");
}

// Voiding a line with a quantity repeats the quantity line with a negative unit price before the
// Storno total. The total returns to 0,00, and the pay, void and cancel buttons stay enabled.
TEST_F(Korrektur, StornoEinerGruppenzeileMitMenge) {
  tippe("3");
  taste(taste::x);
  tippe("2,50");
  taste(taste::f5);
  taste(taste::f10);
  const std::string storno = " 3     x   -2,50\r\n" + zeile("Storno", "-7,50", "a");
  EXPECT_EQ(k.bon.substr(k.bon.size() - storno.size()), storno);
  EXPECT_EQ(k.text1[2].text, "0,00");
  EXPECT_EQ(k.f[0], "Ware 19%                 ");
  EXPECT_TRUE(k.knoepfe.storno && k.knoepfe.f3 && k.knoepfe.abb);
}

// If the journal write fails, the void is not booked: receipt and total keep the line, and a
// critical dialog is shown.
TEST_F(Korrektur, StornoOhneJournalBuchtNichts) {
  tippe("2,50");
  taste(taste::f5);
  std::string bon = k.bon;
  schreibfehler_fuer_test = [](const fs::path&) { return true; };
  taste(taste::f10);
  schreibfehler_fuer_test = nullptr;
  EXPECT_EQ(k.bon, bon);
  EXPECT_EQ(k.text1[2].text, "2,50");
  EXPECT_EQ(u.dialoge.gezeigt.back().symbol, Symbol::kritisch);
}

// Turning on the customer display in direct mode makes the cancel also write the display line
// checked below.
TEST_F(Korrektur, BonAbbruch) {
  tippe("12,50");
  taste(taste::f5);
  std::string offen = k.bon;
  // Declined: everything stays, paying still works.
  u.dialoge.antworten = {false};
  taste(taste::f9);
  EXPECT_EQ(utf8(u.dialoge.gezeigt.back().text), "Bon abbrechen ??");
  EXPECT_EQ(u.dialoge.gezeigt.back().titel, "Bon-Abbruch");
  EXPECT_EQ(k.bon, offen);
  EXPECT_EQ(k.gruppenumsatz[0], Cent{1250});
  EXPECT_TRUE(k.knoepfe.f3);
  EXPECT_FALSE(fs::exists(journal()));

  double nr = k.bon_nr;
  k.einst.drucker.display = true;
  k.einst.drucker.modus = Druckermodus::direkt;
  // Confirmed cancel: the open receipt is framed by markers and archived, the journal books
  // -12,50, and all totals, the last line and the buttons are reset. The receipt number is not
  // used up.
  taste(taste::f9);
  const std::string marke = "****************Bon-Abbruch*************";
  EXPECT_EQ(k.bon, marke + "\r\n" + offen + "\r\n" + marke);
  EXPECT_EQ(journal_zeilen(), "11-12-2024;14-03-22; 0;12,50;0,00;0,00;0,00;0,00;Abbruch ;-12,50;;\r\n");
  EXPECT_EQ(u.display.texte.back(), "****Bon-Abbruch*****                    ");
  auto archiv = datei_lesen(u.ordner.pfad / "bons12-2024" / "bon12-11-2024.txt");
  ASSERT_TRUE(archiv);
  EXPECT_NE(archiv->find(marke + "\r\n" + offen), std::string::npos);
  EXPECT_EQ(k.bon_nr, nr);
  EXPECT_EQ(k.bon_offen, 0);
  EXPECT_EQ(k.text1[2].text, "");
  EXPECT_EQ(k.bonsumme, 0);
  EXPECT_FALSE(k.letzte_zeile.einzel);
  EXPECT_EQ(k.gruppenumsatz, (std::array<std::optional<Cent>, 7>{0, 0, 0, 0, 0, 0, 0}));
  EXPECT_FALSE(k.knoepfe.f3 || k.knoepfe.storno || k.knoepfe.abb);

  // Without a remembered line no question is asked.
  size_t fragen = u.dialoge.gezeigt.size();
  bon_abbruch(k);
  EXPECT_EQ(u.dialoge.gezeigt.size(), fragen);
}

// Switching a flag on writes "1" and CR LF to its file, and schalter_lesen reads the flags back
// from those files. Switching off removes the file.
TEST(Schalter, FlaggenDateien) {
  test::KassenUmgebung u;
  freie_eingabe_schalten(u.kasse, true);
  nur_ean13_schalten(u.kasse, true);
  EXPECT_EQ(*datei_lesen(u.ordner.pfad / "fe.txt"), "1\r\n");
  EXPECT_EQ(*datei_lesen(u.ordner.pfad / "ean13.txt"), "1\r\n");
  u.kasse.freie_eingabe = u.kasse.nur_ean13 = false;
  schalter_lesen(u.kasse);
  EXPECT_TRUE(u.kasse.freie_eingabe && u.kasse.nur_ean13);
  freie_eingabe_schalten(u.kasse, false);
  nur_ean13_schalten(u.kasse, false);
  schalter_lesen(u.kasse);
  EXPECT_FALSE(u.kasse.freie_eingabe || u.kasse.nur_ean13);
  EXPECT_FALSE(fs::exists(u.ordner.pfad / "fe.txt"));
}

}  // namespace
}  // namespace quovana
