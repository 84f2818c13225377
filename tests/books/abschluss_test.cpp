// The closing overview, the closing report, the extra income and expense files and the
// journal table, byte for byte under decimal comma and decimal point.
#include "books/abschluss.h"

#include <gtest/gtest.h>

#include "base/dateien.h"
#include "base/zahltext.h"
#include "books/journal_tabelle.h"
#include "books/zusatz.h"
#include "register/kasse_laden.h"
#include "settings/einstellungsdatei.h"
#include "support/fakes.h"

namespace quovana {
namespace {

using test::KassenUmgebung;
using test::lies;
namespace fs = std::filesystem;

// Every "," of a text as "." (the same figures under a decimal point).
std::string punkt(std::string t) {
  // The text is taken by value, so the caller's string stays as it was; the report texts it is
  // applied to hold commas only inside figures.
  for (auto& c : t)
    if (c == ',') c = '.';
  return t;
}

// One 40-column separator with its CR LF, as the extra lists print it after each entry.
std::string linie() { return std::string(40, '-') + "\r\n"; }

// 119,00 at 19 %, 10,70 at 7 %, 2,50 without VAT; 20,00 of it non-cash; three customers.
struct Abschlusstag : ::testing::TestWithParam<const char*> {
  // Built from the separator this run is instantiated with, so each test body runs once under ","
  // and once under ".".
  KassenUmgebung u{GetParam()};
  // Declared after u so that the reference binds to a till that is already built; putting it above
  // u would bind it to an object not yet constructed.
  Kasse& k = u.kasse;
  // Kept to pick the figure form in z and the foreign separator in the unreadable-entry cases.
  std::string dez = GetParam();
  // The till is loaded first and then the header and day totals are overwritten, so every test
  // starts from the same fixed figures.
  void SetUp() override {
    kasse_laden(k);
    test::bedienen(k);
    k.firma = {"Muster-Laden", "Hauptstr. 1", "12345 Musterstadt", "Tel. 0123"};
    // Cents per goods group: 119,00, 10,70 and 2,50; the other four groups are empty.
    k.tagessummen.gruppe = {11900, 1070, 250, 0, 0, 0, 0};
    k.tagessummen.unbar = 2000;
    // 13220 is the sum of the groups; the report shows it as 132,20, and 132,20 minus the 20,00
    // non-cash as 112,20 in cash.
    k.tagessummen.gesamt = 13220;
    k.tagessummen.kunden = 3;
  }
  // The figure in the locale's form.
  std::string z(const std::string& komma) const { return dez == "," ? komma : punkt(komma); }
  // A failed store fails the test, but as ASSERT_TRUE sits in a helper it returns only from the
  // helper and the calling test carries on.
  void eintragen(ZusatzArt art, int nr, const std::string& wert, const std::string& text) {
    ASSERT_TRUE(zusatz_speichern(k, art, nr, z(wert), text));
  }
};

INSTANTIATE_TEST_SUITE_P(Dezimalzeichen, Abschlusstag, ::testing::Values(",", "."));

// Written with decimal commas and passed through z for the point run. Net lines: 119,00 at 19 %
// gives 100,00, and 10,70 at 7 % gives 10,00. The receipt number is the 41 passed to
// abschluss_erstellen.
const std::string bericht_kopf =
    "              Muster-Laden              \r\n"
    "              Hauptstr. 1               \r\n"
    "           12345 Musterstadt            \r\n"
    "               Tel. 0123                \r\n"
    "----------------------------------------\r\n"
    "\r\n"
    "             TAGESABSCHLUSS             \r\n"
    "          11.12.2024  14:03:22          \r\n"
    "              Bon-Nr.  41              \r\n"
    "\r\n"
    "     ----- Freie Warengruppen -----     \r\n"
    "\r\n"
    "Ware 19%                  119,00EUR\r\n"
    "Ware 7%                    10,70EUR\r\n"
    "Ware 0%                     2,50EUR\r\n"
    "Bezeichnung                 0,00EUR\r\n"
    "\r\n"
    "----------------------------------------\r\n"
    "\r\n"
    "119,00 EUR   Brutto-Einn. mit   19% MWSt\r\n"
    "10,70 EUR    Brutto-Einn. mit    7% MWSt\r\n"
    "2,50 EUR      Einnahmen ohne        MWSt\r\n"
    "\r\n"
    "100,00 EUR        Netto-Einn.   19% MWSt\r\n"
    "10,00 EUR         Netto-Einn.    7% MWSt\r\n"
    "========================================\r\n"
    "\r\n"
    "Kunden - Anzahl       :            3\r\n"
    "Tages-Einnahmen in Bar:       112,20 EUR\r\n"
    "Unbar - EC/Visa/Master:        20,00 EUR\r\n"
    "Gesamt-Tages-Umsatz   :       132,20 EUR\r\n"
    "\r\n";

TEST_P(Abschlusstag, UebersichtZeigtDieTagessummen) {
  Uebersicht ue;
  // The VAT code of the fourth group is cleared both in the settings and in fsatz.
  k.einst.gruppen_satz[3] = "";
  k.fsatz[3] = "";
  // A refresh alone must leave the cleared code empty; only leere_mwst_codes_nullen fills it in
  // with "0".
  daten_erneuern(k, ue);
  EXPECT_EQ(k.einst.gruppen_satz[3], "") << "the overview changes no setting";
  leere_mwst_codes_nullen(k);
  daten_erneuern(k, ue);
  EXPECT_EQ(ue.betraege[0], z("119,00"));
  EXPECT_EQ(ue.betraege[6], z("0,00"));
  EXPECT_EQ(ue.unbar, z("20,00"));
  EXPECT_EQ(ue.gesamt, z("132,20"));
  EXPECT_EQ(ue.kunden, "3");
  EXPECT_EQ(ue.namen[0], "Ware 19%");
  EXPECT_EQ(k.einst.gruppen_satz[3], "0") << "an empty VAT code becomes 0";
  EXPECT_EQ(k.fsatz[3], "0");

  // A total that is no number leaves its field; a renamed group shows at the next refresh.
  k.tagessummen.gruppe_unlesbar[0] = true;
  k.einst.gruppen_name[0] = "Obst";
  daten_erneuern(k, ue);
  // The reused ue keeps the 119,00 from the previous refresh, while the name field does change.
  EXPECT_EQ(ue.betraege[0], z("119,00"));
  EXPECT_EQ(ue.namen[0], "Obst");
}

TEST_P(Abschlusstag, NachRuecksetzenUeberallNull) {
  // Value-initialised totals stand for the state after a reset: every amount shows as 0,00 in the
  // run's form and the count as 0.
  k.tagessummen = {};
  Uebersicht ue;
  daten_erneuern(k, ue);
  for (const auto& b : ue.betraege) EXPECT_EQ(b, z("0,00"));
  EXPECT_EQ(ue.kunden, "0");
}

TEST_P(Abschlusstag, BerichtMitEinnahmenOhneAusgaben) {
  eintragen(ZusatzArt::einnahmen, 1, "10,00", "Wechselgeld");
  eintragen(ZusatzArt::einnahmen, 2, "2,50", "Pfand");
  Uebersicht ue;
  daten_erneuern(k, ue);
  // The two lists are read back from the files eintragen wrote; an empty list would need no file.
  Abschluss a =
      abschluss_erstellen(k, ue, 41, zusatz_einlesen(k, ZusatzArt::einnahmen), zusatz_einlesen(k, ZusatzArt::ausgaben));
  const std::string erwartet = z(bericht_kopf) + w1252("Zusätzliche Einnahmen:") +
                               "\r\n"
                               "----------------------------------------\r\n"
                               "Wechselgeld\r\n" +
                               z("10,00") +
                               "\r\n"
                               "----------------------------------------\r\n"
                               "Pfand\r\n" +
                               z("2,50") +
                               "\r\n"
                               "----------------------------------------\r\n"
                               "Zus.Einnahmen gesamt              " +
                               z("12,50") +
                               "\r\n"
                               "========================================\r\n"
                               "\r\n"
                               "                                        \r\n"
                               "Barbestand: " +
                               z("124,70") +
                               " EUR\r\n"
                               "========================================";
  EXPECT_EQ(a.text, erwartet);
  // The gross fields and the cash stock end in a blank, as format_00_blank makes them; unbar and
  // mwst have none.
  EXPECT_EQ(a.brutto_a, z("119,00 "));
  EXPECT_EQ(a.brutto_b, z("10,70 "));
  EXPECT_EQ(a.brutto_ohne, z("2,50 "));
  EXPECT_EQ(a.barbestand, z("124,70 "));
  EXPECT_EQ(a.unbar, z("20,00"));
  // 119,00 at 19 % holds 19,00 and 10,70 at 7 % holds 0,70, so the tax is 19,70.
  EXPECT_EQ(a.mwst, z("19,70")) << "(V1 + V2) / 100";
}

// Cash stock: 112,20 in cash plus 0,00 extra income minus 5,00 expenses gives 107,20.
TEST_P(Abschlusstag, AusgabeSenktDenBarbestandUndSummeNullZeigtDieEintraege) {
  eintragen(ZusatzArt::ausgaben, 1, "5,00", "Porto");
  // Income that adds up to zero is still listed: every entry made must be found in the report.
  eintragen(ZusatzArt::einnahmen, 1, "3,00", "Rein");
  eintragen(ZusatzArt::einnahmen, 2, "-3,00", "Raus");
  Uebersicht ue;
  daten_erneuern(k, ue);
  ZusatzListe ein = zusatz_einlesen(k, ZusatzArt::einnahmen), aus = zusatz_einlesen(k, ZusatzArt::ausgaben);
  // The income sum line is 39 columns: 20 label characters, 15 blanks and a 4-character figure;
  // the 5-character 12,50 above gets 14 blanks.
  const std::string einnahmen = "Rein\r\n" + z("3,00") + "\r\n" + linie() + "Raus\r\n" + z("-3,00") + "\r\n" +
                                linie() + "Zus.Einnahmen gesamt" + std::string(15, ' ') + z("0,00") + "\r\n" +
                                std::string(40, '=') + "\r\n";
  // The list text alone is checked first, and the same text is then expected verbatim inside the
  // report.
  EXPECT_EQ(ein.text, einnahmen);
  Abschluss a = abschluss_erstellen(k, ue, 41, ein, aus);
  // The empty line after the income list appears whether or not expenses follow, and the line of
  // 40 blanks precedes the cash stock in both reports.
  const std::string schluss = w1252("Zusätzliche Einnahmen:") + "\r\n" + linie() + einnahmen + "\r\n" +
                              w1252("Zusätzliche Ausgaben:") +
                              "\r\n"
                              "----------------------------------------\r\n"
                              "Porto\r\n" +
                              z("5,00") +
                              "\r\n"
                              "----------------------------------------\r\n"
                              "Zus.Ausgaben gesamt" +
                              std::string(19 - 4, ' ') + z("5,00") +
                              "\r\n"
                              "========================================\r\n"
                              "                                        \r\n"
                              "Barbestand: " +
                              z("107,20") + " EUR\r\n========================================";
  EXPECT_EQ(a.text, z(bericht_kopf) + schluss);
  EXPECT_EQ(k.tagessummen.gesamt, 13220) << "extra entries leave the day totals alone";
}

TEST_P(Abschlusstag, GruppeOhneMwstZaehltNurOhneMwst) {
  k.einst.gruppen_satz[0] = "3";  // the 119,00 group now has no VAT
  Uebersicht ue;
  daten_erneuern(k, ue);
  Abschluss a = abschluss_erstellen(k, ue, 41, {}, {});
  EXPECT_EQ(a.brutto_a, z("0,00 "));
  // 119,00 plus 2,50 is counted without VAT, so only the 7 % group's 0,70 remains as tax.
  EXPECT_EQ(a.brutto_ohne, z("121,50 "));
  EXPECT_EQ(a.mwst, z("0,70"));
  EXPECT_NE(a.text.find(z("121,50 EUR    Einnahmen ohne        MWSt\r\n")), std::string::npos);
}

// Both sides get the same padding: half the spare columns, rounded to even. An odd spare therefore
// misses the width by one: 29 spare gives 14 + 11 + 14 = 39 columns, and 7 spare gives 4 + 3 + 4 =
// 11.
TEST(Mittig, RundetHalbZurGeradenZahl) {
  EXPECT_EQ(mittig(40, "Bon-Nr.  41"), std::string(14, ' ') + "Bon-Nr.  41" + std::string(14, ' '));  // 14,5
  EXPECT_EQ(mittig(40, "Bon-Nr.  7"), std::string(15, ' ') + "Bon-Nr.  7" + std::string(15, ' '));
  EXPECT_EQ(mittig(10, "abc"), std::string(4, ' ') + "abc" + std::string(4, ' '));  // 3,5 -> 4
  // A text wider than the width comes back unchanged, with no blanks.
  EXPECT_EQ(mittig(4, "zu lang"), "zu lang");
}

TEST(Ini, LesenUndSetzenImAufbauDerProfildatei) {
  // Starting from an empty text, each call returns a new text and appends a missing section or key
  // at the end.
  std::string t = ini_setzen("", " 1", "Wert", "12,50");
  t = ini_setzen(t, " 1", "Bezeichnung", "Miete");
  t = ini_setzen(t, " 2", "Wert", "3,00");
  EXPECT_EQ(t, "[ 1]\r\nWert=12,50\r\nBezeichnung=Miete\r\n[ 2]\r\nWert=3,00\r\n");
  // Replaced in place; names without regard to case and blanks around the section name.
  t = ini_setzen(t, " 1", "WERT", "1,00");
  // The line takes the spelling passed in, WERT, and keeps its place before Bezeichnung.
  EXPECT_EQ(t, "[ 1]\r\nWERT=1,00\r\nBezeichnung=Miete\r\n[ 2]\r\nWert=3,00\r\n");
  EXPECT_EQ(ini_lesen(t, "1", "bezeichnung"), "Miete");
  EXPECT_EQ(ini_lesen(t, " 3", "Wert"), "");
  // Lines ended by LF alone work too, and blanks around the "=" and the value are dropped.
  EXPECT_EQ(ini_lesen("[ 1]\nWert = 4,00 \n", " 1", "Wert"), "4,00");
  // A 300-character value is cut to 254 characters.
  EXPECT_EQ(ini_lesen("[ 1]\r\nWert=" + std::string(300, '9') + "\r\n", " 1", "Wert").size(), 254u);
}

TEST_P(Abschlusstag, ProfildateiUndListeEinesLeerenOderLueckenhaftenBuchs) {
  fs::path datei = zusatz_datei(k, ZusatzArt::einnahmen);
  // With no file yet, number 1 is free.
  EXPECT_EQ(freie_nummer(k, ZusatzArt::einnahmen), 1);
  eintragen(ZusatzArt::einnahmen, 1, "10,00", "Wechselgeld");
  EXPECT_EQ(lies(datei), "[ 1]\r\nWert=" + z("10,00") + "\r\nBezeichnung=Wechselgeld\r\n");
  eintragen(ZusatzArt::einnahmen, 2, "2,50", "Pfand");
  // An entry whose amount was removed by hand is taken again (listed without an amount until
  // then); a lone CR ends a line like CR LF.
  ASSERT_TRUE(datei_schreiben(datei, "[ 1]\r\nWert=\r\nBezeichnung=Alt\r\n[ 3]\rWert=" + z("4,00") +
                                         "\rBezeichnung=Y\r"));
  // Entry 1 has an empty amount, so its number counts as free again.
  EXPECT_EQ(freie_nummer(k, ZusatzArt::einnahmen), 1);
  ZusatzListe l = zusatz_einlesen(k, ZusatzArt::einnahmen);
  EXPECT_EQ(l.fehler, "");
  // Only entry 3's 4,00 is summed; the entry without an amount adds nothing.
  EXPECT_EQ(l.summe, 400);
  // The entry without an amount is listed with an empty line where the figure would stand.
  EXPECT_EQ(l.text, "Alt\r\n\r\n" + linie() + "Y\r\n" + z("4,00") + "\r\n" + linie() +
                        "Zus.Einnahmen gesamt               " + z("4,00") + "\r\n" + std::string(40, '=') + "\r\n");
  // All hundred used: no free number.
  std::string voll;
  // zahl_text gives the leading-blank form, so n = 1 writes the section "[ 1]", the same form the
  // store uses.
  for (int n = 1; n <= 100; ++n) voll = ini_setzen(voll, zahl_text(n), "Wert", "1");
  ASSERT_TRUE(datei_schreiben(datei, voll));
  EXPECT_FALSE(freie_nummer(k, ZusatzArt::einnahmen).has_value());
}

// Anything the list cannot show stops the closing: the reason names the file and the line, and
// no entry is added to such a file.
TEST_P(Abschlusstag, UnlesbareEintraegeWerdenGemeldetNichtAusgelassen) {
  const fs::path datei = zusatz_datei(k, ZusatzArt::einnahmen);
  // The amount is written with the separator this run does not use, so it must not parse.
  const std::string fremdes_komma = dez == "," ? "12.50" : "12,50";
  struct Fall {
    std::string inhalt, fehler;
  };
  const Fall faelle[] = {
      {"[ 1]\r\nWert=" + fremdes_komma + "\r\nBezeichnung=A\r\n", "Zeile 2: der Betrag ist keine Zahl"},
      {"[ 1]\r\nWert=abc\r\nBezeichnung=A\r\n", "Zeile 2: der Betrag ist keine Zahl"},
      {"[ 1]\r\nWert=" + std::string(40, '9') + "\r\nBezeichnung=A\r\n", "Zeile 2: der Betrag ist größer als jeder"},
      {"[ 101]\r\nWert=" + z("1,00") + "\r\nBezeichnung=A\r\n", "Zeile 1: kein Eintrag mit einer Nummer"},
      {"[ 01]\r\nWert=" + z("1,00") + "\r\nBezeichnung=A\r\n", "Zeile 1: kein Eintrag mit einer Nummer"},
      {"[ 1]\r\nWert=" + z("1,00") + "\r\n\r\n[1]\r\nBezeichnung=A\r\n", "Zeile 4: der Eintrag 1 steht ein zweites"},
      {"[ 1]\r\nWert=" + z("1,00") + "\r\nWert=" + z("2,00") + "\r\nBezeichnung=A\r\n", "Zeile 3: \"Wert\" steht"},
      {"[ 1]\r\nWert=" + z("1,00") + "\r\nBezeichung=A\r\n", "Zeile 3: die Zeile ist weder"},
      {"[ 1]\r\nWert=" + z("1,00") + "\r\n", "Zeile 1: der Eintrag mit einem Betrag hat keine Bezeichnung"},
      {"Wert=" + z("1,00") + "\r\n", "Zeile 1: die Zeile steht vor dem ersten Eintrag"},
      {std::string(4 * 1024 * 1024 + 1, ' '), "größer als 4 MB"},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.inhalt.substr(0, 40));
    ASSERT_TRUE(datei_schreiben(datei, f.inhalt));
    ZusatzListe l = zusatz_einlesen(k, ZusatzArt::einnahmen);
    // Every message begins with "Einn.zus".
    EXPECT_EQ(l.fehler.rfind("Einn.zus", 0), 0u) << l.fehler;
    EXPECT_NE(l.fehler.find(f.fehler), std::string::npos) << l.fehler;
    // The store is refused while the file cannot be listed.
    EXPECT_FALSE(zusatz_speichern(k, ZusatzArt::einnahmen, 1, z("1,25"), "Wechselgeld"));
    // The refused store leaves the file byte for byte as written.
    EXPECT_EQ(lies(datei), f.inhalt);
  }
}

// The input the extra-income fuzz target stopped on: a section with an unreadable amount and a
// foreign key. It used to take number 3 for the new entry and list nothing (the sum was
// negative), so the stored 1,25 was missing from the closing report.
TEST_P(Abschlusstag, EintragFehlteInDerListe) {
  const fs::path datei = zusatz_datei(k, ZusatzArt::einnahmen);
  const std::string fund =
      "[1]\r\nWert=" + z("-12,50") + "\r\nBezeichnung=ezeicWechselgeld\r\n[2]\r\nWert=x\r\nBezg=\r\n";
  ASSERT_TRUE(datei_schreiben(datei, fund));
  EXPECT_NE(zusatz_einlesen(k, ZusatzArt::einnahmen).fehler.find("Zeile 6: die Zeile ist weder"),
            std::string::npos);
  // freie_nummer still yields a number here; only the store is refused.
  EXPECT_FALSE(zusatz_speichern(k, ZusatzArt::einnahmen, *freie_nummer(k, ZusatzArt::einnahmen), z("1,25"),
                                "Wechselgeld"));
  EXPECT_EQ(lies(datei), fund);
  // Without the damaged section the store goes through and the entry is listed, though the
  // sum stays negative.
  ASSERT_TRUE(datei_schreiben(datei, fund.substr(0, fund.find("[2]"))));
  ASSERT_EQ(freie_nummer(k, ZusatzArt::einnahmen), 2);
  ASSERT_TRUE(zusatz_speichern(k, ZusatzArt::einnahmen, 2, z("1,25"), "Wechselgeld"));
  ZusatzListe l = zusatz_einlesen(k, ZusatzArt::einnahmen);
  // -12,50 plus 1,25 gives -11,25, i.e. -1125 cents.
  EXPECT_EQ(l.summe, -1125);
  EXPECT_NE(l.text.find("Wechselgeld\r\n" + z("1,25") + "\r\n"), std::string::npos) << l.text;
  Uebersicht ue;
  daten_erneuern(k, ue);
  // The entry reaches the closing report even with a negative sum.
  EXPECT_NE(abschluss_erstellen(k, ue, 41, l, {}).text.find("Wechselgeld\r\n" + z("1,25")), std::string::npos);
}

TEST_P(Abschlusstag, BelegUndJournalfelder) {
  // Income gives the amount in zahl_text's form with a leading blank and a point, whatever the
  // separator; expenses give a minus sign and the figure in the run's form.
  EXPECT_EQ(zusatz_vorgang(k, ZusatzArt::einnahmen, z("12,50")), " 12.5");
  EXPECT_EQ(zusatz_vorgang(k, ZusatzArt::ausgaben, z("12,50")), "-" + z("12,50"));
  // The blank after the replaced semicolon stays.
  EXPECT_EQ(journal_feldtext("Miete; Mai"), "Miete, Mai");
  // The header lines centred by the half-to-even rule: 14,5 -> 14, 11,5 -> 12, 15,5 -> 16.
  EXPECT_EQ(zusatz_beleg(k, ZusatzArt::ausgaben, z("12,50"), "Miete", 41),
            std::string(14, ' ') + "Muster-Laden" + std::string(14, ' ') + "\r\n" + std::string(14, ' ') +
                "Hauptstr. 1" + std::string(14, ' ') + "\r\n" + std::string(12, ' ') + "12345 Musterstadt" +
                std::string(12, ' ') + "\r\n" + std::string(16, ' ') + "Tel. 0123" + std::string(16, ' ') + "\r\n\r\n" +
                w1252("======== Zusätzliche Ausgaben ========") + "\r\nMiete\r\n" + z("12,50") + "\r\n" + linie() +
                "Bon-Nr. 41\r\n" + std::string(40, '-'));
}

}  // namespace
}  // namespace quovana
