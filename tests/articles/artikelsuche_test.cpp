/*
 * Checks how a scanned or typed code is booked onto the receipt, or else opens the article window
 * pre-filled. The fixture writes an article file and a press title file into the test folder. It
 * wires an `ArtikelVerwaltung` into the register, then drives `Daten_suchen` and key presses. The
 * tests then compare the receipt text, group sums and window state. Codes starting 414 or 419 are
 * priced from their own digits and never come from the article file. Other codes take the last
 * matching row of the article file.
 */
#include "articles/artikelsuche.h"

#include <gtest/gtest.h>

#include "articles/artikeldatei.h"
#include "articles/artikelverwaltung.h"
#include "base/dateien.h"
#include "register/artikel_buchen.h"
#include "register/dispatch.h"
#include "support/fakes.h"
#include "support/tippen.h"

namespace quovana {
namespace {

namespace fs = std::filesystem;

using test::zeile;

struct Suche : ::testing::Test {
  test::KassenUmgebung u;
  ArtikelVerwaltung fenster;
  Kasse& k = u.kasse;
  // A receipt is marked open so each found code is booked straight away; `EnterAnDerKasse` clears
  // it to test opening a receipt first.
  void SetUp() override {
    k.artikel = &fenster;
    k.bon_offen = 1;
  }
  void artikel(std::vector<ArtikelFelder> felder) {
    std::vector<std::string> liste;
    for (const auto& f : felder) liste.push_back(artikel_zeile(f));
    ASSERT_TRUE(SaveArray(artikel_datei(u.ordner.pfad), liste));
  }
  void presse(std::vector<std::pair<std::string, std::string>> titel) {
    std::vector<std::string> liste;
    // Each entry is the title number followed by the name in Windows-1252, encoded as a whole
    // line.
    for (const auto& [nummer, name] : titel) liste.push_back(titel_kodieren(nummer + w1252(name)));
    ASSERT_TRUE(SaveArray(presse_datei(u.ordner.pfad), liste));
  }
};

TEST(Presse, KodierenUndPreis) {
  EXPECT_EQ(titel_kodieren("12"), "89");  // every byte shifted up by 7
  std::string alle;
  for (int c = 0; c < 256; ++c) alle += static_cast<char>(c);
  EXPECT_EQ(titel_dekodieren(titel_kodieren(alle)), alle);
  // Digits 8 to 11 carry the price, "0150" giving 1,50 and "1234" giving 12.34. A non-press
  // prefix, a letter or blanks in that range give an empty price.
  EXPECT_EQ(presse_preis("4191234501508", ","), "1,50");
  EXPECT_EQ(presse_preis("4141234512345", "."), "12.34");
  EXPECT_EQ(presse_preis("4001234501508", ","), "");
  EXPECT_EQ(presse_preis("414123450x508", ","), "");
  EXPECT_EQ(presse_preis("41412        ", ","), "");
}

TEST_F(Suche, PressecodeBuchtTitelPreisUndSatz) {
  presse({{"12345", "Tagesblatt Nord"}, {"55555", "Rätselwelt"}});
  // A press code is never looked up in the article file.
  artikel({{"Falsch", "9,99", "3", "4141234501508"}});
  // Digits 3 to 7 select the title: "12345" is Tagesblatt Nord and "00000" is unlisted, which
  // falls back to "Presse". As expected here, prefix 414 books with code a into group 4, and
  // prefix 419 with code b into group 5, so 250 + 150 = 400.
  Daten_suchen(k, "4141234501508", 1);
  Daten_suchen(k, "4195555502500", 1);
  Daten_suchen(k, "4190000001500", 1);
  EXPECT_EQ(k.bon, zeile("Tagesblatt Nord", "1,50", "a") + zeile(w1252("Rätselwelt"), "2,50", "b") +
                       zeile("Presse", "1,50", "b"));
  EXPECT_EQ(k.gruppenumsatz[4], Cent{150});
  EXPECT_EQ(k.gruppenumsatz[5], Cent{400});
  EXPECT_EQ(fenster.herkunft, 1);
}

TEST_F(Suche, OhneVerzeichnisHeisstEsPresse) {
  Daten_suchen(k, "4141234501508", 0);
  EXPECT_EQ(k.bon, zeile("Presse", "1,50", "a"));
  EXPECT_EQ(fenster.herkunft, 0);
}

TEST_F(Suche, PressecodeOhnePreisziffernWirdAbgelehnt) {
  setze_feld(k, 0, "414123");
  // Blanks stand where the price digits belong, so the code is refused. The field keeps its 6
  // typed characters, all selected for retyping.
  Daten_suchen(k, "414123       ", 1);
  test::bedienen(k);
  EXPECT_EQ(k.bon, "");
  EXPECT_EQ(k.text1[0].text, "414123");
  EXPECT_EQ(k.text1[0].sel_len, 6);
  ASSERT_EQ(u.dialoge.gezeigt.size(), 1u);
  EXPECT_EQ(u.dialoge.gezeigt[0].titel, "Pressecode");
  EXPECT_EQ(k.wunsch, Kasse::Wunsch::keiner);
}

TEST_F(Suche, ArtikelGefundenLetzterTrefferGewinnt) {
  artikel({{"Apfelsaft", "1,99", "1", "4000000000017"},
           {"Birnensaft", "2,49", "2", "4000000000017"},
           {"Kaugummi", "0,50", "x", "12345678"},
           {"Brause", "0,80", "1", "87654321"}});
  // Both rows share the code, and Birnensaft, the later one, is booked.
  Daten_suchen(k, "4000000000017", 1);
  Daten_suchen(k, "12345678     ", 1);
  // An unreadable VAT column keeps the code the previous line left.
  EXPECT_EQ(k.bon, zeile("Birnensaft", "2,49", "b") + zeile("Kaugummi", "0,50", "b"));
  EXPECT_EQ(k.ean_satz, 2);
  EXPECT_EQ(k.letzte_zeile.gruppe, 10);
  // Only the padded form finds a short code.
  Daten_suchen(k, "87654321", 1);
  EXPECT_EQ(k.wunsch, Kasse::Wunsch::artikelfenster);
}

TEST_F(Suche, UnbekannterCodeOeffnetDasFensterVorbelegt) {
  // Covers a missing file, an empty file and malformed content; each pass resets the request and
  // visibility first.
  for (std::string inhalt : {std::string("fehlt"), std::string(""), std::string("\x05\x00\x00\x00garbage", 11)}) {
    if (inhalt != "fehlt") {
      ASSERT_TRUE(datei_schreiben(artikel_datei(u.ordner.pfad), inhalt));
    }
    k.wunsch = Kasse::Wunsch::keiner;
    fenster.sichtbar = false;
    setze_feld(k, 0, "12345678     ");
    Daten_suchen(k, "12345678     ", 1);
    EXPECT_EQ(k.wunsch, Kasse::Wunsch::artikelfenster);
    EXPECT_TRUE(fenster.sichtbar);
    EXPECT_EQ(fenster.felder.ean, "12345678     ");
    EXPECT_EQ(fenster.strichcode, "12345678     ");
    EXPECT_EQ(fenster.fokus, ArtikelVerwaltung::Feld::bezeichnung);
    // All 13 characters of the padded code are selected.
    EXPECT_EQ(k.text1[0].sel_len, 13);
    EXPECT_EQ(k.bon, "");
  }
}

TEST_F(Suche, GespeicherterArtikelWirdBeimNaechstenScanGefunden) {
  // "Alt" and "Neu" have equal length, as do both codes, so both files have the same size.
  artikel({{"Alt", "1,00", "1", "1111111111111"}});
  Daten_suchen(k, "2222222222222", 1);
  EXPECT_EQ(k.wunsch, Kasse::Wunsch::artikelfenster);
  // Same size, same second: only the file's identity tells the change.
  artikel({{"Neu", "1,00", "1", "2222222222222"}});
  Daten_suchen(k, "2222222222222", 1);
  EXPECT_EQ(k.bon, zeile("Neu", "1,00", "a"));
}

TEST_F(Suche, EnterAnDerKasse) {
  artikel({{"Kaugummi", "0,50", "1", "12345678"}, {"Milch", "1,29", "2", "4001234567890"}});
  k.bon_offen = 0;
  test::tippe(k, "12345678");
  test::taste(k, 0, taste::enter, 0);
  test::tippe(k, "4001234567890");
  test::taste(k, 0, taste::enter, 0);
  // Opening the receipt writes a header first, so only the text after the first blank line is
  // compared.
  EXPECT_EQ(k.bon.substr(k.bon.find("\r\n\r\n") + 4), zeile("Kaugummi", "0,50", "a") + zeile("Milch", "1,29", "b"));
  // With "Nur EAN13-Codes akzeptieren" a short entry is not looked up at all.
  k.nur_ean13 = true;
  test::tippe(k, "12345678");
  test::taste(k, 0, taste::enter, 0);
  EXPECT_EQ(k.text1[0].text, "12345678");
  EXPECT_EQ(k.wunsch, Kasse::Wunsch::keiner);
}

}  // namespace
}  // namespace quovana

namespace quovana {
namespace {

TEST(Presse, MitgelieferteTitelliste) {
  fs::path gebaut = fs::path(QUOVANA_BUILDDIR) / "button.dll";
  // Skipped rather than failed when that build output is absent.
  if (!fs::exists(gebaut)) GTEST_SKIP() << "button.dll is built by the target pressedatei";
  test::TempOrdner ordner;
  fs::copy_file(gebaut, presse_datei(ordner.pfad));
  EXPECT_EQ(presse_titel(ordner.pfad, "4140001700995"), "Wochenecho Land");
  EXPECT_EQ(presse_titel(ordner.pfad, "4140010100995"), w1252("Rätselspaß Extra"));
  // An unlisted title number yields "Presse" with a trailing blank.
  EXPECT_EQ(presse_titel(ordner.pfad, "4149999900995"), "Presse ");
  // The shipped file holds no title in readable form.
  EXPECT_EQ(datei_lesen(gebaut)->find("Wochenecho"), std::string::npos);
}

}  // namespace
}  // namespace quovana
