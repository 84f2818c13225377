// The posting log at the till: checkpoints, a log the start cannot trust, and extra income
// stopped at each of its disk steps.
#include "register/protokoll_buchen.h"

#include <gtest/gtest.h>

#include <functional>

#include "base/dateien.h"
#include "books/journal.h"
#include "books/tagessummen.h"
#include "books/zusatz.h"
#include "output/bon_archiv.h"
#include "register/dispatch.h"
#include "register/kasse_laden.h"
#include "register/zusatz_buchen.h"
#include "settings/steuerdaten.h"
#include "support/fakes.h"
#include "support/invarianten.h"
#include "support/tippen.h"

namespace quovana {
namespace {

using test::KassenUmgebung;
using test::lies;
namespace fs = std::filesystem;

using test::tippe;

// One sale of 2,50, paid with 5,00.
void verkaufen(Kasse& k) {
  tippe(k, "2,50");
  test::taste(k, 0, taste::f5);
  test::taste(k, 0, taste::f3);
  tippe(k, "5");
  test::taste(k, 3, taste::f3);
}

fs::path logdatei(const KassenUmgebung& u) { return u.ordner.pfad / "daten" / "protokoll" / "2024-12.log"; }

size_t nach_pruefpunkt(Kasse& k) {
  Nachholliste l;
  EXPECT_TRUE(protokoll_seit_pruefpunkt(*buchungsstand(k).fs, k.umg->ordner, buchungsstand(k).kasse, l));
  EXPECT_TRUE(l.pruefpunkt.has_value());
  return l.danach.size();
}

// A sale's record holds what the receipt shows: the group line, the VAT as printed, the
// payment; the central database and the tax export read these.
TEST(Protokoll, VerkaufImSatz) {
  KassenUmgebung u;
  Kasse& k = u.kasse;
  kasse_laden(k);
  test::bedienen(k);
  fokus_auf(k, 0);
  verkaufen(k);
  Protokolldatei p = protokoll_lesen(lies(logdatei(u)), "x", buchungsstand(k).kasse);
  ASSERT_EQ(p.fehler, ProtokollFehler::keiner) << p.meldung;
  const Ereignis& e = p.ereignisse.back();
  EXPECT_EQ(e.art, Ereignisart::verkauf);
  EXPECT_EQ(e.bon_nr, 1);
  EXPECT_EQ(e.betrag, 250);
  ASSERT_EQ(e.posten.size(), 1u);
  EXPECT_EQ(e.posten[0].gruppe, 1);
  EXPECT_EQ(e.posten[0].summe, 250);
  EXPECT_EQ(e.mwst, (std::vector<MwstSumme>{{1900, 250, 210, 40}}));
  EXPECT_EQ(e.zahlung, (Zahlung{500, 250, 0}));
  EXPECT_EQ(e.text, k.bon);
  EXPECT_EQ(e.journal, lies(journal_datei(k)));
}

// The record keeps each line as the register booked it: quantity and unit price, a discount
// as a line of its own, a voided line marked; a cancelled receipt keeps its lines too.
TEST(Protokoll, ZeilenWieGebucht) {
  KassenUmgebung u;
  Kasse& k = u.kasse;
  kasse_laden(k);
  test::bedienen(k);
  test::bon_mit_rabatt_und_storno(k);
  tippe(k, "2,50");
  test::taste(k, 0, taste::f5);
  u.dialoge.antworten = {true};
  test::taste(k, 0, taste::f9);

  Protokolldatei p = protokoll_lesen(lies(logdatei(u)), "x", buchungsstand(k).kasse);
  ASSERT_EQ(p.fehler, ProtokollFehler::keiner) << p.meldung;
  ASSERT_GE(p.ereignisse.size(), 2u);
  const Ereignis& verkauf = p.ereignisse[p.ereignisse.size() - 2];
  ASSERT_EQ(verkauf.art, Ereignisart::verkauf);
  EXPECT_EQ(verkauf.betrag, 858);
  EXPECT_EQ(verkauf.posten, (std::vector<Posten>{{"Ware 19%", 1, 1, 3000, 250, 0, 750, false},
                                                 {"Ware 7%", 2, 2, 1000, 120, 0, 120, false},
                                                 {"10 % Rabatt", 2, 2, 1000, 0, 12, -12, false},
                                                 {"Ware 19%", 1, 1, 1000, 400, 0, 400, true}}));
  const Ereignis& abbruch = p.ereignisse.back();
  ASSERT_EQ(abbruch.art, Ereignisart::bon_storno);
  EXPECT_EQ(abbruch.posten, (std::vector<Posten>{{"Ware 19%", 1, 1, 1000, 250, 0, 250, false}}));
  EXPECT_TRUE(k.zeilen.empty());
}

// At the latest every 50 events a checkpoint; the closing sets one, and so does the idle timer.
TEST(Pruefpunkt, SpaetestensNach50EreignissenUndBeiRuhe) {
  KassenUmgebung u;
  Kasse& k = u.kasse;
  kasse_laden(k);
  test::bedienen(k);
  fokus_auf(k, 0);
  for (int i = 0; i < pruefpunkt_spaetestens + 2; ++i) verkaufen(k);
  ASSERT_EQ(k.bon_nr, pruefpunkt_spaetestens + 2);
  EXPECT_EQ(nach_pruefpunkt(k), 2u);
  pruefpunkt_bei_ruhe(k);
  EXPECT_EQ(nach_pruefpunkt(k), 0u);
  EXPECT_TRUE(buchungsstand(k).ungesichert.empty());
  // The start after it replays nothing and finds the books as they were.
  const std::string summen = lies(abschlussdatei(k));
  Kasse neu;
  kasse_starten(neu, u.umg, 1900, 700);
  kasse_laden(neu);
  test::bedienen(neu);
  EXPECT_EQ(neu.bon_nr, k.bon_nr);
  EXPECT_EQ(lies(abschlussdatei(k)), summen);
  EXPECT_TRUE(u.dialoge.gezeigt.empty()) << u.dialoge.letzte();
}

// A log the start cannot trust: reported with the file and what to do, kept byte for byte, and
// no receipt completes until it is mended; then the till goes on.
TEST(Protokoll, UnbrauchbaresProtokollBlockiertUndBleibtUnveraendert) {
  struct Fall {
    const char* name;
    std::function<void(const fs::path&, std::string&)> aendern;
    const char* meldung;
  };
  const Fall faelle[] = {
      {"neuere Version", [](const fs::path&, std::string& d) { d[8] = 9; }, "neueren Programmversion"},
      // The shop folder's till id is not the one the log names.
      {"fremde Kasse",
       [](const fs::path& laden, std::string&) {
         Steuerdaten s;
         ASSERT_TRUE(steuerdaten_lesen(laden, s));
         s.kassen_id = "Kasse-andere";
         ASSERT_TRUE(steuerdaten_speichern(laden, s));
       },
       "gehört zur Kasse"},
      // A record's body in the middle: whole records follow it, so it is no torn tail.
      {"beschädigt in der Mitte",
       [](const fs::path&, std::string& d) { d[d.size() / 2] = static_cast<char>(d[d.size() / 2] ^ 0x55); },
       "beschädigt"},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.name);
    KassenUmgebung u;
    Kasse& k = u.kasse;
    kasse_laden(k);
    test::bedienen(k);
    fokus_auf(k, 0);
    for (int i = 0; i < 3; ++i) verkaufen(k);
    std::string daten = lies(logdatei(u));
    const std::string gut = daten, steuer = lies(u.ordner.pfad / steuerdaten_datei);
    f.aendern(u.ordner.pfad, daten);
    ASSERT_TRUE(datei_schreiben(logdatei(u), daten));

    Kasse neu;
    kasse_starten(neu, u.umg, 1900, 700);
    kasse_laden(neu);
    test::bedienen(neu);
    ASSERT_FALSE(u.dialoge.gezeigt.empty());
    EXPECT_NE(u.dialoge.letzte().find("daten/protokoll/2024-12.log"), std::string::npos) << u.dialoge.letzte();
    EXPECT_NE(u.dialoge.letzte().find(f.meldung), std::string::npos) << u.dialoge.letzte();
    fokus_auf(neu, 0);
    u.dialoge.gezeigt.clear();
    verkaufen(neu);
    EXPECT_EQ(neu.bon_offen, 1) << "no receipt completes";
    EXPECT_NE(u.dialoge.letzte().find("daten/protokoll/2024-12.log"), std::string::npos);
    EXPECT_EQ(lies(logdatei(u)), daten) << "kept as it is";
    EXPECT_EQ(neu.bon_nr, 3);

    // The owner restores the file: the open receipt completes.
    ASSERT_TRUE(datei_schreiben(logdatei(u), gut));
    ASSERT_TRUE(datei_schreiben(u.ordner.pfad / steuerdaten_datei, steuer));
    test::taste(neu, 3, taste::f3);
    EXPECT_EQ(neu.bon_offen, 0);
    EXPECT_EQ(neu.bon_nr, 4);
    EXPECT_EQ(test::invarianten_pruefen(neu), std::vector<std::string>{});
  }
}

// An update over a posting the earlier version left unfinished in its intent file: nothing is
// posted over it until that version has completed it; an emptied intent file is no obstacle.
TEST(Protokoll, UnfertigeBuchungDerFrueherenVersionBlockiert) {
  KassenUmgebung u;
  Kasse& k = u.kasse;
  fs::create_directories(u.ordner.pfad / "daten");
  ASSERT_TRUE(datei_schreiben(u.ordner.pfad / "daten" / "buchung", "nr=7\r\n"));
  kasse_laden(k);
  test::bedienen(k);
  EXPECT_NE(u.dialoge.letzte().find("daten/buchung"), std::string::npos) << u.dialoge.letzte();
  fokus_auf(k, 0);
  verkaufen(k);
  EXPECT_EQ(k.bon_offen, 1) << "no receipt completes";
  EXPECT_FALSE(fs::exists(logdatei(u)));
  ASSERT_TRUE(datei_schreiben(u.ordner.pfad / "daten" / "buchung", ""));
  test::taste(k, 3, taste::f3);
  EXPECT_EQ(k.bon_offen, 0);
  EXPECT_TRUE(fs::exists(logdatei(u)));
}

// Extra income stopped before each of its disk steps, then a new start: the entry is in the
// list, the journal, the archive (its voucher) and the counter, or in none of them; the
// journal keeps its amount form (" 12.5") and the entry its number.
TEST(Zusatz, HaltVorJedemPlattenschrittGanzOderGarNicht) {
  struct Abgebrochen {};
  long schritte = 0;
  {
    KassenUmgebung u;
    kasse_laden(u.kasse);
    test::bedienen(u.kasse);
    ASSERT_TRUE(schreib_bon_nr(u.kasse, 7));
    u.kasse.bon_nr = 7;
    schritt_fuer_test = [&](Schritt, const fs::path&) { ++schritte; };
    std::string w = "12,50";
    EXPECT_EQ(zusatz_uebernehmen(u.kasse, ZusatzArt::einnahmen, w, "Einlage"), ZusatzStand::gebucht);
    schritt_fuer_test = nullptr;
  }
  ASSERT_GT(schritte, 4);
  for (long halt = 1; halt <= schritte; ++halt) {
    SCOPED_TRACE("Halt vor Schritt " + std::to_string(halt));
    KassenUmgebung u;
    Kasse& k = u.kasse;
    kasse_laden(k);
    test::bedienen(k);
    ASSERT_TRUE(schreib_bon_nr(k, 7));
    k.bon_nr = 7;
    long n = 0;
    schritt_fuer_test = [&](Schritt, const fs::path&) {
      if (++n == halt) throw Abgebrochen{};
    };
    std::string w = "12,50";
    EXPECT_THROW(zusatz_uebernehmen(k, ZusatzArt::einnahmen, w, "Einlage"), Abgebrochen);
    schritt_fuer_test = nullptr;

    Kasse neu;
    kasse_starten(neu, u.umg, 1900, 700);
    kasse_laden(neu);
    test::bedienen(neu);
    EXPECT_TRUE(u.dialoge.gezeigt.empty()) << u.dialoge.letzte();
    const auto liste = datei_lesen(zusatz_datei(neu, ZusatzArt::einnahmen));
    const auto journal = datei_lesen(journal_datei(neu));
    const auto archiv = datei_lesen(heutige_bondatei(neu));
    const bool gebucht = liste.has_value();
    EXPECT_EQ(journal.has_value(), gebucht);
    EXPECT_EQ(archiv.has_value(), gebucht);
    EXPECT_EQ(lies(bon_nr_datei(neu)), bon_nr_inhalt(gebucht ? 8 : 7));
    if (!gebucht) continue;
    EXPECT_EQ(*liste, "[ 1]\r\nWert=12,50\r\nBezeichnung=Einlage\r\n");
    EXPECT_NE(journal->find("; 12.5 ;Einlage;;\r\n"), std::string::npos) << *journal;
    EXPECT_EQ(journal->find("Einlage"), journal->rfind("Einlage")) << "one journal line";
    EXPECT_EQ(archiv->find("Einlage"), archiv->rfind("Einlage")) << "one voucher";
    // The next entry takes the next number.
    std::string w2 = "1,00";
    ASSERT_EQ(zusatz_uebernehmen(neu, ZusatzArt::einnahmen, w2, "Pfand"), ZusatzStand::gebucht);
    EXPECT_EQ(lies(bon_nr_datei(neu)), bon_nr_inhalt(9));
    EXPECT_NE(lies(zusatz_datei(neu, ZusatzArt::einnahmen)).find("[ 2]\r\nWert=1,00\r\nBezeichnung=Pfand"),
              std::string::npos);
  }
}

}  // namespace
}  // namespace quovana
