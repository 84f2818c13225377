#include "platform/startpruefung.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>

#include "base/zahltext.h"
#include "platform/gebietsschema.h"
#include "support/fakes.h"

namespace quovana {
namespace {

namespace fs = std::filesystem;

// A till started in its own process that holds the folder until it is killed.
pid_t laufende_kasse(const fs::path& ordner) {
  int rohr[2];
  if (::pipe(rohr) != 0) return -1;
  pid_t kind = ::fork();
  if (kind == 0) {
    ::close(rohr[0]);
    Einzelstart start(ordner);
    char z = start.erhalten() ? '1' : '0';
    if (::write(rohr[1], &z, 1) != 1) ::_exit(2);
    for (;;) ::pause();
  }
  ::close(rohr[1]);
  char z = 0;
  ssize_t n = ::read(rohr[0], &z, 1);
  ::close(rohr[0]);
  return n == 1 && z == '1' ? kind : -1;
}

TEST(Einzelstart, ZweiterStartWirdAbgewiesenBisDerErsteGetoetetIst) {
  test::TempOrdner ordner;
  pid_t erste = laufende_kasse(ordner.pfad);
  ASSERT_GT(erste, 0);
  {
    Einzelstart zweite(ordner.pfad);
    EXPECT_FALSE(zweite.erhalten());
    test::FakeDialoge d;
    EXPECT_FALSE(einzelstart_pruefen(zweite, d));
    ASSERT_EQ(d.gezeigt.size(), 1u);
    EXPECT_EQ(utf8(d.gezeigt[0].text), "Quovana läuft bereits ! Zweiter Start wird abgebrochen !!");
    EXPECT_EQ(d.gezeigt[0].titel, "");
  }
  // The refused start left the first one's lock in place.
  EXPECT_EQ(::kill(erste, 0), 0);
  EXPECT_TRUE(fs::exists(ordner.pfad / sperrdatei_name));

  ::kill(erste, SIGKILL);
  ::waitpid(erste, nullptr, 0);
  // The killed till left its lock file behind; the next start takes it over at once.
  EXPECT_TRUE(fs::exists(ordner.pfad / sperrdatei_name));
  Einzelstart dritte(ordner.pfad);
  EXPECT_TRUE(dritte.erhalten());
  test::FakeDialoge d;
  EXPECT_TRUE(einzelstart_pruefen(dritte, d));
  EXPECT_TRUE(d.gezeigt.empty());
  // While it runs, the folder is its own.
  EXPECT_FALSE(Einzelstart(ordner.pfad).erhalten());
}

TEST(Einzelstart, NachOrdentlichemEndeFrei) {
  test::TempOrdner ordner;
  {
    Einzelstart a(ordner.pfad);
    ASSERT_TRUE(a.erhalten());
  }
  Einzelstart b(ordner.pfad);
  EXPECT_TRUE(b.erhalten());
}

// A lock file whose holder is gone is taken over whatever it holds: empty (a kill during its
// write, a power cut), the lines of an older lock, or any other bytes.
TEST(Einzelstart, VerwaisteSperrdateiWirdUebernommenWasImmerSieEnthaelt) {
  for (const std::string& inhalt : {std::string(), std::string("12345\nquovana\nladen\n"), std::string("\0\xff", 2)}) {
    test::TempOrdner ordner;
    std::ofstream(ordner.pfad / sperrdatei_name, std::ios::binary) << inhalt;
    Einzelstart start(ordner.pfad);
    EXPECT_TRUE(start.erhalten()) << inhalt.size();
    test::FakeDialoge d;
    EXPECT_TRUE(einzelstart_pruefen(start, d));
    EXPECT_TRUE(d.gezeigt.empty());
    EXPECT_FALSE(Einzelstart(ordner.pfad).erhalten());
  }
}

// Anything but a regular file is reported in German and never opened for reading: a pipe
// would block the start, a link to /dev/zero would be read for ever.
TEST(Einzelstart, KeineGewoehnlicheDateiWirdGemeldet) {
  using Anlegen = void (*)(const fs::path&);
  for (Anlegen anlegen : {+[](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); },
                          +[](const fs::path& p) { fs::create_symlink("/dev/zero", p); },
                          +[](const fs::path& p) { fs::create_directory(p); },
                          +[](const fs::path& p) {
                            std::ofstream(p.string() + ".echt") << "";
                            fs::create_symlink(p.string() + ".echt", p);
                          }}) {
    test::TempOrdner ordner;
    anlegen(ordner.pfad / sperrdatei_name);
    Einzelstart start(ordner.pfad);
    EXPECT_FALSE(start.erhalten());
    test::FakeDialoge d;
    EXPECT_FALSE(einzelstart_pruefen(start, d));
    ASSERT_EQ(d.gezeigt.size(), 1u);
    EXPECT_EQ(utf8(d.gezeigt[0].titel), "Sperrdatei");
    EXPECT_NE(d.letzte().find("ist keine gewöhnliche Datei"), std::string::npos) << d.letzte();
    EXPECT_EQ(d.letzte().find("läuft bereits"), std::string::npos);
  }
}

// As an ordinary user (nobody) in a child process: whether the lock was had, and the reason.
std::string sperre_als_gast(const fs::path& ordner) {
  int rohr[2];
  if (::pipe(rohr) != 0) return "?";
  pid_t kind = ::fork();
  if (kind == 0) {
    ::close(rohr[0]);
    if (::setgid(65534) != 0 || ::setuid(65534) != 0) ::_exit(3);
    Einzelstart start(ordner);
    std::string s = (start.erhalten() ? "1" : "0") + utf8(start.grund());
    if (::write(rohr[1], s.data(), s.size()) != static_cast<ssize_t>(s.size())) ::_exit(2);
    ::_exit(0);
  }
  ::close(rohr[1]);
  std::string s;
  char b[512];
  ssize_t n;
  while ((n = ::read(rohr[0], b, sizeof b)) > 0) s.append(b, static_cast<size_t>(n));
  ::close(rohr[0]);
  int status = 0;
  ::waitpid(kind, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? s : "?";
}

TEST(Einzelstart, NurLesbarerOrdner) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root to act as another user";
  test::TempOrdner ordner;
  ::chmod(ordner.pfad.c_str(), 0755);
  // No lock file and none can be made: the reason, not "läuft bereits".
  std::string antwort = sperre_als_gast(ordner.pfad);
  EXPECT_EQ(antwort.substr(0, 1), "0");
  EXPECT_NE(antwort.find("kann nicht angelegt oder geöffnet werden: keine Berechtigung"), std::string::npos) << antwort;
  // A lock file this user may only read still locks.
  std::ofstream(ordner.pfad / sperrdatei_name) << "";
  ::chmod((ordner.pfad / sperrdatei_name).c_str(), 0644);
  EXPECT_EQ(sperre_als_gast(ordner.pfad), "1");
}

// Runs the write check as an ordinary user (nobody) in a child process and reports the path
// it names, or "" when everything may be written.
std::string pruefen_als_gast(const fs::path& ordner) {
  int rohr[2];
  if (::pipe(rohr) != 0) return "?";
  pid_t kind = ::fork();
  if (kind == 0) {
    ::close(rohr[0]);
    if (::setgid(65534) != 0 || ::setuid(65534) != 0) ::_exit(3);
    auto p = nicht_beschreibbar(ordner);
    std::string s = p ? p->string() : "";
    if (::write(rohr[1], s.data(), s.size()) != static_cast<ssize_t>(s.size())) ::_exit(2);
    ::_exit(0);
  }
  ::close(rohr[1]);
  std::string s;
  char b[512];
  ssize_t n;
  while ((n = ::read(rohr[0], b, sizeof b)) > 0) s.append(b, static_cast<size_t>(n));
  ::close(rohr[0]);
  int status = 0;
  ::waitpid(kind, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? s : "?";
}

TEST(Schreibrechte, NenntDenOrdnerDenDerBenutzerNichtBeschreibenDarf) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root to act as another user";
  test::TempOrdner ordner;
  fs::create_directories(ordner.pfad / "daten");
  std::ofstream(ordner.pfad / "daten" / "abschluss") << "0\r\n";
  // Owned by root and closed to others: the program folder itself is named first.
  ::chmod(ordner.pfad.c_str(), 0755);
  EXPECT_EQ(pruefen_als_gast(ordner.pfad), ordner.pfad.string());
  // Folder open to everybody, but a data file is not.
  ::chmod(ordner.pfad.c_str(), 0777);
  ::chmod((ordner.pfad / "daten").c_str(), 0777);
  ::chmod((ordner.pfad / "daten" / "abschluss").c_str(), 0644);
  EXPECT_EQ(pruefen_als_gast(ordner.pfad), (ordner.pfad / "daten" / "abschluss").string());
  ::chmod((ordner.pfad / "daten" / "abschluss").c_str(), 0666);
  EXPECT_EQ(pruefen_als_gast(ordner.pfad), "");
}

TEST(Schreibrechte, WarnungNurOhneAdminTxtUndNurWennEtwasGesperrtIst) {
  test::TempOrdner ordner;
  test::FakeDialoge d;
  // A writable folder gives no warning.
  EXPECT_FALSE(schreibrechte_pruefen(ordner.pfad, d));
  EXPECT_TRUE(d.gezeigt.empty());
  // A folder that does not exist cannot be written: the warning names it.
  fs::path fehlt = ordner.pfad / "gibt-es-nicht";
  EXPECT_TRUE(schreibrechte_pruefen(fehlt, d));
  ASSERT_EQ(d.gezeigt.size(), 1u);
  EXPECT_EQ(d.gezeigt[0].titel, "Kein Schreibrechte");
  EXPECT_EQ(d.gezeigt[0].symbol, Symbol::kritisch);
  EXPECT_NE(d.letzte().find(fehlt.string()), std::string::npos) << d.letzte();
  EXPECT_EQ(d.letzte().find("Windows"), std::string::npos);
  // admin.txt in the folder switches the warning off.
  fs::create_directories(fehlt);
  std::ofstream(fehlt / "admin.txt") << "";
  ::chmod(fehlt.c_str(), 0555);
  EXPECT_FALSE(schreibrechte_pruefen(fehlt, d));
  EXPECT_EQ(d.gezeigt.size(), 1u);
  ::chmod(fehlt.c_str(), 0755);
}

TEST(Aufloesung, FrageNurUnter1024Mal768UndNeinBeendet) {
  struct Fall {
    int b, h;
    bool gefragt;
  };
  for (Fall f : {Fall{1024, 768, false}, Fall{1280, 1024, false}, Fall{800, 600, true}, Fall{1024, 600, true},
                 Fall{1023, 768, true}}) {
    test::FakeDialoge d;
    EXPECT_TRUE(aufloesung_pruefen(f.b, f.h, d)) << f.b << "x" << f.h;
    EXPECT_EQ(d.gezeigt.size(), f.gefragt ? 1u : 0u) << f.b << "x" << f.h;
  }
  test::FakeDialoge d;
  d.antworten = {false};
  EXPECT_FALSE(aufloesung_pruefen(1024, 600, d));
  ASSERT_EQ(d.gezeigt.size(), 1u);
  EXPECT_TRUE(d.gezeigt[0].frage);
  EXPECT_EQ(utf8(d.gezeigt[0].titel), "Auflösung sehr klein");
  const std::string t = d.letzte();
  EXPECT_EQ(
      t.rfind("ACHTUNG!\r\nDiese Anwendung erfordert eine Bildschirmauflösung von mind. 1024 x 768 Pixel!\r\n", 0), 0u);
  EXPECT_NE(t.find("anyway?\r\n\r\nMöchten Sie das Programm trotzdem starten ?\r\nDo you want to start the program "
                   "anyway ?"),
            std::string::npos);
}

TEST(Pressedatei, OhneButtonDllEndetDieKasseNurInDeutschland) {
  test::TempOrdner ordner;
  test::FakeDialoge d;
  EXPECT_TRUE(pressedatei_pruefen(w1252("Österreich"), ordner.pfad, d));
  EXPECT_TRUE(pressedatei_pruefen("Schweiz", ordner.pfad, d));
  EXPECT_TRUE(d.gezeigt.empty());
  EXPECT_FALSE(pressedatei_pruefen("Deutschland", ordner.pfad, d));
  ASSERT_EQ(d.gezeigt.size(), 1u);
  EXPECT_EQ(d.letzte(), "Die Datei -Button.dll- wurde nicht gefunden. Das Programm wird beendet");
  EXPECT_EQ(d.gezeigt[0].titel, "Datei fehlt !");
  EXPECT_EQ(d.gezeigt[0].symbol, Symbol::kritisch);
  std::ofstream(ordner.pfad / "button.dll") << "x";
  EXPECT_TRUE(pressedatei_pruefen("Deutschland", ordner.pfad, d));
  EXPECT_EQ(d.gezeigt.size(), 1u);
}

struct LandFall {
  const char* locale;
  const char* land;  // UTF-8
  const char* waehrung;
  const char* dez;
  const char* saetze;
};

class LandAusLocale : public ::testing::TestWithParam<LandFall> {
 protected:
  void TearDown() override { ::setenv("LC_ALL", "C.UTF-8", 1); }
};

TEST_P(LandAusLocale, LandWaehrungUndSaetzeAusDerLocale) {
  const LandFall& f = GetParam();
  ::setenv("LC_ALL", f.locale, 1);
  ProzessGebietsschema ort;
  quovana::Startwerte w = startwerte_lesen(ort);
  EXPECT_EQ(utf8(w.landname), f.land);
  EXPECT_EQ(w.waehrung, f.waehrung);
  EXPECT_EQ(w.dezimal, f.dez);
  EXPECT_EQ(mwst_saetze_text(w), f.saetze);
}

INSTANTIATE_TEST_SUITE_P(Laender, LandAusLocale,
                         ::testing::Values(LandFall{"de_DE.UTF-8", "Deutschland", "EUR", ",", " 19 /  7 / 0"},
                                           LandFall{"de_AT.UTF-8", "Österreich", "EUR", ",", " 20 /  10 / 0"},
                                           LandFall{"de_CH.UTF-8", "Schweiz", "CHF", ".", " 8.1 /  2.6 / 0"},
                                           LandFall{"fr_FR.UTF-8", "Frankreich", "EUR", ",", " 20 /  5.5 / 0"},
                                           LandFall{"nl_BE.UTF-8", "Belgien", "EUR", ",", " 21 /  6 / 0"},
                                           LandFall{"en_US.UTF-8", "United States", "USD", ".", " 0 /  0 / 0"}));

}  // namespace
}  // namespace quovana
