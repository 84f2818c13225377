/*
 * Tests the --zentrale-bericht call. aufruf_lesen must accept exactly two dates in order, plus an
 * optional shop folder. aufruf_ausfuehren must stop with code 1 and a single error line when the
 * folder has no daten/zentrale.conf.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <sstream>

#include "platform/aufruf.h"

namespace quovana {
namespace {

// Both ISO and day.month.year dates are accepted. A start after the end, a missing date, a word
// instead of a date, or a misspelt option each gives falsch.
TEST(ZentraleAufruf, BerichtBrauchtZweiTageInDerRichtigenFolge) {
  struct Fall {
    std::vector<std::string> argumente;
    Aufruf::Art art;
    std::string ordner;
  };
  const Fall faelle[] = {
      {{"--zentrale-bericht", "2026-03-01", "31.03.2026"}, Aufruf::Art::zentrale_bericht, ""},
      {{"--zentrale-bericht", "2026-03-01", "2026-03-01", "/srv/laden"}, Aufruf::Art::zentrale_bericht, "/srv/laden"},
      {{"--zentrale-bericht", "2026-03-01"}, Aufruf::Art::falsch, ""},
      {{"--zentrale-bericht", "2026-03-02", "2026-03-01"}, Aufruf::Art::falsch, ""},
      {{"--zentrale-bericht", "März", "2026-03-01"}, Aufruf::Art::falsch, ""},
      {{"--zentrale", "2026-03-01", "2026-03-01"}, Aufruf::Art::falsch, ""},
  };
  for (const Fall& f : faelle) {
    // The last argument names the row in a failure.
    SCOPED_TRACE(f.argumente[f.argumente.size() - 1]);
    const Aufruf a = aufruf_lesen(f.argumente);
    EXPECT_EQ(a.art, f.art) << a.fehler;
    EXPECT_EQ(a.ordner.value_or(""), f.ordner);
    if (f.art == Aufruf::Art::zentrale_bericht) {
      // von and bis keep the text as typed; "31.03.2026" is not rewritten.
      EXPECT_EQ(a.von, f.argumente[1]);
      EXPECT_EQ(a.bis, f.argumente[2]);
    }
  }
}

TEST(ZentraleAufruf, OhneKonfigurationKeinBericht) {
  const auto alt = std::filesystem::current_path();
  char muster[] = "/tmp/quovana_aufruf_XXXXXX";
  const std::filesystem::path laden = ::mkdtemp(muster);
  std::filesystem::create_directories(laden / "daten");
  const char* argv[] = {"quovana", "--zentrale-bericht", "2026-03-01", "2026-03-31", laden.c_str()};
  std::ostringstream aus, fehler;
  EXPECT_EQ(aufruf_ausfuehren(5, argv, aus, fehler), 1);
  EXPECT_EQ(fehler.str(), "quovana: Keine Zentrale eingerichtet: daten/zentrale.conf fehlt.\n");
  // The working directory is put back before the temporary shop folder is deleted.
  std::filesystem::current_path(alt);
  std::filesystem::remove_all(laden);
}

}  // namespace
}  // namespace quovana
