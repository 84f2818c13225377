// Whole sales driven through the key dispatch, checked against the receipt text and every file
// on disk, under a decimal-comma and a decimal-point locale.
#include <gtest/gtest.h>
#include <numeric>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <cmath>
#include <fstream>
#include <iterator>

#include "base/dateien.h"
#include "base/layout.h"
#include "base/zahltext.h"
#include "books/journal.h"
#include "books/tagessummen.h"
#include "output/bon_archiv.h"
#include "register/dispatch.h"
#include "register/kasse_laden.h"
#include "register/rechne.h"
#include "support/fakes.h"
#include "support/tippen.h"
#include "support/invarianten.h"

namespace quovana {
namespace {

using test::KassenUmgebung;
namespace fs = std::filesystem;

using test::lies;

std::string bis40(const std::string& s) { return s + std::string(s.size() < 40 ? 40 - s.size() : 0, ' '); }

std::string zeilen(const std::vector<std::string>& z, bool letzte_ohne_crlf = true) {
  std::string t;
  for (size_t i = 0; i < z.size(); ++i) t += z[i] + (letzte_ohne_crlf && i + 1 == z.size() ? "" : "\r\n");
  return t;
}

std::string mit_dez(std::string t, const std::string& dez) {
  for (auto& c : t)
    if (c == ',') c = dez[0];
  return t;
}

// The shop of the worked example: three company lines, extra line, closing line, number 16 used.
struct Verkauf : ::testing::TestWithParam<std::string> {
  KassenUmgebung u{GetParam()};
  Kasse& k = u.kasse;
  std::string dez = GetParam();

  void SetUp() override {
    k.firma = {"Baeckerei Beispiel", "Hauptstrasse 1", "12345 Musterstadt", ""};
    k.zusatzzeile = "Steuer-Nr. 12/345/678";
    k.schlusszeile = "Vielen Dank fuer Ihren Einkauf";
    kasse_laden(k);
    test::bedienen(k);
    k.bon_nr = 16;
    fokus_auf(k, 0);
  }
  void TearDown() override { schreibfehler_fuer_test = nullptr; }

  // Types a text into the focused field, "," standing for the locale's separator.
  void tippe(const std::string& text) {
    for (char c : text) {
      tippen(k, c == ',' ? dez[0] : c);
      test::bedienen(k);
    }
  }
  void taste(int code) {
    test::taste(k, k.fokus, code);
    test::bedienen(k);
  }
  // 2 x 1,50 in F5 (VAT 1) and 2,40 in F6 (VAT 2), then the first F3.
  void zwei_zeilen_und_f3() {
    tippe("2");
    taste(taste::x);
    tippe("1,50");
    taste(taste::f5);
    tippe("2,40");
    taste(taste::f6);
    taste(taste::f3);
  }

  fs::path ordner() const { return u.ordner.pfad; }
  fs::path archiv() const { return ordner() / "bons12-2024" / "bon12-11-2024.txt"; }
  fs::path journal() const { return ordner() / "Journal" / " 12- 2024.cvs"; }
  fs::path summen() const { return ordner() / "daten" / "abschluss"; }

