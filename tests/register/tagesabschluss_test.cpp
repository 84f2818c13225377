// The closing sequence of both buttons, the "+1" file, a failed write at each step, and the
// entry of extra income and expenses with its voucher, byte for byte.
#include "register/tagesabschluss.h"

#include <gtest/gtest.h>

#include "base/dateien.h"
#include "base/layout.h"
#include "base/zahltext.h"
#include "books/journal.h"
#include "books/tagessummen.h"
#include "output/bon_archiv.h"
#include "register/kasse_laden.h"
#include "register/zusatz_buchen.h"
#include "support/fakes.h"
#include "support/geraete_fakes.h"

namespace quovana {
namespace {

using test::KassenUmgebung;
using test::lies;
namespace fs = std::filesystem;

std::string mal10(const std::string& feld) {
  std::string t;
  for (int i = 0; i < 10; ++i) t += feld;
  return t;
}

std::string punkt(std::string t) {
  for (auto& c : t)
    if (c == ',') c = '.';
  return t;
}

struct Abschlusslauf : ::testing::TestWithParam<const char*> {
  KassenUmgebung u{GetParam()};
  Kasse& k = u.kasse;
  std::string dez = GetParam();
  Uebersicht ue;
  AbschlussLauf lauf;
  void SetUp() override {
    kasse_laden(k);
    test::bedienen(k);
    k.firma = {"Muster-Laden", "Hauptstr. 1", "12345 Musterstadt", "Tel. 0123"};
    k.tagessummen.gruppe = {11900, 1070, 250, 0, 0, 0, 0};
    k.tagessummen.unbar = 2000;
    k.tagessummen.gesamt = 13220;
    k.tagessummen.kunden = 3;
    ASSERT_TRUE(schreib_abschlussdatei(k));
    ASSERT_TRUE(schreib_bon_nr(k, 41));
    k.bon_nr = 41;
    ASSERT_TRUE(zusatz_speichern(k, ZusatzArt::einnahmen, 1, z("12,50"), "Wechselgeld"));
    ASSERT_TRUE(zusatz_speichern(k, ZusatzArt::ausgaben, 1, z("5,00"), "Porto"));
  }
  // Back to the day before the closing.
  void neu_beginnen() {
    fs::remove(bericht("ab12-11-2024.txt"));
    fs::remove(journal());
    fs::remove(u.ordner.pfad / "Einn.zus");
    fs::remove(u.ordner.pfad / "Ausg.zus");
    fs::remove_all(u.ordner.pfad / "daten" / "protokoll");
    lauf = {};
    SetUp();
  }
  void TearDown() override { schreibfehler_fuer_test = nullptr; }
  std::string z(const std::string& komma) const { return dez == "," ? komma : punkt(komma); }
  fs::path bericht(const char* name) const { return u.ordner.pfad / "bons12-2024" / name; }
  fs::path journal() const { return u.ordner.pfad / "Journal" / " 12- 2024.cvs"; }
  fs::path summen() const { return u.ordner.pfad / "daten" / "abschluss"; }
  std::string block(const std::string& bon_text) const {
    return mal10("              ;") + "\r\n" + mal10("--------------;") + "\r\n" + mal10("TAGESABSCHLUSS;") +
           "\r\n Datum ; Uhrzeit ; Bon-Nr. ;Umsatz 19%;Umsatz 7%;Umsatz0%;Bar-Bestand ;Unbar-Verk.; enth.MWSt ;;\r\n"
           "11-12-2024;14-03-22;" +
           bon_text + ";" + z("119,00 ;10,70 ;2,50 ;119,70 ;20,00;19,70") + ";;\r\n" + mal10("              ;") +
           "\r\n";
  }
  // The block as it starts the month's journal file: after the header line.
  std::string erster_block(const std::string& bon_text) const { return journal_kopf(k) + "\r\n" + block(bon_text); }
  // As the closing window runs it: the messages shown, a question about a further report of
  // the day asked, and on yes the closing again under the name agreed to.
  AbschlussStand schliessen(AbschlussKnopf knopf, BonDruck* druck = nullptr, SystemDrucker* system = nullptr) {
    Abschluss a = abschluss_vorbereiten(k, ue);
    test::meldungen_zeigen(k);
    AbschlussStand s = abschluss_durchfuehren(k, a, a.text, knopf, lauf, druck, system);
    test::meldungen_zeigen(k);
    if (s == AbschlussStand::rueckfrage &&
        u.dialoge.frage(lauf.frage->text, lauf.frage->titel, AbschlussLauf::frage_knoepfe, lauf.frage->symbol)) {
      abschluss_zustimmen(lauf);
      s = abschluss_durchfuehren(k, a, a.text, knopf, lauf, druck, system);
      test::meldungen_zeigen(k);
    }
    return s;
  }
};

INSTANTIATE_TEST_SUITE_P(Dezimalzeichen, Abschlusslauf, ::testing::Values(",", "."));

TEST_P(Abschlusslauf, NurSpeichern) {
  Abschluss a = abschluss_vorbereiten(k, ue);
  EXPECT_EQ(a.bon_nr, 41) << "read again from the counter file";
  ASSERT_EQ(abschluss_durchfuehren(k, a, a.text, AbschlussKnopf::nur_speichern, lauf), AbschlussStand::fertig);
  EXPECT_EQ(lies(bericht("ab12-11-2024.txt")), a.text + "\r\n");
  EXPECT_EQ(lies(journal()), erster_block(" 42")) << "a month whose first event is a closing gets its header";
  EXPECT_EQ(lies(u.ordner.pfad / "bons" / "bon.txt"), " 42 \r\n");
  EXPECT_FALSE(fs::exists(u.ordner.pfad / "Einn.zus"));
  EXPECT_FALSE(fs::exists(u.ordner.pfad / "Ausg.zus"));
  EXPECT_FALSE(fs::exists(summen()));
  EXPECT_EQ(k.tagessummen.gesamt, 0);
  EXPECT_EQ(k.tagessummen.gruppe[0], 0);
  EXPECT_TRUE(u.dialoge.gezeigt.empty());
  EXPECT_TRUE(u.drucker.drucke.empty()) << "nothing printed";
}

TEST_P(Abschlusslauf, DruckenUndSpeichernDirektUndNormal) {
  k.einst.drucker.modus = Druckermodus::direkt;
  Abschluss a = abschluss_vorbereiten(k, ue);
  ASSERT_EQ(abschluss_durchfuehren(k, a, a.text, AbschlussKnopf::drucken_speichern, lauf), AbschlussStand::fertig);
  EXPECT_EQ(lies(journal()), erster_block("-"));
  ASSERT_EQ(u.drucker.drucke.size(), 1u);
  EXPECT_EQ(u.drucker.drucke[0], a.text);
  EXPECT_EQ(k.druckbon, a.text) << "the report is the last receipt, as F12 prints it";

  // The operating-system printer: the fixed printer, the drawer, the lines, four small feeds.
  test::FakeAnschluss port;
  test::FakeSystemDrucker system;
  BonDruck druck(k, port, system);
  k.einst.drucker.modus = Druckermodus::fest;
  k.einst.drucker.fester_drucker = "Bondrucker";
  k.einst.drucker.lade = true;
  k.einst.drucker.verschiebung = "3";
  lauf = {};
  u.dialoge.antworten = {true};  // the "+1" question
  ASSERT_EQ(schliessen(AbschlussKnopf::drucken_speichern, &druck, &system), AbschlussStand::fertig);
  ASSERT_EQ(system.auftraege.size(), 2u);
  EXPECT_EQ(system.auftraege[0].roh, std::string("\x10\x14\x01\x00\x01\r\n", 7));
  const auto& zeilen = system.auftraege[1].zeilen;
  EXPECT_EQ(system.auftraege[1].drucker, "Bondrucker");
  EXPECT_EQ(system.aktuell, "Buero") << "the printer before is chosen again";
  // The file holds the report and one more line end: its last line index is the number of
  // report lines; four feed lines follow them.
  ASSERT_EQ(zeilen.size(), static_cast<size_t>(maxzeile(lies(bericht("ab12-11-2024+1.txt"))) + 4));
  EXPECT_EQ(zeilen[0].links_mm, 3);
  EXPECT_EQ(zeilen[0].schriftart, "Courier New");
  EXPECT_EQ(zeilen.back().groesse, 6);
  EXPECT_EQ(zeilen.back().text, "\r\n");
}

TEST_P(Abschlusslauf, WeitereAbschluesseEinesTagesInNeueDateien) {
  ASSERT_EQ(schliessen(AbschlussKnopf::nur_speichern), AbschlussStand::fertig);
  const std::string erster = lies(bericht("ab12-11-2024.txt"));
  // No: nothing at all happens; no number used, no block written. No is the default.
  std::string journal_vorher = lies(journal());
  lauf = {};
  u.dialoge.antworten = {false};
  EXPECT_EQ(schliessen(AbschlussKnopf::nur_speichern), AbschlussStand::rueckfrage);
  EXPECT_EQ(u.dialoge.gezeigt.back().titel, "Vorsicht");
  EXPECT_EQ(u.dialoge.gezeigt.back().knoepfe, Knoepfe::ja_nein_vorgabe_nein);
  EXPECT_EQ(utf8(u.dialoge.gezeigt.back().text),
            "Die Abschlussdatei mit heutigem Datum besteht bereits ! Damit die Umsätze vom Tagesabschluß nicht "
            "verloren gehen, erhält die Abschlussdatei den Zusatz '+1' . Die bisherigen Abschlussdateien bleiben "
            "erhalten.");
  EXPECT_EQ(lies(journal()), journal_vorher);
  EXPECT_EQ(lies(u.ordner.pfad / "bons" / "bon.txt"), " 42 \r\n");
  // Yes: the "+1" file; the third closing asks for "+2" and replaces nothing.
  lauf = {};
  ASSERT_EQ(schliessen(AbschlussKnopf::nur_speichern), AbschlussStand::fertig);
  const std::string zweiter = lies(bericht("ab12-11-2024+1.txt"));
  k.tagessummen.gruppe[0] = 100;
  k.tagessummen.gesamt = 100;
  lauf = {};
  ASSERT_EQ(schliessen(AbschlussKnopf::nur_speichern), AbschlussStand::fertig);
  EXPECT_NE(utf8(u.dialoge.gezeigt.back().text).find("den Zusatz '+2' ."), std::string::npos);
  EXPECT_EQ(lies(bericht("ab12-11-2024.txt")), erster);
  EXPECT_EQ(lies(bericht("ab12-11-2024+1.txt")), zweiter);
  EXPECT_NE(lies(bericht("ab12-11-2024+2.txt")).find(z("\r\n1,00 EUR     Brutto-Einn. mit   19% MWSt\r\n")),
            std::string::npos);
  EXPECT_EQ(lies(u.ordner.pfad / "bons" / "bon.txt"), " 44 \r\n");
  EXPECT_EQ(u.dialoge.gezeigt.size(), 3u);
}

// The till started in December and runs past midnight into January: the report goes to
// January's folder and the closing starts January's journal with its header.
TEST_P(Abschlusslauf, AbschlussNachDemMonatswechsel) {
  u.uhr.z = {2025, 1, 1, 0, 5, 0};
  ASSERT_EQ(schliessen(AbschlussKnopf::nur_speichern), AbschlussStand::fertig);
  EXPECT_TRUE(fs::exists(u.ordner.pfad / "bons1-2025" / "ab01-01-2025.txt"));
  EXPECT_FALSE(fs::exists(bericht("ab01-01-2025.txt")));
  const std::string januar = lies(u.ordner.pfad / "Journal" / " 1- 2025.cvs");
  EXPECT_EQ(januar.rfind(journal_kopf(k) + "\r\n", 0), 0u) << januar;
}

// A closing is refused while a sale or a payment is open, and while an extra list holds an
// entry the report cannot show: nothing is written, nothing deleted.
TEST_P(Abschlusslauf, AbgewiesenBeiOffenemBonOderUnlesbaremEintrag) {
  const std::string einn = lies(u.ordner.pfad / "Einn.zus");
  auto unveraendert = [&] {
    EXPECT_FALSE(fs::exists(bericht("ab12-11-2024.txt")));
    EXPECT_FALSE(fs::exists(journal()));
    EXPECT_TRUE(fs::exists(summen()));
    EXPECT_EQ(lies(u.ordner.pfad / "bons" / "bon.txt"), " 41 \r\n");
  };
  for (int fall = 0; fall < 2; ++fall) {
    k.bon_offen = fall == 0;
    k.zahlung_offen = fall == 1;
    EXPECT_FALSE(abschluss_moeglich(k));
    EXPECT_EQ(schliessen(AbschlussKnopf::nur_speichern), AbschlussStand::fehler);
    EXPECT_NE(u.dialoge.letzte().find("Es ist noch ein Bon offen"), std::string::npos);
    unveraendert();
  }
  k.bon_offen = k.zahlung_offen = 0;
  // An amount in the other decimal form, after the report was opened: the press refuses.
  Abschluss a = abschluss_vorbereiten(k, ue);
  ASSERT_TRUE(datei_schreiben(u.ordner.pfad / "Einn.zus",
                              einn + "[ 2]\r\nWert=" + (dez == "," ? "7.50" : "7,50") + "\r\nBezeichnung=Pfand\r\n"));
  EXPECT_FALSE(abschluss_moeglich(k));
  test::meldungen_zeigen(k);
  EXPECT_NE(u.dialoge.letzte().find("Einn.zus, Zeile 5"), std::string::npos) << u.dialoge.letzte();
  EXPECT_EQ(abschluss_durchfuehren(k, a, a.text, AbschlussKnopf::nur_speichern, lauf), AbschlussStand::fehler);
  unveraendert();
  EXPECT_TRUE(fs::exists(u.ordner.pfad / "Einn.zus"));
  // A readable entry added after the report was made: refused too, the report does not show it.
  ASSERT_TRUE(datei_schreiben(u.ordner.pfad / "Einn.zus", einn + "[ 2]\r\nWert=" + z("7,50") +
                                                             "\r\nBezeichnung=Pfand\r\n"));
  EXPECT_EQ(abschluss_durchfuehren(k, a, a.text, AbschlussKnopf::nur_speichern, lauf), AbschlussStand::fehler);
  unveraendert();
  // Opened again, the report shows it and the closing goes through.
  lauf = {};
  ASSERT_EQ(schliessen(AbschlussKnopf::nur_speichern), AbschlussStand::fertig);
  EXPECT_NE(lies(bericht("ab12-11-2024.txt")).find("Pfand\r\n" + z("7,50")), std::string::npos);
}

// A write that fails at each step. Before the closing's record is in the posting log nothing
// has changed; after it the closing stands, the failed file is reported, and the same window
// finishes it from the log without a second journal block.
TEST_P(Abschlusslauf, SchreibfehlerInJedemSchritt) {
  const char* const faelle[] = {"2024-12.log.neu", "ab12-11-2024.txt", " 12- 2024.cvs", "bon.txt", "Einn.zus",
                                "abschluss"};
  for (const std::string name : faelle) {
    SCOPED_TRACE(name);
    neu_beginnen();
    const std::string summen_vorher = lies(summen()), einn_vorher = lies(u.ordner.pfad / "Einn.zus");
    schreibfehler_fuer_test = [name](const fs::path& p) { return p.filename() == name; };
    u.dialoge.gezeigt.clear();
    Abschluss a = abschluss_vorbereiten(k, ue);
    EXPECT_EQ(abschluss_durchfuehren(k, a, a.text, AbschlussKnopf::nur_speichern, lauf), AbschlussStand::fehler);
    test::meldungen_zeigen(k);
    ASSERT_EQ(u.dialoge.gezeigt.size(), 1u);
    if (name == "2024-12.log.neu") {
      EXPECT_NE(u.dialoge.letzte().find("Der Tagesabschluss ist nicht abgeschlossen"), std::string::npos);
      EXPECT_EQ(lies(summen()), summen_vorher) << "the day totals stay";
      EXPECT_EQ(k.tagessummen.gesamt, 13220);
      EXPECT_FALSE(fs::exists(bericht("ab12-11-2024.txt")));
      EXPECT_FALSE(fs::exists(journal()));
      EXPECT_EQ(lies(u.ordner.pfad / "bons" / "bon.txt"), " 41 \r\n");
      EXPECT_EQ(lies(u.ordner.pfad / "Einn.zus"), einn_vorher);
    } else {
      EXPECT_NE(u.dialoge.letzte().find("Der Tagesabschluss ist gebucht"), std::string::npos) << u.dialoge.letzte();
    }
    // The fault is mended; the same closing goes on.
    schreibfehler_fuer_test = nullptr;
    ASSERT_EQ(abschluss_durchfuehren(k, a, a.text, AbschlussKnopf::nur_speichern, lauf), AbschlussStand::fertig);
    EXPECT_EQ(lies(journal()), erster_block(" 42")) << "one closing block only";
    EXPECT_EQ(lies(u.ordner.pfad / "bons" / "bon.txt"), " 42 \r\n");
    EXPECT_EQ(lies(bericht("ab12-11-2024.txt")), a.text + "\r\n");
    EXPECT_FALSE(fs::exists(summen()));
    EXPECT_FALSE(fs::exists(u.ordner.pfad / "Einn.zus"));
    EXPECT_FALSE(fs::exists(u.ordner.pfad / "Ausg.zus"));
    EXPECT_EQ(k.tagessummen.gesamt, 0);
  }
}

// A disk full after the journal block, then "Zurück" instead of a second press, then a new
// window: the closing is completed from the log before anything else, so the closed day is
// not counted again and its number is not used twice.
TEST_P(Abschlusslauf, SchreibfehlerDannZurueckZaehltDenTagNichtDoppelt) {
  schreibfehler_fuer_test = [](const fs::path& p) { return p.filename() == "bon.txt"; };
  ASSERT_EQ(schliessen(AbschlussKnopf::nur_speichern), AbschlussStand::fehler);
  schreibfehler_fuer_test = nullptr;
  lauf = {};  // "Zurück": the window is closed, its progress gone
  // Opened again at once: the report is made after the closing was completed from the log.
  {
    Abschluss a = abschluss_vorbereiten(k, ue);
    EXPECT_EQ(a.bon_nr, 42);
    EXPECT_EQ(a.text.find(z("119,00")), std::string::npos) << a.text;
  }
  // An extra income is the next posting: it completes the closing first.
  std::string w = z("3,00");
  ASSERT_EQ(zusatz_uebernehmen(k, ZusatzArt::einnahmen, w, "Pfand"), ZusatzStand::gebucht);
  EXPECT_EQ(lies(u.ordner.pfad / "bons" / "bon.txt"), " 43 \r\n") << "the closing used 42, the voucher 43";
  EXPECT_FALSE(fs::exists(summen()));
  EXPECT_EQ(k.tagessummen.gesamt, 0);
  EXPECT_EQ(lies(u.ordner.pfad / "Einn.zus"), "[ 1]\r\nWert=" + z("3,00") + "\r\nBezeichnung=Pfand\r\n");
  EXPECT_EQ(lies(journal()).find(erster_block(" 42")), 0u);
  // The next closing shows only what came after.
  lauf = {};
  ASSERT_EQ(schliessen(AbschlussKnopf::nur_speichern), AbschlussStand::fertig);
  const std::string zweiter = lies(bericht("ab12-11-2024+1.txt"));
  EXPECT_EQ(zweiter.find("119,00"), std::string::npos) << zweiter;
}

TEST_P(Abschlusslauf, EinnahmeMitBelegUndJournal) {
  std::string wert = z("12,5");
  ASSERT_EQ(zusatz_uebernehmen(k, ZusatzArt::einnahmen, wert, "Einlage; Chef"), ZusatzStand::gebucht);
  EXPECT_EQ(wert, z("12,50")) << "formatted as leaving the field does";
  EXPECT_EQ(lies(u.ordner.pfad / "Einn.zus"), "[ 1]\r\nWert=" + z("12,50") +
                                                  "\r\nBezeichnung=Wechselgeld\r\n[ 2]\r\nWert=" + z("12,50") +
                                                  "\r\nBezeichnung=Einlage; Chef\r\n");
  EXPECT_EQ(lies(journal()),
            "Datum;Uhrzeit;Bon-Nr.;Umsatz 19%;Umsatz 7%;Umsatz0%;Bar-Bestand;Unbar-Best.;Vorgang; ? ; "
            "? \r\n11-12-2024;14-03-22; 41;" +
                z("0,00;0,00;0,00;112,20;20,00") + "; 12.5 ;Einlage, Chef;;\r\n")
      << "a \";\" of the description is a \",\" in the journal";
  EXPECT_NE(k.bon.find(w1252("======== Zusätzliche Einnahmen ========\r\nEinlage; Chef\r\n") + z("12,50") +
                       "\r\n----------------------------------------\r\nBon-Nr. 41\r\n"),
            std::string::npos);
  EXPECT_EQ(k.druckbon, k.bon);
  EXPECT_EQ(lies(u.ordner.pfad / "bons" / "bon.txt"), " 42 \r\n");
  EXPECT_EQ(k.bon_nr, 42);
  EXPECT_EQ(lies(heutige_bondatei(k)).substr(0, k.bon.size()), k.bon) << "archived";

  std::string aus = z("3,00");
  ASSERT_EQ(zusatz_uebernehmen(k, ZusatzArt::ausgaben, aus, "Porto"), ZusatzStand::gebucht);
  EXPECT_NE(lies(journal()).find(";-" + z("3,00") + " ;Porto;;\r\n"), std::string::npos);
  EXPECT_EQ(k.tagessummen.gesamt, 13220) << "the day totals are untouched";
}

TEST_P(Abschlusslauf, AnDerKasseNichtBeiOffenemBon) {
  k.bon_offen = 1;
  k.bon = "offener Bon";
  std::string w = z("1,00");
  EXPECT_EQ(zusatz_an_der_kasse(k, ZusatzArt::ausgaben, w, "Porto"), ZusatzStand::abgewiesen);
  EXPECT_EQ(k.bon, "offener Bon");
  EXPECT_FALSE(fs::exists(journal()));
  k.bon_offen = 0;
  EXPECT_EQ(zusatz_an_der_kasse(k, ZusatzArt::ausgaben, w, "Porto"), ZusatzStand::gebucht);
  EXPECT_TRUE(k.knoepfe.f12);
}

TEST_P(Abschlusslauf, EintragAbgewiesen) {
  const std::string vorher = lies(u.ordner.pfad / "Einn.zus");
  for (auto [wert, text] : {std::pair<std::string, std::string>{"", "Leer"}, {z("1,00"), ""}, {"zehn", "Text"}}) {
    std::string w = wert;
    EXPECT_EQ(zusatz_uebernehmen(k, ZusatzArt::einnahmen, w, text), ZusatzStand::abgewiesen) << wert;
  }
  EXPECT_EQ(u.dialoge.piepser, 3);
  // An amount the closing could not add up (it would stop there) is refused with the highest one.
  for (const std::string betrag : {"10000000000,00", "-10000000000,00"}) {
    std::string w = z(betrag);
    EXPECT_EQ(zusatz_uebernehmen(k, ZusatzArt::einnahmen, w, "Zu viel"), ZusatzStand::abgewiesen) << betrag;
    test::meldungen_zeigen(k);
    EXPECT_EQ(u.dialoge.letzte(), z("Maximalbetrag überschritten  (9999999999,99)")) << betrag;
  }
  EXPECT_EQ(lies(u.ordner.pfad / "Einn.zus"), vorher);
  EXPECT_FALSE(fs::exists(journal()));
  // A posting log that cannot be written: reported, nothing else happens.
  schreibfehler_fuer_test = [](const fs::path& p) { return p.string().find("daten/protokoll") != std::string::npos; };
  std::string w = z("1,00");
  EXPECT_EQ(zusatz_uebernehmen(k, ZusatzArt::einnahmen, w, "X"), ZusatzStand::fehler);
  test::meldungen_zeigen(k);
  EXPECT_NE(u.dialoge.letzte().find("Es wurde nichts gebucht."), std::string::npos);
  EXPECT_EQ(lies(u.ordner.pfad / "Einn.zus"), vorher);
  EXPECT_FALSE(fs::exists(journal()));
  EXPECT_EQ(lies(u.ordner.pfad / "bons" / "bon.txt"), " 41 \r\n");
}

// A closing stopped before each of its disk steps, then a new start: before its record is in
// the posting log nothing has happened; from then on the start completes the closing from the
// log, each step once.
TEST_P(Abschlusslauf, HaltVorJedemPlattenschrittWirdBeimStartVervollstaendigt) {
  struct Abgebrochen {};
  const fs::path bericht_datei = bericht("ab12-11-2024.txt");
  long schritte = 0, gebucht_ab = 0;  // the step that puts the closing's record into the log
  bool bericht_da = false;
  ASSERT_TRUE(journal_schreiben(k, "Umsatz", "", ""));
  schritt_fuer_test = [&](Schritt s, const fs::path& p) {
    ++schritte;
    if (p.string().rfind(bericht_datei.string(), 0) == 0) bericht_da = true;
    if (!bericht_da && p.string().find("protokoll") != std::string::npos &&
        (s == Schritt::schreiben || s == Schritt::umbenennen))
      gebucht_ab = schritte;
  };
  ASSERT_EQ(schliessen(AbschlussKnopf::nur_speichern), AbschlussStand::fertig);
  schritt_fuer_test = nullptr;
  const std::string text = lies(bericht_datei);
  ASSERT_GT(gebucht_ab, 0);
  ASSERT_GT(schritte, gebucht_ab + 4);

  for (long halt = 1; halt <= schritte + 1; ++halt) {
    SCOPED_TRACE("Halt vor Schritt " + std::to_string(halt));
    neu_beginnen();
    // An event before the closing: the block goes after it.
    ASSERT_TRUE(journal_schreiben(k, "Umsatz", "", ""));
    const std::string journal_vorher = lies(journal()), summen_vorher = lies(summen());
    long n = 0;
    schritt_fuer_test = [&](Schritt, const fs::path&) {
      if (++n == halt) throw Abgebrochen{};
    };
    if (halt <= schritte)
      EXPECT_THROW(schliessen(AbschlussKnopf::nur_speichern), Abgebrochen);
    else
      EXPECT_EQ(schliessen(AbschlussKnopf::nur_speichern), AbschlussStand::fertig);
    schritt_fuer_test = nullptr;
    u.dialoge.gezeigt.clear();

    Kasse neu;
    kasse_starten(neu, u.umg, 1900, 700);
    kasse_laden(neu);
    test::bedienen(neu);
    EXPECT_TRUE(u.dialoge.gezeigt.empty()) << u.dialoge.letzte();
    for (const auto& e : fs::recursive_directory_iterator(u.ordner.pfad))
      EXPECT_EQ(e.path().filename().string().find(".tmp"), std::string::npos) << e.path();
    if (halt <= gebucht_ab) {
      EXPECT_FALSE(fs::exists(bericht_datei));
      EXPECT_EQ(lies(journal()), journal_vorher);
      EXPECT_EQ(lies(u.ordner.pfad / "bons" / "bon.txt"), " 41 \r\n");
      EXPECT_EQ(lies(summen()), summen_vorher);
      EXPECT_TRUE(fs::exists(u.ordner.pfad / "Einn.zus"));
      EXPECT_EQ(neu.tagessummen.gesamt, 13220);
      continue;
    }
    EXPECT_EQ(lies(bericht_datei), text);
    EXPECT_EQ(lies(journal()), journal_vorher + block(" 42")) << "the block once, after the event";
    EXPECT_EQ(lies(u.ordner.pfad / "bons" / "bon.txt"), " 42 \r\n");
    EXPECT_EQ(neu.bon_nr, 42);
    EXPECT_FALSE(fs::exists(summen()));
    EXPECT_FALSE(fs::exists(u.ordner.pfad / "Einn.zus"));
    EXPECT_FALSE(fs::exists(u.ordner.pfad / "Ausg.zus"));
    EXPECT_EQ(neu.tagessummen.gesamt, 0);
  }
}

}  // namespace
}  // namespace quovana
