/*
 * Tests the owner PIN: setting stores only an argon2id hash in daten/inhaber.pin, checking
 * compares against it, removing deletes the file, and repeated wrong tries lock checking for a
 * minute. The clock is passed in as a lambda returning jetzt, so tests move time by changing that
 * field.
 */
#include "settings/inhaber_pin.h"

#include <gtest/gtest.h>

#include "base/dateien.h"
#include "support/fakes.h"

namespace quovana {
namespace {

using namespace std::chrono_literals;
using P = InhaberPin::Pruefung;

struct InhaberPinTest : ::testing::Test {
  test::TempOrdner ordner;
  std::chrono::steady_clock::time_point jetzt{};
  InhaberPin pin{ordner.pfad, [this] { return jetzt; }};
  std::filesystem::path datei = ordner.pfad / "daten" / "inhaber.pin";
};

// Empty, too short, too long, non-digit and space-prefixed PINs are refused and leave the PIN
// unset.
TEST_F(InhaberPinTest, AusBisGesetztUndNurAlsHashGespeichert) {
  EXPECT_FALSE(pin.gesetzt());
  for (const char* falsch : {"", "123", "12a4", "1234567890123", " 1234"}) {
    EXPECT_FALSE(pin.setzen(falsch).ok()) << falsch;
    EXPECT_FALSE(pin.gesetzt()) << falsch;
  }
  ASSERT_TRUE(pin.setzen("4711").ok());
  EXPECT_TRUE(pin.gesetzt());
  const std::string inhalt = datei_lesen(datei).value_or("");
  // rfind at position 0 checks the prefix; the file ends in CRLF and never contains the PIN
  // itself.
  EXPECT_EQ(inhalt.rfind("$argon2id$", 0), 0u) << inhalt;
  EXPECT_EQ(inhalt.substr(inhalt.size() - 2), "\r\n");
  EXPECT_EQ(inhalt.find("4711"), std::string::npos);
  EXPECT_EQ(pin.pruefen("4711"), P::richtig);
  EXPECT_EQ(pin.pruefen("4712"), P::falsch);

  // A new PIN replaces the old; a fresh program reads the same file.
  ASSERT_TRUE(pin.setzen("000000").ok());
  // Built without a clock argument, a second object reads the same folder and sees only the newest
  // PIN.
  InhaberPin neu(ordner.pfad);
  EXPECT_EQ(neu.pruefen("4711"), P::falsch);
  EXPECT_EQ(neu.pruefen("000000"), P::richtig);

  ASSERT_TRUE(pin.entfernen().ok());
  EXPECT_FALSE(pin.gesetzt());
  EXPECT_FALSE(std::filesystem::exists(datei));
}

// Three wrong tries in a row lock checking for 60 seconds; sperre_sekunden rounds up, so 0.5 s
// left shows 1 and the lock ends at exactly 60 s.
TEST_F(InhaberPinTest, DreiFalscheSperrenEineMinute) {
  ASSERT_TRUE(pin.setzen("4711").ok());
  // A right PIN in between starts the count again.
  EXPECT_EQ(pin.pruefen("1"), P::falsch);
  EXPECT_EQ(pin.pruefen("2"), P::falsch);
  EXPECT_EQ(pin.pruefen("4711"), P::richtig);
  EXPECT_EQ(pin.pruefen("1"), P::falsch);
  EXPECT_EQ(pin.pruefen("2"), P::falsch);
  EXPECT_EQ(pin.sperre_sekunden(), 0);
  EXPECT_EQ(pin.pruefen("3"), P::falsch);
  EXPECT_EQ(pin.sperre_sekunden(), 60);
  // While locked even the right PIN is not taken.
  EXPECT_EQ(pin.pruefen("4711"), P::gesperrt);
  jetzt += 59s + 500ms;
  EXPECT_EQ(pin.sperre_sekunden(), 1);
  EXPECT_EQ(pin.pruefen("4711"), P::gesperrt);
  jetzt += 500ms;
  EXPECT_EQ(pin.sperre_sekunden(), 0);
  EXPECT_EQ(pin.pruefen("4711"), P::richtig);
  // After a lock the count starts from nothing.
  EXPECT_EQ(pin.pruefen("1"), P::falsch);
  EXPECT_EQ(pin.sperre_sekunden(), 0);
}

// Any file present counts as set, but content that is not an argon2id hash, another Argon2 variant
// included, gives defekt instead of accepting a PIN.
TEST_F(InhaberPinTest, DateiOhneHashIstDefektNichtOffen) {
  std::filesystem::create_directories(datei.parent_path());
  for (const char* inhalt : {"4711\r\n", "", "$argon2i$v=19$m=4096,t=3,p=1$abc$def\r\n"}) {
    ASSERT_TRUE(datei_schreiben(datei, inhalt));
    EXPECT_TRUE(pin.gesetzt());
    EXPECT_EQ(pin.pruefen("4711"), P::defekt) << inhalt;
  }
}

}  // namespace
}  // namespace quovana
