/*
 * Runs the operating-system print path against a private CUPS scheduler, which the project script
 * starts once for the suite; each job it captures lands as a .job file under the suite folder. The
 * tests print through QtSystemDrucker (which needs one QGuiApplication), through BonDruck on top
 * of it with a fake port, through the loaded program part, and through the table print. They
 * inspect the jobs as raw bytes or as text via pdftotext. Jobs pile up in one folder across tests,
 * so auftraege() keeps the static count bisher and hands each test only the files added since its
 * previous call.
 */
#include "platform/druckteil/drucken.h"

#include <cups/cups.h>
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include "base/dateien.h"
#include "output/auswahl_druck.h"
#include "output/bon_druck.h"
#include "platform/druckteil.h"
#include "platform/druckteil/tabellendruck.h"
#include "platform/programmteil.h"
#include "platform/schriften.h"
#include "support/fakes.h"
#include "support/geraete_fakes.h"

namespace quovana {
namespace {

namespace fs = std::filesystem;

// A function-local static creates one QGuiApplication for the whole process on first use. argc and
// argv are static too, because Qt requires them to stay valid for the application's lifetime.
QGuiApplication& qt_anwendung() {
  static int argc = 1;
  static char name[] = "test_platform";
  static char* argv[] = {name, nullptr};
  static QGuiApplication app(argc, argv);
  return app;
}

// Returns everything the shell command writes to standard output, or an empty string when popen
// fails.
std::string ausfuehren(const std::string& befehl) {
  std::string aus;
  if (FILE* f = ::popen(befehl.c_str(), "r")) {
    char b[4096];
    size_t n;
    while ((n = std::fread(b, 1, sizeof b, f)) > 0) aus.append(b, n);
    ::pclose(f);
  }
  return aus;
}

// A private print scheduler with the queues "Quovana-Bon" (default) and "Quovana-Buero",
// started by the project's own script for this suite only.
class SystemDruckTest : public ::testing::Test {
 protected:
  // The folder name carries the process id, so two runs at once do not share a scheduler.
  static inline fs::path ordner;
  static inline fs::path skript = fs::path(QUOVANA_QUELLE) / "scripts" / "cups-test.sh";

  static void SetUpTestSuite() {
    qt_anwendung();
    ordner = fs::temp_directory_path() / ("quovana-cups-" + std::to_string(::getpid()));
    // The script's output goes to standard error, keeping it apart from the test results on
    // standard output.
    std::string befehl = skript.string() + " start " + ordner.string() + " >&2";
    ASSERT_EQ(std::system(befehl.c_str()), 0) << "Der Druckdienst ließ sich nicht starten";
    std::string server = (ordner / "cups.sock").string();
    ::setenv("CUPS_SERVER", server.c_str(), 1);
    cupsSetServer(server.c_str());
  }
  static void TearDownTestSuite() {
    std::string befehl = skript.string() + " stop " + ordner.string();
    // The stop result is not checked; a failure here only leaves the scheduler running.
    std::system(befehl.c_str());
  }

