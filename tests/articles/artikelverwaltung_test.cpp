#include "articles/artikelverwaltung.h"

#include <gtest/gtest.h>

#include "articles/artikelsuche.h"
#include "base/dateien.h"
#include "base/zahltext.h"
#include "register/artikel_buchen.h"
#include "register/dispatch.h"
#include "support/fakes.h"
#include "support/tippen.h"

namespace quovana {
namespace {

using Feld = ArtikelVerwaltung::Feld;

using test::zeile;

struct Fenster : ::testing::Test {
  test::KassenUmgebung u;
  Kasse& k = u.kasse;
  ArtikelVerwaltung a;
  std::filesystem::path datei() const { return artikel_datei(u.ordner.pfad); }
  std::vector<std::string> namen_in_datei() const {
    std::vector<std::string> n;
    for (const auto& z : ReadArray(datei())) n.push_back(felder_aus_zeile(z).bezeichnung);
    return n;
  }
  std::vector<std::string> namen_in_liste() const {
    std::vector<std::string> n;
    for (const auto& z : a.liste) n.push_back(felder_aus_zeile(z).bezeichnung);
    return n;
  }
  bool eingeben(const std::string& ean, const std::string& name, const std::string& preis, const std::string& satz) {
    artikel_feld_setzen(a, Feld::ean, ean);
    artikel_feld_setzen(a, Feld::bezeichnung, name);
    artikel_feld_setzen(a, Feld::preis, preis);
    artikel_feld_setzen(a, Feld::satz, satz);
    bool gesichert = artikel_sichern(a, k);
    artikel_wunsch_bedienen(k);  // as the window does once the operation returned
    return gesichert;
  }
  // "Markierten Artikel löschen" as the window runs it: the question, and on yes the deletion.
  std::optional<Meldung> loeschen(bool ja = true) {
    auto frage = artikel_loeschen_frage(a);
    if (frage && ja) artikel_loeschen(a, k);
    return frage;
  }
  std::string meldung_titel() const { return a.meldung ? utf8(a.meldung->titel) : ""; }
  void SetUp() override {
    k.artikel = &a;
    ASSERT_TRUE(SaveArray(datei(), {artikel_zeile({"Milch", "1,29", "2", "4001234567890"}),
                                    artikel_zeile({"Brot", "2,50", "2", "12345678"}),
                                    artikel_zeile({"Apfel", "0,40", "2", "2000000000001"})}));
    artikel_laden(a, k);
  }
};

TEST_F(Fenster, LadenSortiertUndHinweis) {
  EXPECT_EQ(namen_in_liste(), (std::vector<std::string>{"Apfel", "Brot", "Milch"}));
  EXPECT_EQ(a.satz_hinweis, "1= 19%  2= 7%  3=0%");
}

TEST_F(Fenster, UnvollstaendigeDateiWirdNichtUeberschrieben) {
  auto bytes = *datei_lesen(datei());
  const std::string kaputt = bytes.substr(0, bytes.size() - 5);  // the end cut off
  ASSERT_TRUE(datei_schreiben(datei(), kaputt));
  ArtikelVerwaltung b;
  k.artikel = &b;
  artikel_laden(b, k);
  EXPECT_TRUE(b.liste.empty());  // no short list that looks like the whole catalogue
  EXPECT_NE(utf8(b.status).find("beschädigt oder nicht lesbar"), std::string::npos);
  artikel_feld_setzen(b, Feld::ean, "5555555555555");
  artikel_feld_setzen(b, Feld::bezeichnung, "Quark");
  artikel_feld_setzen(b, Feld::preis, "0,99");
  artikel_feld_setzen(b, Feld::satz, "2");
  EXPECT_FALSE(artikel_sichern(b, k));
  ASSERT_TRUE(b.meldung);
  EXPECT_EQ(b.meldung->titel, "Artikeldatei");
  EXPECT_EQ(b.meldung->symbol, Symbol::kritisch);
  EXPECT_EQ(*datei_lesen(datei()), kaputt);
  artikel_abbrechen(b);
  artikel_aktivieren(b, k);  // shown again: the notice is back
  EXPECT_NE(utf8(b.status).find("beschädigt oder nicht lesbar"), std::string::npos);
  k.artikel = &a;
}

TEST_F(Fenster, SpeichernPrueftFelderUndDoppelteCodes) {
  EXPECT_FALSE(eingeben("5555555555555", "Quark", "0,99", ""));
  ASSERT_TRUE(a.meldung);
  EXPECT_EQ(utf8(a.meldung->text), "Es wurden nicht alle Felder ausgefüllt !");
  EXPECT_EQ(meldung_titel(), "Felder ausfüllen");
  // A listed 8-digit code is refused like a 13-digit one.
  EXPECT_FALSE(eingeben("12345678", "Toast", "1,99", "2"));
  EXPECT_EQ(meldung_titel(), "AEN-Code");
  EXPECT_EQ(a.meldung->symbol, Symbol::kritisch);
  EXPECT_EQ(namen_in_datei(), (std::vector<std::string>{"Milch", "Brot", "Apfel"}));  // untouched

  EXPECT_TRUE(eingeben("5555555555555", "quark", "0,99", "2"));
  EXPECT_EQ(namen_in_datei(), (std::vector<std::string>{"Apfel", "Brot", "Milch", "quark"}));
  EXPECT_EQ(namen_in_liste(), namen_in_datei());
  EXPECT_EQ(a.felder.ean + a.felder.bezeichnung + a.felder.preis + a.felder.satz, "");
}

TEST_F(Fenster, BearbeitenUndSpeichernErsetztDenArtikel) {
  zeile_waehlen(a, 1);
  artikel_bearbeiten(a);
  EXPECT_EQ(a.felder.bezeichnung, "Brot");
  EXPECT_EQ(a.felder.ean, "12345678");
  EXPECT_EQ(namen_in_liste(), (std::vector<std::string>{"Apfel", "Milch"}));
  EXPECT_EQ(namen_in_datei().size(), 3u);  // the file is not touched by taking the row out
  artikel_feld_setzen(a, Feld::preis, "2,70");
  ASSERT_TRUE(artikel_sichern(a, k));
  auto zeilen = ReadArray(datei());
  ASSERT_EQ(zeilen.size(), 3u);
  EXPECT_EQ(zeilen[1], artikel_zeile({"Brot", "2,70", "2", "12345678"}));
  artikel_abbrechen(a);
  EXPECT_EQ(ReadArray(datei()), zeilen);
  EXPECT_EQ(a.liste, zeilen);
}

TEST_F(Fenster, BearbeitenUndAbbrechenStelltDieZeileWiederHer) {
  auto vorher = a.liste;
  zeile_waehlen(a, 2);
  artikel_bearbeiten(a);
  artikel_abbrechen(a);
  EXPECT_EQ(a.liste, vorher);
  EXPECT_EQ(ReadArray(datei()).size(), 3u);
  EXPECT_FALSE(a.sichtbar);
}

TEST_F(Fenster, ZweitesBearbeitenVerliertDieErsteZeileNicht) {
  zeile_waehlen(a, 0);  // Apfel
  artikel_bearbeiten(a);
  zeile_waehlen(a, 1);  // Milch, in the list without Apfel
  artikel_bearbeiten(a);
  EXPECT_EQ(a.felder.bezeichnung, "Milch");
  EXPECT_EQ(namen_in_liste(), (std::vector<std::string>{"Apfel", "Brot"}));
  artikel_abbrechen(a);
  EXPECT_EQ(namen_in_liste(), (std::vector<std::string>{"Apfel", "Brot", "Milch"}));
}

TEST_F(Fenster, LoeschenWaehrendEinerBearbeitungBehaeltDieZeileInDerDatei) {
  zeile_waehlen(a, 0);  // Apfel taken out for editing
  artikel_bearbeiten(a);
  zeile_waehlen(a, 0);  // Brot
  auto frage = loeschen();
  ASSERT_TRUE(frage);
  EXPECT_EQ(utf8(frage->text), "Brot                      wirklich löschen ??");
  EXPECT_EQ(utf8(frage->titel), "Artikel löschen");
  EXPECT_EQ(namen_in_liste(), (std::vector<std::string>{"Milch"}));
  EXPECT_EQ(namen_in_datei(), (std::vector<std::string>{"Apfel", "Milch"}));
  artikel_abbrechen(a);
  EXPECT_EQ(namen_in_liste(), namen_in_datei());
}

TEST_F(Fenster, LoeschenAbgelehntUndLetzterArtikel) {
  zeile_waehlen(a, 0);
  loeschen(false);
  EXPECT_EQ(a.liste.size(), 3u);
  for (int i = 0; i < 3; ++i) {
    zeile_waehlen(a, 0);
    loeschen();
  }
  EXPECT_FALSE(loeschen());  // nothing selected: no question
  EXPECT_TRUE(a.liste.empty());
  // The file keeps one empty entry, which reads back as one empty row.
  EXPECT_EQ(*datei_lesen(datei()), std::string(8, '\0'));
  artikel_laden(a, k);
  EXPECT_EQ(a.liste, std::vector<std::string>{""});
}

TEST_F(Fenster, SchreibfehlerLaesstListeUndFelder) {
  schreibfehler_fuer_test = [](const std::filesystem::path&) { return true; };
  EXPECT_FALSE(eingeben("5555555555555", "Quark", "0,99", "2"));
  EXPECT_EQ(meldung_titel(), "Artikeldatei");
  a.meldung.reset();
  zeile_waehlen(a, 0);
  loeschen();
  schreibfehler_fuer_test = nullptr;
  EXPECT_EQ(namen_in_liste(), (std::vector<std::string>{"Apfel", "Brot", "Milch"}));
  EXPECT_EQ(a.felder.bezeichnung, "Quark");
  EXPECT_EQ(meldung_titel(), "Artikeldatei");
}

TEST_F(Fenster, SuchenOhneGrossKleinLetzterTreffer) {
  ASSERT_TRUE(
      SaveArray(datei(), {artikel_zeile({"Apfelmus", "1,10", "2", "2"}), artikel_zeile({"BIO APFEL", "0,60", "2", "1"}),
                          artikel_zeile({"Brot", "2,50", "2", "3"})}));
  artikel_laden(a, k);
  artikel_suchen(a, k, "apfel");
  EXPECT_EQ(a.felder.bezeichnung, "BIO APFEL");
  EXPECT_EQ(gewaehlte_zeile(a), 1);
  artikel_suchen(a, k, "gibt es nicht");
  EXPECT_EQ(a.felder.bezeichnung, "BIO APFEL");
}

TEST_F(Fenster, EingabeRegeln) {
  // Price on a comma system: a point types a comma, a second comma is refused.
  std::string preis;
  for (char c : std::string("2.5,")) {
    char z = preis_zeichen(a, k, c);
    if (z) artikel_feld_setzen(a, Feld::preis, preis += z);
  }
  EXPECT_EQ(a.felder.preis, "2,5");
  preis_verlassen(a, k);
  EXPECT_EQ(a.felder.preis, "2,50");
  // Two decimals that would leave the price columns keep the number as typed.
  artikel_feld_setzen(a, Feld::preis, "1234567890123");
  preis_verlassen(a, k);
  EXPECT_EQ(a.felder.preis, "1234567890123");
  artikel_feld_setzen(a, Feld::bezeichnung, std::string(30, 'x'));
  EXPECT_EQ(a.felder.bezeichnung.size(), 25u);

  // The twelfth digit of a listed code marks its rows with a notice.
  artikel_feld_setzen(a, Feld::ean, "400123456789");
  ean_taste(a);
  EXPECT_EQ(gewaehlte_zeile(a), 2);
  EXPECT_NE(a.status.find("bereits in der Liste"), std::string::npos);
  artikel_feld_setzen(a, Feld::ean, "4001234567899");
  EXPECT_EQ(a.strichcode, "4001234567899");
}

TEST_F(Fenster, ScanOeffnetSpeichernBuchtOhneZweitenScan) {
  k.bon_offen = 0;
  test::tippe(k, "4260000000003");
  test::taste(k, 0, taste::enter, 0);
  ASSERT_TRUE(a.sichtbar);
  EXPECT_EQ(a.herkunft, 1);
  ASSERT_TRUE(eingeben(a.felder.ean, "Kakao", "3,20", "1"));
  EXPECT_FALSE(a.sichtbar);
  EXPECT_EQ(a.herkunft, 0);
  EXPECT_NE(k.bon.find(zeile("Kakao", "3,20", "a")), std::string::npos);
  // A lookup from the window itself does not book the next saved article.
  zeile_waehlen(a, 0);
  artikel_in_kasse(a, true);
  artikel_wunsch_bedienen(k);
  EXPECT_NE(k.bon.find(zeile("Apfel", "0,40", "b")), std::string::npos);
  std::string bon = k.bon;
  ASSERT_TRUE(eingeben("7777777777777", "Tee", "2,00", "2"));
  EXPECT_EQ(k.bon, bon);
}

TEST_F(Fenster, ArtikelOhneCodeWirdNichtGespeichertUndEnterAufLeeremPreisBuchtNichts) {
  const auto vorher = datei_lesen(datei());
  for (const std::string& ean : {std::string(13, ' '), std::string(" ")}) {
    a.meldung.reset();
    EXPECT_FALSE(eingeben(ean, "Leer", "1,00", "1")) << '"' << ean << '"';
    ASSERT_TRUE(a.meldung);
    EXPECT_EQ(a.meldung->text, "EAN fehlt");
    EXPECT_TRUE(u.dialoge.gezeigt.empty());  // the window shows it, not the article model
    EXPECT_EQ(datei_lesen(datei()), vorher);
  }
  // An article stored without a code by an older version is never booked by Enter on an empty
  // price field; that Enter looks nothing up and opens no window.
  ASSERT_TRUE(SaveArray(datei(), {artikel_zeile({"Leer", "1,00", "1", std::string(13, ' ')})}));
  k.bon_offen = 0;
  for (const char* preis : {"", "   "}) {
    setze_feld(k, 0, preis);
    test::taste(k, 0, taste::enter, 0);
    EXPECT_EQ(k.wunsch, Kasse::Wunsch::keiner);
    EXPECT_FALSE(a.sichtbar);
    EXPECT_EQ(k.bon.find("Leer"), std::string::npos);
    EXPECT_TRUE(k.text1[2].text.empty());
  }
}

}  // namespace
}  // namespace quovana
