/*
 * Tests the customer display output DisplayAusgabe against a fake port that records, for each
 * session, the port name and the bytes written, and the DisplayTakt timer pair that picks the idle
 * text. Each DisplayTest starts with the till on "Com1" and only "Com1" and "Com3" present on the
 * fake port. One display_ausgabe call writes two sessions: a short first part, then the two
 * 40-character rows. The tests check those bytes, the port used, and the dialog raised on failure.
 * DisplayTakt is driven by calling its timer methods directly and reading what lands in
 * u.display.texte.
 */
#include "output/kunden_display.h"

#include <gtest/gtest.h>

#include "support/fakes.h"
#include "support/geraete_fakes.h"

namespace quovana {
namespace {

struct DisplayTest : ::testing::Test {
  test::KassenUmgebung u;
  test::FakeAnschluss port;
  // Members are built in declaration order, so u and port already exist when display takes its
  // references to them.
  DisplayAusgabe display{u.kasse, port};
  void SetUp() override {
    u.kasse.com = "Com1";
    // "Com2" is left out on purpose, so that a till set to it fails to open, as
    // PortFehlerMeldetUndBrichtAb needs.
    port.vorhanden = {"Com1", "Com3"};
  }
};

TEST_F(DisplayTest, ProgrammEndeHinterDemDrucker) {
  test::fehler_zeigen(u.kasse, display.display_ausgabe("Programm-Ende"));
  ASSERT_EQ(port.sitzungen.size(), 2u);
  EXPECT_EQ(port.sitzungen[0].bytes, "\x1B\x3D\x02\r\n\x1B\x57\r\n");
  // One row is 40 characters: the 13 of "Programm-Ende" plus 27 spaces. The same row is sent
  // twice, once for each display line.
  std::string t = "Programm-Ende" + std::string(27, ' ');
  EXPECT_EQ(port.sitzungen[1].bytes,
            "\x1B\x3D\x02\r\n\x1B\x28\r\n\x1B\x13\r\n\x1B\x40\r\n" + t + "\r\n" + t + "\r\n\x0B\r\n");
  EXPECT_EQ(port.sitzungen[1].port, "Com1");
}

TEST_F(DisplayTest, OhnePortWederTextNochMeldung) {
  // Operating-system printing leaves "Windows" (or nothing) as the printer's port; with no own
  // display port there is no display to reach.
  for (const char* com : {"Windows", ""}) {
    // With either value, no session may be opened and no dialog may appear.
    u.kasse.com = com;
    port.vorhanden = {"Windows", ""};
    test::fehler_zeigen(u.kasse, display.display_ausgabe("Programm-Ende"));
    EXPECT_TRUE(port.sitzungen.empty()) << com;
    EXPECT_TRUE(u.dialoge.gezeigt.empty()) << com;
  }
}

TEST_F(DisplayTest, ZeichenDerBeidenZeilen) {
  struct Fall {
    std::string text, erwartet;
  } faelle[] = {
      {"", std::string(40, ' ')},
      {std::string(45, 'x'), std::string(40, 'x')},
      // "ü" only changes in the lower row; other umlauts never.
      {w1252("Müsli               Müsli ä"),
       w1252("Müsli               M") + "\x81" + w1252("sli ä") + std::string(13, ' ')},
  };
  // display_zeichen always yields 40 characters. An empty text becomes 40 spaces and 45 x become
  // 40. In the third case, "Müsli" plus 15 spaces fills 20 characters, so the second "Müsli ä"
  // starts the lower row. Only that row's ü becomes 0x81, and the 27 characters are padded with 13
  // spaces.
  for (const auto& f : faelle) EXPECT_EQ(display_zeichen(f.text), f.erwartet);
}

TEST_F(DisplayTest, BlinkzeichenStattInitialisierung) {
  test::fehler_zeigen(u.kasse, display.display_ausgabe("A\xFF"));
  // A text ending in byte 0xFF makes the second session carry the sequence found here and drop the
  // one checked absent on the next line.
  EXPECT_NE(port.sitzungen[1].bytes.find("\x1B\x13\r\n\x1F\x45\x05\r\n"), std::string::npos);
  EXPECT_EQ(port.sitzungen[1].bytes.find("\x1B\x40"), std::string::npos);
}

TEST_F(DisplayTest, EigenerPortOhneHeimbefehl) {
  auto& d = u.kasse.einst.drucker;
  d.display_eigener_port = true;
  d.display_port = 2;
  test::fehler_zeigen(u.kasse, display.display_ausgabe("A"));
  ASSERT_EQ(port.sitzungen.size(), 2u);
  EXPECT_EQ(port.sitzungen[0].port, "Com3");
  EXPECT_EQ(port.sitzungen[1].port, "Com3");
  // The last 42 bytes are the 40-character row ("A" plus 39 spaces) and its CRLF. So on its own
  // port the session ends with the row, with no trailing sequence after it.
  EXPECT_EQ(port.sitzungen[1].bytes.substr(port.sitzungen[1].bytes.size() - 42), "A" + std::string(39, ' ') + "\r\n");
  // Using the display's own port must not overwrite the till's printer port setting.
  EXPECT_EQ(u.kasse.com, "Com1");

  // The option without a chosen port uses the printer's port, with the home command.
  d.display_port = -1;
  test::fehler_zeigen(u.kasse, display.display_ausgabe("A"));
  // The second call adds sessions 2 and 3, and index 3 is its text session.
  EXPECT_EQ(port.sitzungen[3].port, "Com1");
  // Back on the printer's port, the session ends with the same trailing sequence as in
  // ProgrammEndeHinterDemDrucker.
  EXPECT_EQ(port.sitzungen[3].bytes.substr(port.sitzungen[3].bytes.size() - 3), "\x0B\r\n");
}

TEST_F(DisplayTest, PortFehlerMeldetUndBrichtAb) {
  const std::string text =
      "Ihre Druckereinstellungen sind nicht korrekt.Der angegebene Port kann nicht geöffnet "
      "werden.Beenden Sie sofort das Programm und löschen Sie die Datei Quovana.dat .!";
  u.kasse.com = "Com2";
  // "Com2" is not among the present ports, so the open fails: nothing is written and exactly one
  // dialog shows the message and title checked below.
  test::fehler_zeigen(u.kasse, display.display_ausgabe("A"));
  EXPECT_TRUE(port.sitzungen.empty());
  ASSERT_EQ(u.dialoge.gezeigt.size(), 1u);
  EXPECT_EQ(u.dialoge.letzte(), text);
  EXPECT_EQ(utf8(u.dialoge.gezeigt[0].titel), "Falsche Druckereinstellungen");
  EXPECT_EQ(u.kasse.com, "Com2");

  // A failing write in the first part skips the rest.
  u.kasse.com = "Com1";
  // Makes the first write fail. Only the first session is recorded, the second part is never
  // attempted, and a second dialog is shown.
  port.schreib_fehler = {1};
  test::fehler_zeigen(u.kasse, display.display_ausgabe("A"));
  EXPECT_EQ(port.sitzungen.size(), 1u);
  EXPECT_EQ(u.dialoge.gezeigt.size(), 2u);
}

TEST(DisplayTaktTest, VersionDannFirmaNurOhneOffenenBon) {
  test::KassenUmgebung u;
  // The callback answers "no receipt open" while the amount field text1[2] is empty. The timers
  // consult it before showing anything.
  DisplayTakt takt(u.kasse, [&u] { return u.kasse.text1[2].text.empty(); });
  u.kasse.firma[0] = "Laden am Markt";

  takt.einstellungen_gelesen();  // display off: the first timer stays off
  EXPECT_FALSE(takt.erster_an());
  u.kasse.einst.drucker.display = true;
  takt.einstellungen_gelesen();
  EXPECT_TRUE(takt.erster_an());

  u.kasse.text1[2].text = "3,50";  // a sale is open
  // With a sale open, the first timer's expiry shows nothing. It still switches itself off and
  // starts the second timer, which also stays silent.
  EXPECT_TRUE(takt.erster_abgelaufen());
  EXPECT_TRUE(u.display.texte.empty());
  EXPECT_FALSE(takt.erster_an());
  EXPECT_TRUE(takt.zweiter_an());
  EXPECT_TRUE(takt.zweiter_abgelaufen());
  EXPECT_TRUE(u.display.texte.empty());

  u.kasse.text1[2].text.clear();
  // Once the receipt is closed, the second timer shows the company name, padded to 40 characters:
  // 14 plus 26 spaces.
  EXPECT_TRUE(takt.zweiter_abgelaufen());
  ASSERT_EQ(u.display.texte.size(), 1u);
  EXPECT_EQ(u.display.texte[0], "Laden am Markt" + std::string(26, ' '));

  takt.einstellungen_gelesen();
  EXPECT_TRUE(takt.erster_abgelaufen());
  // After the settings are read again, the first timer shows two 20-character halves. These are
  // "Quovana" plus 13 spaces, and "Version 20.6.9" (14 characters) plus 6 spaces.
  EXPECT_EQ(u.display.texte.back(), "Quovana" + std::string(13, ' ') + "Version 20.6.9" + std::string(6, ' '));
  EXPECT_TRUE(takt.zweiter_an());
}

TEST(DisplayTaktTest, ErsterTimerWartetBeiAusgeschaltetemDisplay) {
  test::KassenUmgebung u;
  DisplayTakt takt(u.kasse, [&u] { return u.kasse.text1[2].text.empty(); });
  u.kasse.einst.drucker.display = true;
  takt.einstellungen_gelesen();
  u.kasse.einst.drucker.display = false;
  // When the display is switched off before expiry, nothing is shown, the first timer stays on,
  // and the second is not started.
  EXPECT_TRUE(takt.erster_abgelaufen());
  EXPECT_TRUE(takt.erster_an());
  EXPECT_FALSE(takt.zweiter_an());
  EXPECT_TRUE(u.display.texte.empty());
}

}  // namespace
}  // namespace quovana
