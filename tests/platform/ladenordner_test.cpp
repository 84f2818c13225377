/*
 * Tests the start path of the till, from the command line to the chosen shop folder. aufruf_lesen
 * turns the arguments into an Aufruf holding a kind, an optional folder and an error text.
 * aufruf_ausfuehren takes argc/argv and two streams and returns an exit code, or nullopt when the
 * program should go on starting. laden_ordner_waehlen picks the folder, laden_ordner_einrichten
 * creates or checks it and copies the shipped button.dll into it, and the fixture gives each test
 * its own temporary tree. The last test changes the working directory and XDG_DATA_HOME of the
 * whole process and puts both back at its end.
 */
#include "platform/ladenordner.h"

#include <gtest/gtest.h>

#include <sstream>

#include "base/dateien.h"
#include "platform/aufruf.h"
#include "support/fakes.h"

namespace quovana {
namespace {

namespace fs = std::filesystem;

// Each row gives the arguments without the program name. The rows show that window-system options
// such as -platform also swallow their value, that "--" makes the next argument a folder even when
// it starts with a dash, and that a help request wins over a folder given before it.
TEST(Aufruf, ArgumenteDerBefehlszeile) {
  struct Fall {
    std::vector<std::string> argumente;
    Aufruf::Art art;
    std::optional<std::string> ordner;
  };
  const Fall faelle[] = {
      {{}, Aufruf::Art::starten, std::nullopt},
      {{"/srv/laden"}, Aufruf::Art::starten, "/srv/laden"},
      {{"--version"}, Aufruf::Art::version, std::nullopt},
      {{"/srv/laden", "--help"}, Aufruf::Art::hilfe, std::nullopt},
      {{"-h"}, Aufruf::Art::hilfe, std::nullopt},
      // Options of the window system stay with it, and so do their values.
      {{"-platform", "offscreen", "laden"}, Aufruf::Art::starten, "laden"},
      {{"--platform", "xcb", "-reverse"}, Aufruf::Art::starten, std::nullopt},
      {{"-qmljsdebugger=port:1", "-nograb", "laden"}, Aufruf::Art::starten, "laden"},
      {{"--", "--version"}, Aufruf::Art::starten, "--version"},
      {{"--", "-laden"}, Aufruf::Art::starten, "-laden"},
      // Anything else is refused rather than taken for an option of the window system.
      {{"--foo"}, Aufruf::Art::falsch, std::nullopt},
      {{"-x", "laden"}, Aufruf::Art::falsch, std::nullopt},
      {{"laden", "-platform"}, Aufruf::Art::falsch, std::nullopt},
      {{"a", "b"}, Aufruf::Art::falsch, std::nullopt},
      {{""}, Aufruf::Art::falsch, std::nullopt},
  };
  for (const Fall& f : faelle) {
    // Printing the arguments makes a failing row show which case it was.
    SCOPED_TRACE(::testing::PrintToString(f.argumente));
    Aufruf a = aufruf_lesen(f.argumente);
    EXPECT_EQ(a.art, f.art);
    EXPECT_EQ(a.ordner, f.ordner);
    // Every refused call must carry a reason, and no accepted call may carry one.
    EXPECT_EQ(a.fehler.empty(), f.art != Aufruf::Art::falsch);
  }
}

// aus and fehler are reused across calls, so their text builds up. Only the first check compares
// the whole text; the later ones search for a part.
TEST(Aufruf, VersionUndHilfeOhneBildschirm) {
  std::ostringstream aus, fehler;
  const char* version[] = {"quovana", "--version"};
  EXPECT_EQ(aufruf_ausfuehren(2, version, aus, fehler), 0);
  EXPECT_EQ(aus.str(), "Quovana V. 25.1\n");
  const char* hilfe[] = {"quovana", "--help"};
  EXPECT_EQ(aufruf_ausfuehren(2, hilfe, aus, fehler), 0);
  EXPECT_NE(aus.str().find("Aufruf: quovana [LADENORDNER]"), std::string::npos);
  const char* zwei[] = {"quovana", "a", "b"};
  EXPECT_EQ(aufruf_ausfuehren(3, zwei, aus, fehler), 2);
  EXPECT_NE(fehler.str().find("Nur ein Ladenordner"), std::string::npos);
  const char* unbekannt[] = {"quovana", "--foo"};
  EXPECT_EQ(aufruf_ausfuehren(2, unbekannt, aus, fehler), 2);
  // The message for an unknown option must be followed directly by the usage text.
  EXPECT_NE(fehler.str().find("quovana: Unbekannte Option: --foo\nAufruf:"), std::string::npos) << fehler.str();
}

// The three strings stand for environment values. Null and "" count as unset. After "--",
// "-platform" is a folder name, so it does not name a window system. An empty result means no
// message is needed.
TEST(Aufruf, OhneBildschirmEineDeutscheMeldung) {
  struct Fall {
    std::vector<std::string> argumente;
    const char *display, *wayland, *plattform;
    bool fehlt;
  };
  const Fall faelle[] = {
      {{}, nullptr, nullptr, nullptr, true},
      {{}, "", "", "", true},
      {{"--", "-platform"}, nullptr, nullptr, nullptr, true},
      {{}, ":0", nullptr, nullptr, false},
      {{}, nullptr, "wayland-0", nullptr, false},
      {{}, nullptr, nullptr, "vnc", false},
      {{"-platform", "offscreen"}, nullptr, nullptr, nullptr, false},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(::testing::PrintToString(f.argumente));
    const std::string text = anzeige_fehlt(f.argumente, f.display, f.wayland, f.plattform);
    EXPECT_EQ(!text.empty(), f.fehlt);
    if (f.fehlt) {
      EXPECT_NE(text.find("DISPLAY ist nicht gesetzt"), std::string::npos) << text;
      EXPECT_NE(text.find("./scripts/run.sh"), std::string::npos) << text;
      EXPECT_NE(text.find("QT_QPA_PLATFORM=vnc"), std::string::npos) << text;
    }
  }
  // The unreachable display is named in parentheses inside the message.
  EXPECT_NE(anzeige_nicht_erreichbar(":7").find("(DISPLAY=:7)"), std::string::npos);
}

// An absolute first argument gets "quovana" appended. A null, empty or relative one falls back to
// home/.local/share/quovana. Without a usable home the result is an empty path.
TEST(Ladenordner, BenutzerordnerNachXdg) {
  EXPECT_EQ(benutzer_ladenordner("/daten", "/home/kasse"), fs::path("/daten/quovana"));
  EXPECT_EQ(benutzer_ladenordner(nullptr, "/home/kasse"), fs::path("/home/kasse/.local/share/quovana"));
  EXPECT_EQ(benutzer_ladenordner("", "/home/kasse"), fs::path("/home/kasse/.local/share/quovana"));
  EXPECT_EQ(benutzer_ladenordner("relativ", "/home/kasse"), fs::path("/home/kasse/.local/share/quovana"));
  EXPECT_EQ(benutzer_ladenordner(nullptr, nullptr), fs::path());
  EXPECT_EQ(benutzer_ladenordner(nullptr, ""), fs::path());
}

// Fresh temporary tree per test: aktuell stands for the working folder, benutzer for the per-user
// shop, and presse for the shipped file under share.
struct LadenordnerTest : ::testing::Test {
  test::TempOrdner tmp;
  fs::path aktuell = tmp.pfad / "hier";
  fs::path benutzer = tmp.pfad / "home" / ".local" / "share" / "quovana";
  fs::path presse = tmp.pfad / "share" / "button.dll";
  void SetUp() override {
    fs::create_directories(aktuell / "daten");
    fs::create_directories(presse.parent_path());
    // If the shipped file cannot be written, the tests that copy it would be meaningless, so SetUp
    // stops here.
    ASSERT_TRUE(datei_schreiben(presse, "Pressetitel"));
  }
};

// Precedence is a folder argument first, then the current folder if it holds daten/Quovana.dat,
// then the user folder.
TEST_F(LadenordnerTest, ArgumentVorAktuellemOrdnerVorBenutzerordner) {
  // Without daten/Quovana.dat the current folder is no shop, even with a daten folder.
  LadenWahl w = laden_ordner_waehlen(std::nullopt, aktuell, benutzer);
  EXPECT_EQ(w.ordner, benutzer);
  EXPECT_EQ(w.herkunft, LadenHerkunft::benutzerdaten);

  ASSERT_TRUE(datei_schreiben(aktuell / "daten" / "Quovana.dat", "Ware 19%\r\n"));
  w = laden_ordner_waehlen(std::nullopt, aktuell, benutzer);
  EXPECT_EQ(w.ordner, aktuell);
  EXPECT_EQ(w.herkunft, LadenHerkunft::aktueller_ordner);

  // A relative argument is resolved against the current folder and normalised: hier/../laden
  // becomes tmp/laden.
  w = laden_ordner_waehlen(fs::path("../laden"), aktuell, benutzer);
  EXPECT_EQ(w.ordner, tmp.pfad / "laden");
  EXPECT_EQ(w.herkunft, LadenHerkunft::argument);
  w = laden_ordner_waehlen(fs::path("/srv/laden"), aktuell, benutzer);
  EXPECT_EQ(w.ordner, fs::path("/srv/laden"));
}

// An empty return means success. The user folder is created and gets a copy of the shipped file.
TEST_F(LadenordnerTest, BenutzerordnerEinmalAngelegtMitPressetiteln) {
  const LadenWahl w{benutzer, LadenHerkunft::benutzerdaten};
  EXPECT_EQ(laden_ordner_einrichten(w, presse), "");
  EXPECT_EQ(test::lies(benutzer / "button.dll"), "Pressetitel");
  EXPECT_EQ(fs::directory_iterator(benutzer)->path().filename(), "button.dll");  // nothing else

  // The next start finds the shop as it was left: nothing is copied over it again.
  ASSERT_TRUE(datei_schreiben(benutzer / "button.dll", "eigene Titel"));
  fs::create_directories(benutzer / "daten");
  ASSERT_TRUE(datei_schreiben(benutzer / "daten" / "abschluss", "1250\r\n"));
  ASSERT_TRUE(datei_schreiben(presse, "neue Titel"));
  // A second run over an existing folder must not overwrite the changed button.dll or the data the
  // shop has written since.
  EXPECT_EQ(laden_ordner_einrichten(w, presse), "");
  EXPECT_EQ(test::lies(benutzer / "button.dll"), "eigene Titel");
  EXPECT_EQ(test::lies(benutzer / "daten" / "abschluss"), "1250\r\n");

  // Without a shipped directory the folder is still made; the start checks decide the rest.
  const LadenWahl leer{tmp.pfad / "leer", LadenHerkunft::benutzerdaten};
  // An empty shipped path only skips the copy; the folder is still created.
  EXPECT_EQ(laden_ordner_einrichten(leer, {}), "");
  EXPECT_TRUE(fs::is_directory(leer.ordner));
  EXPECT_FALSE(fs::exists(leer.ordner / "button.dll"));
}

// A folder named on the command line is never created, only reported, so a typo does not produce
// an empty shop.
TEST_F(LadenordnerTest, GenannterOrdnerMussDaSein) {
  const LadenWahl fehlt{tmp.pfad / "tippfehler", LadenHerkunft::argument};
  EXPECT_EQ(laden_ordner_einrichten(fehlt, presse), "Der Ladenordner " + fehlt.ordner.string() + " existiert nicht.");
  EXPECT_FALSE(fs::exists(fehlt.ordner));

  const LadenWahl da{aktuell, LadenHerkunft::argument};
  EXPECT_EQ(laden_ordner_einrichten(da, presse), "");
  EXPECT_EQ(test::lies(aktuell / "button.dll"), "Pressetitel");

  // An empty user folder, as benutzer_ladenordner gives without a home, yields a message that
  // points to passing a folder.
  const LadenWahl niemand{fs::path(), LadenHerkunft::benutzerdaten};
  EXPECT_NE(laden_ordner_einrichten(niemand, presse).find("quovana ORDNER"), std::string::npos);
}

// Two places are tested: share/quovana under the install prefix, found from bin/quovana, and the
// program's own folder. If neither has the file, the result is an empty path.
TEST_F(LadenordnerTest, MitgeliefertePressedateiNebenDemProgramm) {
  // Installed: <prefix>/bin/quovana and <prefix>/share/quovana/button.dll.
  fs::path prefix = tmp.pfad / "usr";
  fs::create_directories(prefix / "share" / "quovana");
  fs::create_directories(tmp.pfad / "build");
  ASSERT_TRUE(datei_schreiben(prefix / "share" / "quovana" / "button.dll", "x"));
  EXPECT_EQ(mitgelieferte_pressedatei(prefix / "bin" / "quovana"), prefix / "share" / "quovana" / "button.dll");
  // The build folder: beside the program.
  ASSERT_TRUE(datei_schreiben(tmp.pfad / "build" / "button.dll", "x"));
  EXPECT_EQ(mitgelieferte_pressedatei(tmp.pfad / "build" / "quovana"), tmp.pfad / "build" / "button.dll");
  EXPECT_EQ(mitgelieferte_pressedatei(tmp.pfad / "nirgends" / "quovana"), fs::path());
}

// The whole start rule with the real environment and working directory of this process.
TEST_F(LadenordnerTest, StartWechseltInDenLadenordner) {
  // Save the working directory and XDG_DATA_HOME so they can be put back at the end.
  const fs::path vorher = fs::current_path();
  const char* xdg = std::getenv("XDG_DATA_HOME");
  const std::string xdg_alt = xdg ? xdg : "";
  ::setenv("XDG_DATA_HOME", (tmp.pfad / "xdg").c_str(), 1);
  fs::current_path(aktuell);
  std::ostringstream aus, fehler;
  const char* ohne[] = {"quovana"};
  // Without Quovana.dat in aktuell, the start picks the XDG folder, creates it and changes into
  // it. nullopt means the start goes on.
  EXPECT_EQ(aufruf_ausfuehren(1, ohne, aus, fehler), std::nullopt);
  EXPECT_EQ(fs::current_path(), tmp.pfad / "xdg" / "quovana");

  const std::string ziel = aktuell.string();
  const char* mit[] = {"quovana", ziel.c_str()};
  EXPECT_EQ(aufruf_ausfuehren(2, mit, aus, fehler), std::nullopt);
  EXPECT_EQ(fs::current_path(), aktuell);

  const char* fehlt[] = {"quovana", "fehlt"};
  // "fehlt" is resolved against aktuell, where it does not exist. The exit code is 1 and the
  // working directory is left unchanged.
  EXPECT_EQ(aufruf_ausfuehren(2, fehlt, aus, fehler), 1);
  EXPECT_NE(fehler.str().find("existiert nicht"), std::string::npos);
  EXPECT_EQ(fs::current_path(), aktuell);

  // The expectations above do not abort the test, so this restore also runs after a failed check.
  fs::current_path(vorher);
  if (xdg)
    ::setenv("XDG_DATA_HOME", xdg_alt.c_str(), 1);
  else
    ::unsetenv("XDG_DATA_HOME");
}

}  // namespace
}  // namespace quovana