  // The captured jobs, oldest first, once `anzahl` of them have arrived (or what there is
  // after a long wait for a slow scheduler).
  std::vector<fs::path> auftraege(size_t anzahl) {
    std::vector<fs::path> dateien;
    // 600 tries at 100 ms each wait at most about 60 seconds.
    for (int versuch = 0; versuch < 600; ++versuch) {
      dateien.clear();
      for (const auto& e : fs::directory_iterator(ordner / "auftraege"))
        if (e.path().extension() == ".job") dateien.push_back(e.path());
      // The wait ends once there are anzahl files beyond the bisher already handed out.
      if (dateien.size() >= anzahl + bisher) break;
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    // Sorted by file name to give the oldest-first order the callers index by.
    std::sort(dateien.begin(), dateien.end());
    // Skips the files seen before. min guards against fewer files than last time. Example: with
    // bisher 2 and 4 files present, the last two are returned and bisher becomes 4.
    std::vector<fs::path> neu(dateien.begin() + static_cast<long>(std::min(bisher, dateien.size())), dateien.end());
    bisher = dateien.size();
    return neu;
  }
  // Static and shared by every test of the suite, like the jobs folder it counts.
  static inline size_t bisher = 0;

  test::KassenUmgebung u;
  QtSystemDrucker system;
  test::FakeAnschluss port;
  // Declared after system and port, because BonDruck is built from references to both.
  BonDruck druck{u.kasse, port, system};
};

TEST_F(SystemDruckTest, DruckerListeUndStandard) {
  // The list must be exactly the two queues, with the default reported as current.
  EXPECT_EQ(system.drucker(), (std::vector<std::string>{"Quovana-Bon", "Quovana-Buero"}));
  EXPECT_EQ(system.aktueller(), "Quovana-Bon");
  EXPECT_TRUE(druck.drucker_waehlen("Quovana-Buero"));
  EXPECT_EQ(system.aktueller(), "Quovana-Buero");
  // Selection is case-sensitive: a wrong-case name fails and keeps the previous printer.
  EXPECT_FALSE(druck.drucker_waehlen("quovana-bon"));
  EXPECT_EQ(system.aktueller(), "Quovana-Buero");
}

TEST_F(SystemDruckTest, BonAlsSeiteDannSchnittAlsRohauftrag) {
  u.kasse.firma[0] = w1252("Bäckerei Korn");
  u.kasse.einst.drucker.abschneiden = true;
  u.kasse.druckbon = w1252("Bäckerei Korn\r\nBrot          3,20\r\nRückgeld      1,80");
  u.kasse.einst.drucker.modus = Druckermodus::system;
  test::fehler_zeigen(u.kasse, druck.bon_drucken(u.kasse.druckbon));
  EXPECT_TRUE(u.dialoge.gezeigt.empty()) << u.dialoge.letzte();
  // A receipt with cutting on makes two jobs: the page itself, then a raw job for the cut.
  auto neu = auftraege(2);
  ASSERT_EQ(neu.size(), 2u);
  EXPECT_NE(neu[0].filename().string().find("Quovana-Bon"), std::string::npos);
  // -layout keeps the page's line order, which the position comparisons below rely on.
  std::string text = ausfuehren("pdftotext -layout " + neu[0].string() + " - 2>&1");
  size_t a = text.find("Bäckerei Korn"), b = text.find("Brot"), c = text.find("Rückgeld");
  ASSERT_NE(a, std::string::npos) << text;
  ASSERT_NE(b, std::string::npos) << text;
  ASSERT_NE(c, std::string::npos) << text;
  EXPECT_LT(a, b);
  EXPECT_LT(b, c);
  EXPECT_NE(text.find("3,20"), std::string::npos);
  // The cut job is compared as raw bytes. The length 5 is needed because the sequence holds a NUL.
  EXPECT_EQ(*datei_lesen(neu[1]), std::string("\x1B\x69\x00\r\n", 5));
}

// The till prints through the program part it loads at the first print: the same printers, the
// same jobs. A part that is not there is named, and the job fails with that reason.
TEST_F(SystemDruckTest, DurchDenProgrammteilGeladen) {
  ::setenv("QUOVANA_PROGRAMMTEILE", QUOVANA_BUILDDIR, 1);
  // QUOVANA_PROGRAMMTEILE points at the build folder, where the program part is loaded from on
  // first use.
  auto geladen = systemdrucker_bei_bedarf();
  EXPECT_EQ(geladen->drucker(), (std::vector<std::string>{"Quovana-Bon", "Quovana-Buero"}));
  const Ergebnis<> r = geladen->roh_drucken("Teil");
  ASSERT_TRUE(r.ok()) << r.grund();
  auto neu = auftraege(1);
  ASSERT_EQ(neu.size(), 1u);
  EXPECT_EQ(*datei_lesen(neu[0]), "Teil");

  std::string fehler;
  // A missing library yields nullptr, and fehler names the part and the folder searched.
  EXPECT_EQ(programmteil("libquovana_gibtesnicht.so", "quovana_druckteil", druckteil_stand, fehler), nullptr);
  EXPECT_NE(fehler.find("Der Programmteil libquovana_gibtesnicht.so fehlt (gesucht in " QUOVANA_BUILDDIR),
            std::string::npos)
      << fehler;
}

TEST_F(SystemDruckTest, LadeUndFesterDrucker) {
  u.kasse.einst.drucker.lade = true;
  test::fehler_zeigen(u.kasse, druck.lade_normal());
  u.kasse.einst.drucker.fester_drucker = "Quovana-Buero";
  u.kasse.einst.drucker.modus = Druckermodus::fest;
  u.kasse.druckbon = "Beleg";
  test::fehler_zeigen(u.kasse, druck.bon_drucken("Beleg"));
  // The fixed printer is used only for this job; afterwards the default Quovana-Bon is current
  // again.
  EXPECT_EQ(system.aktueller(), "Quovana-Bon");  // switched back after the job
  auto neu = auftraege(2);
  ASSERT_EQ(neu.size(), 2u);
  // The drawer job goes raw to the current printer before the receipt job. Its 7 bytes include a
  // NUL, hence the explicit length.
  EXPECT_EQ(*datei_lesen(neu[0]), std::string("\x10\x14\x01\x00\x01\r\n", 7));
  EXPECT_NE(neu[0].filename().string().find("Quovana-Bon"), std::string::npos);
  EXPECT_NE(neu[1].filename().string().find("Quovana-Buero"), std::string::npos);
  EXPECT_NE(ausfuehren("pdftotext " + neu[1].string() + " -").find("Beleg"), std::string::npos);
}

TEST_F(SystemDruckTest, OhneDruckdienstMeldetDerDruckUndDieKasseLaeuftWeiter) {
  std::string gut = (ordner / "cups.sock").string();
  std::string weg = (ordner / "fehlt.sock").string();
  // Points the library and the environment at a socket that does not exist. Both are restored
  // before any ASSERT, because an early return would otherwise leave later tests without a
  // scheduler.
  cupsSetServer(weg.c_str());
  ::setenv("CUPS_SERVER", weg.c_str(), 1);
  EXPECT_TRUE(system.drucker().empty());
  EXPECT_FALSE(druck.drucker_waehlen("Quovana-Bon"));
  u.kasse.einst.drucker.lade = true;
  u.kasse.druckbon = "Beleg";
  u.kasse.einst.drucker.modus = Druckermodus::system;
  test::fehler_zeigen(u.kasse, druck.bon_drucken("Beleg"));
  test::fehler_zeigen(u.kasse, druck.lade_normal());
  cupsSetServer(gut.c_str());
  ::setenv("CUPS_SERVER", gut.c_str(), 1);
  // The receipt and the drawer each raise one critical dialog naming the printer, and the receipt
  // text is kept.
  ASSERT_EQ(u.dialoge.gezeigt.size(), 2u);
  for (const auto& m : u.dialoge.gezeigt) {
    EXPECT_EQ(m.symbol, Symbol::kritisch);
    EXPECT_NE(utf8(m.text).find("Drucker"), std::string::npos) << utf8(m.text);
  }
  EXPECT_EQ(u.kasse.druckbon, "Beleg");
}

TEST_F(SystemDruckTest, JournalTabelleAufA4) {
  std::vector<std::string> zeilen = {
      "Datum|Uhrzeit|Bon-Nr.|Umsatz 19%|Umsatz 7%|Umsatz0%|Bar-Bestand|Unbar-Best.|Vorgang| ? | ? ",
      "11-12-2024|10-15-30| 124|12,50|3,00|0,00|250,00|30,00|Umsatz ||",
      "11-12-2024|10-20-00| 125|0,00|0,00|0,00|250,00|30,00| 12.5 |Eine sehr lange Bezeichnung|Spalte11"};
  // An empty string means success, and a non-empty one is the reason for a failure.
  ASSERT_EQ(tabelle_drucken("Quovana-Buero", zeilen), "");
  auto neu = auftraege(1);
  ASSERT_EQ(neu.size(), 1u);
  EXPECT_NE(neu[0].filename().string().find("Quovana-Buero"), std::string::npos);
  std::string text = ausfuehren("pdftotext -layout " + neu[0].string() + " - 2>&1");
  for (const char* teil : {"Bon-Nr.", "Bar-Bestand", "Unbar-Best.", "Abbruch", "10-15-30", "250,00", "12,50"})
    EXPECT_NE(text.find(teil), std::string::npos) << teil << "\n" << text;
  EXPECT_EQ(text.find("Spalte11"), std::string::npos) << "the eleventh column never reaches paper";
  EXPECT_EQ(text.find("Bezeichnung"), std::string::npos) << "cut at its column's edge";
  EXPECT_LT(text.find("Bon-Nr."), text.find("10-15-30"));
  EXPECT_NE(tabelle_drucken("Gibt-es-nicht", zeilen), "");
}

TEST_F(SystemDruckTest, AbschlussberichtAufDemSystemdrucker) {
  u.kasse.einst.drucker.lade = true;
  const std::string bericht = w1252("TAGESABSCHLUSS\r\nKunden - Anzahl       :            3\r\nBarbestand: 124,70 EUR");
  test::fehler_zeigen(u.kasse, bericht_drucken_normal(u.kasse, druck, system, bericht));
  EXPECT_TRUE(u.dialoge.gezeigt.empty()) << u.dialoge.letzte();
  auto neu = auftraege(2);
  ASSERT_EQ(neu.size(), 2u);
  // The report print opens the drawer first, as a raw job, and then sends the report as a page.
  EXPECT_EQ(*datei_lesen(neu[0]), std::string("\x10\x14\x01\x00\x01\r\n", 7)) << "the drawer first";
  std::string text = ausfuehren("pdftotext -layout " + neu[1].string() + " - 2>&1");
  EXPECT_NE(text.find("TAGESABSCHLUSS"), std::string::npos) << text;
  EXPECT_NE(text.find("Barbestand: 124,70 EUR"), std::string::npos) << text;
}

TEST(Schriften, NurInstallierteSchriftenMitGenauDemNamen) {
  qt_anwendung();
  // Only installed fonts are found, and only by their exact, case-sensitive name; an empty name
  // finds nothing.
  EXPECT_TRUE(SystemFontExists("Liberation Mono"));
  EXPECT_FALSE(SystemFontExists("liberation mono"));
  EXPECT_FALSE(SystemFontExists("Monaco"));
  EXPECT_FALSE(SystemFontExists(""));
}

}  // namespace
}  // namespace quovana
