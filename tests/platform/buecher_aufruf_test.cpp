/*
 * Tests the command-line mode of the books tool. aufruf_lesen turns arguments into an Aufruf with
 * a kind, an optional shop folder and a target. export_stammdaten takes the country, tax rates and
 * currency from the locale. aufruf_ausfuehren runs the check or the DSFinV-K export on a shop
 * folder filled by test::Ladentag, writes to the given output and error streams, and returns the
 * exit code. The cases cover well-formed and malformed arguments, a successful and a repeated
 * export, and a tampered receipt file.
 */
#include "platform/buecher_aufruf.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "base/dateien.h"
#include "support/fakes.h"
#include "support/ladentag.h"

namespace quovana {
namespace {

namespace fs = std::filesystem;

TEST(BuecherAufruf, ArgumenteDerBefehlszeile) {
  struct Fall {
    std::vector<std::string> argumente;
    Aufruf::Art art;
    std::optional<std::string> ordner;
    std::string ziel;
  };
  // The shop folder is an optional last argument. --dsfinvk needs a start date, an end date and a
  // target. A start after the end, or a date that does not exist (30 February), gives
  // Aufruf::Art::falsch.
  const Fall faelle[] = {
      {{"--pruefen"}, Aufruf::Art::pruefen, std::nullopt, ""},
      {{"--pruefen", "/srv/laden"}, Aufruf::Art::pruefen, "/srv/laden", ""},
      {{"--dsfinvk", "2026-01-01", "2026-12-31", "export"}, Aufruf::Art::dsfinvk, std::nullopt, "export"},
      {{"--dsfinvk", "2026-01-01", "2026-12-31", "export", "laden"}, Aufruf::Art::dsfinvk, "laden", "export"},
      {{"--dsfinvk", "2026-01-01", "2026-12-31"}, Aufruf::Art::falsch, std::nullopt, ""},
      {{"--dsfinvk", "2026-12-31", "2026-01-01", "export"}, Aufruf::Art::falsch, std::nullopt, ""},
      {{"--dsfinvk", "2026-02-30", "2026-03-01", "export"}, Aufruf::Art::falsch, std::nullopt, ""},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(::testing::PrintToString(f.argumente));
    const Aufruf a = aufruf_lesen(f.argumente);
    EXPECT_EQ(a.art, f.art);
    EXPECT_EQ(a.ordner, f.ordner);
    EXPECT_EQ(a.ziel, f.ziel);
  }
}

// The country, its rates and its currency come from the locale, as at the till's start.
TEST(BuecherAufruf, StammdatenNachDemGebietsschema) {
  test::TempOrdner laden;
  // LC_ALL is process-wide, so its old value is kept and restored right after the read; later
  // tests would otherwise run under de_AT.
  const char* vorher = std::getenv("LC_ALL");
  const std::string alt = vorher ? vorher : "";
  ::setenv("LC_ALL", "de_AT.UTF-8", 1);
  const Stammdaten s = export_stammdaten(laden.pfad);
  if (vorher)
    ::setenv("LC_ALL", alt.c_str(), 1);
  else
    ::unsetenv("LC_ALL");
  EXPECT_EQ(s.land, "AUT");
  // For the Austrian locale the normal rate is stored as 2000 and the reduced rate as 1000.
  EXPECT_EQ(s.satz_normal, 2000);
  EXPECT_EQ(s.satz_ermaessigt, 1000);
  EXPECT_EQ(s.waehrung, "EUR");
  EXPECT_EQ(s.version, "25.1");
}

// The exit codes and answers on the terminal, on a shop folder with a day of trade.
TEST(BuecherAufruf, PruefenUndExportAufDemTerminal) {
  test::TempOrdner laden, ziel;
  {
    // The day is written inside its own block, so the Ladentag object is destroyed before the
    // commands read the folder.
    test::Ladentag t(laden.pfad, "Kasse-7f3a");
    test::beispieltag(t, 11);
  }
  // Puts a program name first, as argv[0]. The pointers in argv stay valid because argumente lives
  // until the call returns. Each run gets fresh streams, and an empty result becomes -1.
  auto ausfuehren = [](std::vector<std::string> argumente, std::string& aus, std::string& fehler) {
    argumente.insert(argumente.begin(), "quovana");
    std::vector<const char*> argv;
    for (const auto& a : argumente) argv.push_back(a.c_str());
    std::ostringstream o, f;
    const auto ende = aufruf_ausfuehren(static_cast<int>(argv.size()), argv.data(), o, f);
    aus = o.str();
    fehler = f.str();
    return ende.value_or(-1);
  };
  std::string aus, fehler;
  EXPECT_EQ(ausfuehren({"--pruefen", laden.pfad.string()}, aus, fehler), 0);
  // rfind with position 0 only matches at the start, so this checks that the output begins with
  // the prefix.
  EXPECT_EQ(aus.rfind("in Ordnung: 8 Buchungen, Kette bis ", 0), 0u) << aus;

  const std::string x = (ziel.pfad / "export").string();
  EXPECT_EQ(ausfuehren({"--dsfinvk", "2026-12-01", "2026-12-31", x, laden.pfad.string()}, aus, fehler), 0) << fehler;
  EXPECT_EQ(aus, "Steuerexport geschrieben: 1 Tagesabschluss, 7 Bons, 11 Positionen in " + x +
                     ". Die Kasse arbeitet ohne TSE; der Export vermerkt das.\n");
  // The same target a second time fails with exit code 1, since the export refuses a folder that
  // is not empty.
  EXPECT_EQ(ausfuehren({"--dsfinvk", "2026-12-01", "2026-12-31", x, laden.pfad.string()}, aus, fehler), 1);
  EXPECT_NE(fehler.find("ist nicht leer"), std::string::npos);

  // Overwrites the receipt file with number 3. The check compares it with the booking log, which
  // expects 5, and reports file, line and both values.
  std::ofstream(laden.pfad / "bons" / "bon.txt", std::ios::trunc) << " 3 \r\n";
  EXPECT_EQ(ausfuehren({"--pruefen", laden.pfad.string()}, aus, fehler), 1);
  EXPECT_EQ(fehler, "bons/bon.txt, Zeile 1: die Bon-Nummer ist \"3\", nach dem Buchungsprotokoll 5.\n");
  EXPECT_EQ(ausfuehren({"--pruefen", (laden.pfad / "fehlt").string()}, aus, fehler), 1);
  EXPECT_EQ(fehler, "quovana: Den Ladenordner " + (laden.pfad / "fehlt").string() + " gibt es nicht.\n");
  // Nothing was created in the shop folder by the check and the export.
  EXPECT_FALSE(fs::exists(laden.pfad / "button.dll"));
}

}  // namespace
}  // namespace quovana