  std::string kopf() const {
    return zeilen({bis40("           Baeckerei Beispiel"), bis40("             Hauptstrasse 1"),
                   bis40("           12345 Musterstadt"), std::string(40, '-'), ""},
                  false);
  }
  std::string verkaufszeilen() const {
    return mit_dez(zeilen({" 2     x    1,50", " Ware 19%                         3,00 a",
                           " Ware 7%                          2,40 b"},
                          false),
                   dez);
  }
  std::string fuss() const {
    return zeilen({" Bon-Nr.:17  11.12.2024    14:03:22", " Steuer-Nr. 12/345/678", std::string(40, '_'),
                   bis40("     Vielen Dank fuer Ihren Einkauf")});
  }
  std::string steuern() const {
    return mit_dez(zeilen({std::string(40, '_'), "                        Gesamt: 5,40 EUR", "",
                           w1252("   Betrag enthält 19%(a) MWSt = 0,48 EUR"),
                           w1252("    Betrag enthält 7%(b) MWSt = 0,16 EUR"), ""},
                          false),
                   dez);
  }
  std::string bar_bon() const {
    return kopf() + verkaufszeilen() + steuern() +
           mit_dez(zeilen({bis40(" Gegeben   10,00 EUR"), bis40(w1252(" Rückgeld   4,60 EUR")), ""}, false), dez) +
           fuss();
  }
  std::string unbar_bon() const {
    return kopf() + verkaufszeilen() + steuern() + "   Zahlung erfolgte unbar (EC/VISA/usw.)\r\n\r\n" + fuss();
  }
  static std::string archivsatz(const std::string& bon) {
    std::string leer = std::string(40, ' ') + "\r\n\r\n";
    return bon + "\r\n" + leer + leer + std::string(40, '#') + "\r\n\r\n" + leer + leer;
  }
  std::string journalkopf() const {
    return "Datum;Uhrzeit;Bon-Nr.;Umsatz 19%;Umsatz 7%;Umsatz0%;Bar-Bestand;Unbar-Best.;Vorgang; ? ; ? \r\n";
  }
};

TEST_P(Verkauf, BarzahlungErgibtBonUndAlleDateienByteGenau) {
  u.kasse.einst.drucker.display = true;
  u.kasse.einst.drucker.display_eigener_port = true;
  zwei_zeilen_und_f3();
  EXPECT_EQ(k.text1[3].text, mit_dez("5,40", dez));
  EXPECT_EQ(k.fokus, 3);
  tippe("10");
  taste(taste::f3);  // releases of the digits already computed the change
  EXPECT_TRUE(u.dialoge.gezeigt.empty()) << u.dialoge.letzte();

  EXPECT_EQ(k.bon, bar_bon());
  EXPECT_EQ(k.druckbon, k.bon);
  EXPECT_EQ(k.text6, k.bon);
  EXPECT_EQ(k.bon_nr, 17);
  EXPECT_EQ(k.text1[4].text, mit_dez("4,60", dez));
  EXPECT_FALSE(k.rueckgeld_rot);
  EXPECT_EQ(k.bon_offen, 0);
  EXPECT_EQ(k.zahlung_offen, 0);
  EXPECT_EQ(k.text1[2].text, "");
  EXPECT_EQ(k.fokus, 0);
  EXPECT_TRUE(k.knoepfe.f12);
  EXPECT_FALSE(k.knoepfe.unbar);
  EXPECT_FALSE(k.knoepfe.f3);

  EXPECT_EQ(lies(ordner() / "bons" / "bon.txt"), " 17 \r\n");
  EXPECT_EQ(lies(archiv()), archivsatz(bar_bon()));
  EXPECT_EQ(lies(summen()), "300\r\n240\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n540\r\n1\r\n");
  EXPECT_EQ(lies(journal()),
            journalkopf() + mit_dez("11-12-2024;14-03-22; 17;3,00;2,40;0,00;5,40;0,00;Umsatz ;;;\r\n", dez));
  // The display showed the given amount and the change.
  ASSERT_FALSE(u.display.texte.empty());
  EXPECT_EQ(u.display.texte.back(), mit_dez("Gegeben        10,00Rueckgeld       4,60", dez));
}

TEST_P(Verkauf, UnbarMitOkBuchtAlsUnbar) {
  zwei_zeilen_und_f3();
  u.dialoge.antworten = {true};
  taste(taste::f2);
  ASSERT_EQ(u.dialoge.gezeigt.size(), 1u);
  EXPECT_EQ(u.dialoge.gezeigt[0].titel, "Scheck/Visa/Master/EC");
  EXPECT_EQ(u.dialoge.gezeigt[0].text,
            "Sie haben Unbarzahlung gew\xe4hlt. Ist das richtig ?\r\n\r\n" + std::string(40, '*'));
  EXPECT_EQ(u.dialoge.pausen, (std::vector<int>{59, 100}));
  EXPECT_EQ(k.bon, unbar_bon());
  EXPECT_EQ(k.text1[4].text, mit_dez("0,00", dez));
  EXPECT_EQ(k.unbar, 0);
  EXPECT_FALSE(k.knoepfe.unbar);
  EXPECT_EQ(lies(summen()), "300\r\n240\r\n0\r\n0\r\n0\r\n0\r\n0\r\n540\r\n540\r\n1\r\n");
  EXPECT_EQ(lies(journal()),
            journalkopf() + mit_dez("11-12-2024;14-03-22; 17;3,00;2,40;0,00;0,00;5,40;Umsatz ;;;\r\n", dez));
}

TEST_P(Verkauf, UnbarAbgebrochenBleibtInDerZahlung) {
  zwei_zeilen_und_f3();
  std::string bon_vorher = k.bon;
  u.dialoge.antworten = {false};
  taste(taste::f2);
  EXPECT_EQ(k.bon, bon_vorher);
  EXPECT_EQ(k.zahlung_offen, 1);
  EXPECT_EQ(k.bon_nr, 16);
  EXPECT_EQ(k.fokus, 3);
  EXPECT_EQ(k.text1[3].sel_len, static_cast<int>(k.text1[3].text.size()));
  EXPECT_FALSE(fs::exists(archiv()));
  // Cash is still possible afterwards.
  tippe("10");
  taste(taste::f3);
  EXPECT_EQ(k.bon, bar_bon());
}

TEST_P(Verkauf, ZuWenigGegebenLaesstDenBonOffenUndRot) {
  zwei_zeilen_und_f3();
  tippe("5");
  taste(taste::f3);
  EXPECT_EQ(k.text1[4].text, mit_dez("-0,40", dez));
  EXPECT_TRUE(k.rueckgeld_rot);
  EXPECT_EQ(k.bon_offen, 1);
  EXPECT_FALSE(fs::exists(archiv()));
  tippe("50");  // the second F3 selected the given amount again
  EXPECT_EQ(k.text1[3].text, "50");
  EXPECT_FALSE(k.rueckgeld_rot);
  taste(taste::f3);
  EXPECT_EQ(k.bon_offen, 0);
  EXPECT_EQ(k.bon_nr, 17);
}

// A given amount beyond the highest amount (a held key) completes nothing: the receipt stays
// open for the right amount, and no record holds an amount beyond it. (A card payment puts the
// total into the given amount itself.)
TEST_P(Verkauf, GegebenUeberDemHoechstbetragSchliesstNichtAb) {
  zwei_zeilen_und_f3();
  tippe(std::string(25, '9'));
  taste(taste::f3);
  EXPECT_EQ(u.dialoge.letzte(), "Maximalbetrag überschritten  (999999,99)");
  EXPECT_EQ(k.bon_offen, 1);
  EXPECT_EQ(k.bon_nr, 16);
  EXPECT_FALSE(fs::exists(archiv()));
  alles_markieren(k, 3);
  tippe("50");
  taste(taste::f3);
  EXPECT_EQ(k.bon_offen, 0);
  EXPECT_EQ(k.bon_nr, 17);
}

TEST_P(Verkauf, BonAnsichtUndNachdruck) {
  taste(taste::f12);  // before the first receipt: nothing
  EXPECT_TRUE(u.drucker.drucke.empty());
  EXPECT_EQ(k.bon_offen, 0);

  zwei_zeilen_und_f3();
  tippe("10");
  taste(taste::f3);
  taste(taste::f12);
  ASSERT_EQ(u.drucker.drucke.size(), 1u);
  EXPECT_EQ(u.drucker.drucke[0], bar_bon());

  taste(taste::f11);
  EXPECT_EQ(k.bon, archivsatz(bar_bon()));
  EXPECT_EQ(ansehen_beschriftung(k), "OK");
  EXPECT_FALSE(k.text1[0].aktiv);
  EXPECT_EQ(k.fokus, fokus_bon);
  test::taste(k, k.letztes_feld, taste::f11);
  EXPECT_EQ(k.bon, "");
  EXPECT_EQ(ansehen_beschriftung(k), "Bons ansehen");
  EXPECT_TRUE(k.text1[0].aktiv);
  EXPECT_EQ(k.fokus, 0);
  EXPECT_EQ(k.bon_offen, 0);
  EXPECT_TRUE(k.knoepfe.f3);  // the leaving preset
}

TEST_P(Verkauf, AnsichtMitOffenemBonNurMeldung) {
  // A positive total, and a receipt whose lines add up to nothing or less.
  for (const char* preis : {"1,50", "-1,50"}) {
    tippe(preis);
    taste(taste::f5);
    std::string bon = k.bon;
    k.knoepfe.ansehen = true;
    taste(taste::f11);
    EXPECT_EQ(u.dialoge.letzte(), "Erst Bon abschließen !!") << preis;
    EXPECT_EQ(k.bon, bon) << preis;
    EXPECT_EQ(k.bon_offen, 1) << preis;
  }
}

TEST_P(Verkauf, TouchknoepfeBezahlenWieDieTasten) {
  tippe("2");
  zahl_knopf(k, 11);
  tippe("1,50");
  gruppen_knopf(k, 0);
  tippe("2,40");
  gruppen_knopf(k, 1);
  f3_knopf(k);
  EXPECT_EQ(k.fokus, 3);
  zahl_knopf(k, 1);
  zahl_knopf(k, 0);
  f3_knopf(k);
  EXPECT_EQ(k.bon, bar_bon());
  f12_knopf(k);
  EXPECT_EQ(u.drucker.drucke.size(), 1u);
  ansehen_knopf(k);
  EXPECT_EQ(ansehen_beschriftung(k), "OK");
  EXPECT_FALSE(k.knoepfe.f3);
  ansehen_knopf(k);
  EXPECT_EQ(ansehen_beschriftung(k), "Bons ansehen");
  EXPECT_EQ(k.bon, "");
}

TEST_P(Verkauf, ZweiBonsHintereinander) {
  zwei_zeilen_und_f3();
  tippe("10");
  taste(taste::f3);
  tippe("7");
  taste(taste::f6);
  taste(taste::f3);
  u.dialoge.antworten = {true};
  taste(taste::f2);
  EXPECT_EQ(k.bon_nr, 18);
  EXPECT_EQ(lies(ordner() / "bons" / "bon.txt"), " 18 \r\n");
  EXPECT_EQ(lies(summen()), "300\r\n940\r\n0\r\n0\r\n0\r\n0\r\n0\r\n700\r\n1240\r\n2\r\n");
  EXPECT_EQ(lies(journal()), journalkopf() + mit_dez("11-12-2024;14-03-22; 17;3,00;2,40;0,00;5,40;0,00;Umsatz ;;;\r\n"
                                                     "11-12-2024;14-03-22; 18;0,00;7,00;0,00;5,40;7,00;Umsatz ;;;\r\n",
                                                     dez));
  std::string archiv_text = lies(archiv());
  EXPECT_EQ(archiv_text.rfind(archivsatz(bar_bon()), 0), 0u);
  EXPECT_NE(archiv_text.find(" Bon-Nr.:18  "), std::string::npos);
}

// --- Write failures: the receipt stays payable, nothing stored is lost --------------------

bool im_protokoll(const fs::path& p) { return p.string().find("daten/protokoll") != std::string::npos; }

TEST_P(Verkauf, ProtokollNichtSchreibbarBonBleibtOffen) {
  zwei_zeilen_und_f3();
  tippe("10");
  schreibfehler_fuer_test = im_protokoll;
  taste(taste::f3);
  EXPECT_NE(u.dialoge.letzte().find("nicht im Buchungsprotokoll gespeichert werden (daten/protokoll/2024-12.log)"),
            std::string::npos)
      << u.dialoge.letzte();
  EXPECT_NE(u.dialoge.letzte().find("Der Bon ist nicht abgeschlossen und kann erneut bezahlt werden."),
            std::string::npos);
  EXPECT_EQ(u.dialoge.gezeigt.back().symbol, Symbol::kritisch);
  EXPECT_EQ(k.bon_offen, 1);
  EXPECT_EQ(k.zahlung_offen, 1);
  EXPECT_EQ(k.bon_nr, 16);
  EXPECT_EQ(k.text1[2].text, mit_dez("5,40", dez));
  EXPECT_EQ(k.bon, kopf() + verkaufszeilen());
  EXPECT_EQ(k.druckbon, "");
  EXPECT_FALSE(fs::exists(archiv()));
  EXPECT_FALSE(fs::exists(summen()));

  schreibfehler_fuer_test = nullptr;
  taste(taste::f3);
  EXPECT_EQ(k.bon, bar_bon());
  EXPECT_EQ(lies(archiv()), archivsatz(bar_bon()));
}

// A disk that fills in the middle of a posting: the receipt is posted with its record; what
// did not reach the files blocks the next receipt until it is written, then every file holds
// each receipt once and the journal agrees with the day totals.
TEST_P(Verkauf, DateiNichtSchreibbarNachDemProtokollWirdNachgetragen) {
  for (const char* name : {"bon12-11-2024.txt", "bon.txt", " 12- 2024.cvs"}) {
    SCOPED_TRACE(name);
    for (const auto& e : fs::directory_iterator(ordner())) fs::remove_all(e.path());
    k.tagessummen = {};
    SetUp();
    zwei_zeilen_und_f3();
    tippe("10");
    const std::string datei = name;
    schreibfehler_fuer_test = [datei](const fs::path& p) { return p.filename() == datei; };
    taste(taste::f3);
    EXPECT_EQ(k.bon_offen, 0) << "posted";
    EXPECT_EQ(k.bon_nr, 17);
    EXPECT_EQ(k.bon, bar_bon());
    // While the file cannot be written, no further receipt is completed.
    tippe("1");
    taste(taste::f7);
    taste(taste::f3);
    u.dialoge.gezeigt.clear();
    taste(taste::f3);
    ASSERT_FALSE(u.dialoge.gezeigt.empty());
    EXPECT_NE(u.dialoge.letzte().find("nachgetragen werden"), std::string::npos) << u.dialoge.letzte();
    EXPECT_EQ(k.bon_offen, 1);
    EXPECT_EQ(k.bon_nr, 17);
    // Space again: the missing write first, then the new receipt.
    schreibfehler_fuer_test = nullptr;
    taste(taste::f3);
    EXPECT_EQ(k.bon_offen, 0);
    EXPECT_EQ(k.bon_nr, 18);
    EXPECT_EQ(lies(archiv()).rfind(archivsatz(bar_bon()), 0), 0u);
    EXPECT_EQ(lies(ordner() / "bons" / "bon.txt"), " 18 \r\n");
    EXPECT_EQ(lies(summen()), "300\r\n240\r\n100\r\n0\r\n0\r\n0\r\n0\r\n0\r\n640\r\n2\r\n");
    EXPECT_EQ(lies(journal()),
              journalkopf() + mit_dez("11-12-2024;14-03-22; 17;3,00;2,40;0,00;5,40;0,00;Umsatz ;;;\r\n"
                                      "11-12-2024;14-03-22; 18;0,00;0,00;1,00;6,40;0,00;Umsatz ;;;\r\n",
                                      dez));
    EXPECT_EQ(test::invarianten_pruefen(k), std::vector<std::string>{});
  }
}

TEST_P(Verkauf, UnbarMitFehlschlagZaehltNichtAlsUnbar) {
  zwei_zeilen_und_f3();
  schreibfehler_fuer_test = im_protokoll;
  u.dialoge.antworten = {true};
  taste(taste::f2);
  EXPECT_EQ(k.unbar, 0);
  EXPECT_EQ(k.bon_offen, 1);
  schreibfehler_fuer_test = nullptr;
  tippe("10");
  taste(taste::f3);
  EXPECT_EQ(k.tagessummen.unbar, 0);
  EXPECT_EQ(k.bon, bar_bon());
}

TEST_P(Verkauf, TagessummenNichtSchreibbarBonBleibtGebucht) {
  std::string alt = "100\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n100\r\n1\r\n";
  ASSERT_TRUE(datei_schreiben(summen(), alt));
  les_abschlussdatei(k);
  zwei_zeilen_und_f3();
  tippe("10");
  schreibfehler_fuer_test = [](const fs::path& p) { return p.filename() == "abschluss"; };
  taste(taste::f3);
  EXPECT_NE(u.dialoge.letzte().find("Tagessummen konnten nicht gespeichert werden"), std::string::npos);
  EXPECT_EQ(k.bon, bar_bon());  // completed and posted
  EXPECT_EQ(k.tagessummen.kunden, 2);
  EXPECT_EQ(k.tagessummen.gesamt, 640);
  EXPECT_EQ(lies(summen()), alt);  // the old file is untouched, not torn
  EXPECT_EQ(lies(archiv()), archivsatz(bar_bon()));

  // The next posting writes everything, the failed one included.
  schreibfehler_fuer_test = nullptr;
  tippe("1");
  taste(taste::f7);
  taste(taste::f3);
  taste(taste::f3);
  EXPECT_EQ(lies(summen()), "400\r\n240\r\n100\r\n0\r\n0\r\n0\r\n0\r\n0\r\n740\r\n3\r\n");
}

TEST_P(Verkauf, JournalNichtSchreibbarBonBleibtGebucht) {
  zwei_zeilen_und_f3();
  tippe("10");
  schreibfehler_fuer_test = [](const fs::path& p) { return p.extension() == ".cvs"; };
  taste(taste::f3);
  EXPECT_NE(u.dialoge.letzte().find("Journaleintrag"), std::string::npos);
  EXPECT_EQ(k.bon_offen, 0);
  EXPECT_EQ(lies(summen()), "300\r\n240\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n540\r\n1\r\n");
  EXPECT_FALSE(fs::exists(journal()));
  // The next event starts the file with its header.
  schreibfehler_fuer_test = nullptr;
  tippe("1");
  taste(taste::f7);
  taste(taste::f3);
  taste(taste::f3);
  EXPECT_EQ(lies(journal()).rfind(journalkopf(), 0), 0u);
}

TEST_P(Verkauf, UnlesbarerZaehlerZaehltNachDemHoechstenGespeichertenBonWeiter) {
  zwei_zeilen_und_f3();
  tippe("10");
  taste(taste::f3);  // receipt 17 in the archive and the journal
  k.bon_nr = 20;     // an event of this month with a higher number
  ASSERT_TRUE(journal_schreiben(k, "Storno", "", ""));
  for (const std::string& inhalt : {std::string("abc"), std::string(), std::string(1024 * 1024 + 1, '9')}) {
    ASSERT_TRUE(datei_schreiben(ordner() / "bons" / "bon.txt", inhalt));
    k.bon_nr = 0;
    u.dialoge.antworten = {true};
    kasse_laden(k);
    test::bedienen(k);
    EXPECT_EQ(k.bon_nr, 20);
    EXPECT_NE(u.dialoge.letzte().find("Mit Bon-Nr. 21 weiterzählen?"), std::string::npos);
  }
  // Declined: the file stays as it is and no receipt is completed under a guessed number.
  ASSERT_TRUE(datei_schreiben(ordner() / "bons" / "bon.txt", "abc"));
  k.bon_nr = 0;
  u.dialoge.antworten = {false};
  kasse_laden(k);
  test::bedienen(k);
  tippe("1");
  taste(taste::f7);
  taste(taste::f3);
  taste(taste::f3);
  EXPECT_NE(u.dialoge.letzte().find("Bon-Nummer konnte nicht gespeichert werden"), std::string::npos);
  EXPECT_EQ(lies(ordner() / "bons" / "bon.txt"), "abc");
  EXPECT_EQ(lies(archiv()).find("Bon-Nr.:1 "), std::string::npos);
}

TEST_P(Verkauf, UnlesbareTagessummenWerdenNichtUngefragtUeberschrieben) {
  // A named pipe cannot be read without blocking; a file over 1 MB is no day totals file.
  const std::string gross(1024 * 1024 + 1, '1');
  for (bool pipe : {true, false}) {
    std::error_code f;
    fs::remove(summen(), f);
    if (pipe)
      ASSERT_EQ(::mkfifo(summen().c_str(), 0644), 0);
    else
      ASSERT_TRUE(datei_schreiben(summen(), gross));
    u.dialoge.antworten = {false};
    kasse_laden(k);
    test::bedienen(k);
    EXPECT_NE(u.dialoge.letzte().find("Tagessummen (daten/abschluss) können nicht gelesen werden"), std::string::npos);
    zwei_zeilen_und_f3();
    tippe("10");
    taste(taste::f3);
    EXPECT_EQ(k.bon_offen, 0);  // the receipt is completed and posted in memory
    EXPECT_NE(u.dialoge.letzte().find("Tagessummen konnten nicht gespeichert werden"), std::string::npos);
    if (pipe)
      EXPECT_TRUE(fs::is_fifo(summen()));
    else
      EXPECT_EQ(lies(summen()), gross);
  }
  // Agreed: the next posting replaces the file.
  u.dialoge.antworten = {true};
  kasse_laden(k);
  test::bedienen(k);
  k.tagessummen.gesamt = 0;
  k.tagessummen.gruppe.fill(0);
  k.tagessummen.kunden = 0;
  zwei_zeilen_und_f3();
  tippe("10");
  taste(taste::f3);
  EXPECT_EQ(lies(summen()), "300\r\n240\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n540\r\n1\r\n");
}

TEST_P(Verkauf, ResteAbgebrochenerSchreibvorgaengeWerdenBeimStartEntfernt) {
  for (const std::string& p : {summen().string() + ".tmp123456", (ordner() / "bons" / "bon.txt.tmp42").string(),
                               (ordner() / "bons12-2024" / "x.tmp1").string()})
    ASSERT_TRUE(datei_schreiben(p, "1"));
  kasse_laden(k);
  test::bedienen(k);
  for (const auto& ordner_ : {ordner() / "daten", ordner() / "bons", ordner() / "bons12-2024"})
    for (const auto& e : fs::directory_iterator(ordner_))
      EXPECT_EQ(e.path().filename().string().find(".tmp"), std::string::npos) << e.path();
}

TEST_P(Verkauf, BeendenSchreibtTagessummen) {
  k.tagessummen.gruppe[0] = 1250;
  k.tagessummen.gesamt = 1250;
  k.tagessummen.kunden = 1;
  taste(taste::b);
  EXPECT_EQ(k.wunsch, Kasse::Wunsch::beenden);
  EXPECT_EQ(u.display.texte, (std::vector<std::string>{"Programm-Ende"}));
  EXPECT_EQ(lies(summen()), "1250\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n1250\r\n1\r\n");

  // A file that cannot be replaced: the cashier decides; "No" keeps the program running.
  k.wunsch = Kasse::Wunsch::keiner;
  schreibfehler_fuer_test = [](const fs::path& p) { return p.filename() == "abschluss"; };
  u.dialoge.antworten = {false};
  taste(taste::b);
  EXPECT_EQ(k.wunsch, Kasse::Wunsch::keiner);
  u.dialoge.antworten = {true};
  taste(taste::b);
  EXPECT_EQ(k.wunsch, Kasse::Wunsch::beenden);
}

TEST_P(Verkauf, BeendenMitOffenemBonFragtErstUndBrichtDannWieF9Ab) {
  tippe("12,50");
  taste(taste::f5);
  const std::string offen = k.bon;
  // B and the "Beenden" button only return the question (No the default); nothing is written
  // yet, and No returns to the sale.
  for (auto beenden : {+[](Kasse& kk) { text1_KeyUp(kk, 0, taste::b); }, +[](Kasse& kk) { beenden_knopf(kk); }}) {
    k.wunsch = Kasse::Wunsch::keiner;
    beenden(k);
    ASSERT_TRUE(k.rueckfrage);
    EXPECT_EQ(utf8(k.rueckfrage->frage.text), beenden_frage);
    EXPECT_EQ(k.rueckfrage->knoepfe, Knoepfe::ja_nein_vorgabe_nein);
    EXPECT_EQ(k.wunsch, Kasse::Wunsch::keiner);
    EXPECT_EQ(k.bon, offen);
    EXPECT_FALSE(fs::exists(journal()));
    EXPECT_FALSE(fs::exists(summen()));
    antwort_geben(k, false);
    EXPECT_FALSE(k.rueckfrage);
    EXPECT_EQ(k.wunsch, Kasse::Wunsch::keiner);
    EXPECT_EQ(k.bon, offen);
    EXPECT_FALSE(fs::exists(journal()));
  }
  // Yes: the cancel of F9 (journal line, archive), then the end with the day totals written.
  beenden_knopf(k);
  antwort_geben(k, true);
  EXPECT_EQ(k.wunsch, Kasse::Wunsch::beenden);
  EXPECT_TRUE(u.dialoge.gezeigt.empty());
  EXPECT_EQ(lies(journal()), journalkopf() + mit_dez("11-12-2024;14-03-22; 16;12,50;0,00;0,00;0,00;0,00;Abbruch "
                                                     ";-12,50;;\r\n",
                                                     dez));
  const std::string marke = "****************Bon-Abbruch*************";
  EXPECT_NE(lies(archiv()).find(marke + "\r\n" + offen + "\r\n" + marke), std::string::npos);
  EXPECT_TRUE(fs::exists(summen()));
  EXPECT_EQ(k.bon_offen, 0);

  // Without lines on the receipt the program ends at once, as before.
  k.wunsch = Kasse::Wunsch::keiner;
  tippe("3");
  taste(taste::b);
  EXPECT_EQ(k.wunsch, Kasse::Wunsch::beenden);

  // A cancel the posting log cannot hold keeps the sale and the program.
  tippe("1");
  taste(taste::f5);
  k.wunsch = Kasse::Wunsch::keiner;
  const std::string bon = k.bon;
  schreibfehler_fuer_test = im_protokoll;
  bon_abbrechen_und_beenden(k);
  EXPECT_EQ(k.wunsch, Kasse::Wunsch::keiner);
  EXPECT_EQ(k.bon, bon);
  EXPECT_EQ(k.bon_offen, 1);
}

TEST_P(Verkauf, UnbarUndBezahlenOhneZeileWerdenAbgelehnt) {
  // Nothing typed; a cancelled receipt (its turnover slots then hold "0"); a group key on an
  // empty price (the total then shows "0,00" without a line).
  for (int fall : {0, 1, 2}) {
    fokus_auf(k, 0);
    if (fall == 1) {
      tippe("1");
      taste(taste::f5);
      u.dialoge.antworten = {true};
      taste(taste::f9);
    }
    if (fall == 2) taste(taste::f5);
    u.dialoge.gezeigt.clear();
    test::taste(k, 3, taste::f2);
    unbar_knopf(k);
    test::taste(k, 3, taste::f3);
    f3_knopf(k);
    EXPECT_TRUE(u.dialoge.gezeigt.empty()) << fall;
    EXPECT_EQ(k.bon_nr, 16) << fall;
    EXPECT_EQ(k.zahlung_offen, 0) << fall;
    EXPECT_FALSE(fs::exists(summen())) << fall;
  }
}

TEST_P(Verkauf, GesamtUndRueckgeldNehmenKeineEingabeGegebenNurBeimBezahlen) {
  tippe("2,40");
  taste(taste::f5);
  for (int feld : {2, 3, 4}) {
    k.fokus = feld;
    tippe("99");
  }
  EXPECT_EQ(k.text1[2].text, mit_dez("2,40", dez));
  EXPECT_EQ(k.text1[3].text, "");
  EXPECT_EQ(k.text1[4].text.find("99"), std::string::npos);
  EXPECT_TRUE(u.dialoge.gezeigt.empty());
  // The touch digits do not reach the given amount either before the payment.
  k.fokus = 0;
  k.letztes_feld = 3;
  EXPECT_EQ(aktives_feld(k), 0);
  taste(taste::f3);
  tippe("5");
  EXPECT_EQ(k.text1[3].text, "5");
  EXPECT_EQ(k.text1[4].text, mit_dez("2,60", dez));
}

// Found by the key-dispatch fuzz target: a line refused by the limit left the refused total in
// the total's number text (in exponent form) and an empty total field, and F2 then took that text as the
// non-cash amount: a fraction of a cent reached the day totals.
TEST_P(Verkauf, AbgelehnteZeileLaesstUnbarUndTagessummenGanz) {
  tippe("1");
  taste(taste::f6);
  taste(taste::f3);
  fokus_auf(k, 0);
  tippe("999999999999");
  taste(taste::x);  // a quantity of 999 999 999 999
  tippe("999991");
  taste(taste::f5);
  EXPECT_EQ(u.dialoge.letzte(), "Maximalbetrag überschritten  (999999,99)");
  EXPECT_EQ(k.text1[2].text, mit_dez("1,00", dez));
  EXPECT_EQ(k.bonsumme, 100);
  EXPECT_TRUE(k.knoepfe.f3);
  u.dialoge.antworten = {true};
  test::taste(k, 3, taste::f2);
  EXPECT_EQ(k.bon_nr, 17);
  EXPECT_EQ(k.tagessummen.unbar, 100);
  EXPECT_EQ(k.tagessummen.kunden, 1);
  EXPECT_EQ(lies(summen()), "0\r\n100\r\n0\r\n0\r\n0\r\n0\r\n0\r\n100\r\n100\r\n1\r\n");
}

TEST_P(Verkauf, StueckzahlBleibtGanz) {
  // A decimal separator typed into the quantity, or standing before X, never gives a line in
  // fractions of a cent.
  tippe("0,33");
  fokus_auf(k, 1);
  alles_markieren(k, 1);
  tippe("2,5");
  EXPECT_EQ(k.text1[1].text.find_first_of(",."), std::string::npos);
  taste(taste::f5);
  EXPECT_EQ(k.bonsumme, std::trunc(k.bonsumme));
  fokus_auf(k, 0);
  tippe("1,5");
  taste(taste::x);
  EXPECT_EQ(u.dialoge.letzte(), "Nur ganze Zahlen als Stückzahl erlaubt.");
  const double vorher = k.bonsumme;
  k.text1[0].text = mit_dez("0,33", dez);
  k.text1[1].text = "1.5";
  rechne(k, 5);
  EXPECT_EQ(k.bonsumme, vorher);
}

// Prices whose cents a floating number cannot hold (0,29 is 28,999... cents there): with "." as
// the decimal separator the cents used to be read through such a number and its every digit, and
// the line was refused as beyond the highest amount.
TEST_P(Verkauf, PreiseMitNichtDarstellbarenCentWerdenGebucht) {
  Cent summe = 0;
  for (const auto& [preis, cent] : std::vector<std::pair<std::string, Cent>>{
           {"0,29", 29}, {"19,99", 1999}, {"4,35", 435}, {"0,07", 7}, {"1,005", 101}, {"9,95", 995}}) {
    tippe(preis);
    taste(taste::f5);
    summe += cent;
    EXPECT_TRUE(u.dialoge.gezeigt.empty()) << preis << ": " << u.dialoge.letzte();
    EXPECT_EQ(k.bonsumme, summe) << preis;
    EXPECT_EQ(k.zeilen.back().summe, cent) << preis;
  }
  EXPECT_EQ(k.text1[2].text, mit_dez("35,66", dez));
}

INSTANTIATE_TEST_SUITE_P(Gebietsschema, Verkauf, ::testing::Values(",", "."),
                         [](const auto& info) { return info.param == "," ? "Komma" : "Punkt"; });

// The key sequence of the dispatch fuzz target's find, replayed as the target replays it (two
// bytes an event: a typed character, or a key released in a field; questions answered by the
// high bit). Before the mend the refused line left its total of about -1e20 cents in `alles`,
// F2 on the blank total posted it as the non-cash day total, and a second F2 numbered an empty
// receipt.
TEST(TastenFund, UnbarNachHoechstbetragBleibtInGanzenCent) {
  const auto daten =
      datei_lesen(fs::path(QUOVANA_QUELLE) / "tests" / "fuzz" / "korpus" / "tasten_fuzz" / "unbar_nach_hoechstbetrag");
  ASSERT_TRUE(daten);
  KassenUmgebung u;
  Kasse& k = u.kasse;
  kasse_laden(k);
  test::bedienen(k);
  fokus_auf(k, 0);
  const int tasten[] = {taste::enter, taste::f2, taste::f3,  taste::f4,  taste::f5,  taste::f6, taste::f7,
                        taste::f8,    taste::f9, taste::f10, taste::f11, taste::f12, taste::x,  taste::einfg,
                        taste::rueck, 27,        0,          taste::b,   taste::c,   taste::e,  taste::f1};
  for (size_t i = 0; i + 1 < daten->size(); i += 2) {
    const auto a = static_cast<unsigned char>((*daten)[i]), b = static_cast<unsigned char>((*daten)[i + 1]);
    u.dialoge.antworten = {(a & 0x80) == 0};
    if ((a & 0x40) == 0)
      test::tippe(k, std::string(1, static_cast<char>(b)));
    else
      test::taste(k, (a & 0x3F) % 5, tasten[b % std::size(tasten)], 0);
    k.wunsch = Kasse::Wunsch::keiner;
    ASSERT_EQ(k.tagessummen.gesamt, std::accumulate(k.tagessummen.gruppe.begin(), k.tagessummen.gruppe.end(), Cent{0})) << "nach Byte " << i;
    ASSERT_EQ(k.bonsumme, std::trunc(k.bonsumme)) << "nach Byte " << i;
  }
  EXPECT_EQ(k.tagessummen.kunden, 1);
}

// A full disk for real: a 16 KiB tmpfs over the program folder, in a mount namespace of a
// child process. Filled up, the counter cannot be stored; freed, the same receipt completes.
TEST(VerkaufVollePlatte, ZaehlerAufVollerPlatteDannFrei) {
  test::TempOrdner ordner;
  pid_t kind = fork();
  ASSERT_GE(kind, 0);
  if (kind == 0) {
    int flags = CLONE_NEWNS | (geteuid() == 0 ? 0 : CLONE_NEWUSER);
    if (unshare(flags) != 0) _exit(77);
    if (mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) _exit(77);
    if (mount("tmpfs", ordner.pfad.c_str(), "tmpfs", 0, "size=16k") != 0) _exit(77);
    KassenUmgebung u;
    u.umg.ordner = ordner.pfad;
    Kasse& k = u.kasse;
    kasse_laden(k);
    test::bedienen(k);
    fokus_auf(k, 0);
    test::tippe(k, "2,50");
    test::taste(k, 0, taste::f5);
    test::taste(k, 0, taste::f3);
    // Fill the disk to the last byte.
    {
      std::ofstream f(ordner.pfad / "fuellung", std::ios::binary);
      std::string block(4096, 'x');
      while (f.write(block.data(), static_cast<std::streamsize>(block.size())) && f.flush()) {
      }
    }
    test::taste(k, 3, taste::f3);
    // The first write of the posting is its record in the posting log.
    bool gemeldet = u.dialoge.letzte().find("nicht im Buchungsprotokoll gespeichert werden") != std::string::npos;
    bool offen = k.bon_offen == 1 && k.bon_nr == 0 && !datei_vorhanden(ordner.pfad / "bons" / "bon.txt");
    fs::remove(ordner.pfad / "fuellung");
    test::taste(k, 3, taste::f3);
    bool fertig = k.bon_offen == 0 && k.bon_nr == 1 && datei_lesen(ordner.pfad / "bons" / "bon.txt") == " 1 \r\n";
    umount(ordner.pfad.c_str());
    fs::remove_all(u.ordner.pfad);
    _exit(gemeldet && offen && fertig ? 0 : 1 + (gemeldet ? 0 : 2) + (offen ? 0 : 4) + (fertig ? 0 : 8));
  }
  int status = 0;
  waitpid(kind, &status, 0);
  ASSERT_TRUE(WIFEXITED(status));
  if (WEXITSTATUS(status) == 77) GTEST_SKIP() << "no mount namespace available";
  EXPECT_EQ(WEXITSTATUS(status), 0);
}

}  // namespace
}  // namespace quovana
