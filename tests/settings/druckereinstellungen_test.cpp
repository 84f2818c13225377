/*
 * Tests the printer settings: reading and writing the printer file and the display-port file in
 * the program folder, and the printer window's handlers that keep print mode, port and fixed
 * printer consistent. Each read test builds a second KassenUmgebung pointed at the first one's
 * folder, so values must come back from disk and not from memory. A font callback built from a
 * fixed set of installed names decides which font names the reader accepts. The last test covers
 * the key filters and clamping rules of the numeric input fields.
 */
#include "settings/druckereinstellungen.h"

#include <gtest/gtest.h>

#include "base/dateien.h"
#include "support/fakes.h"
#include "support/geraete_fakes.h"

namespace quovana {
namespace {

namespace fs = std::filesystem;

// d aliases the register's printer options so tests set and check them directly; drucker_txt and
// dp_txt are the two files the code under test reads and writes inside the temporary folder.
struct DruckereinstellungenTest : ::testing::Test {
  test::KassenUmgebung u;
  DruckerOptionen& d = u.kasse.einst.drucker;
  std::set<std::string> installiert = {"Courier New", "DejaVu Sans Mono"};
  // The font check handed to the reader: a name counts as installed only if it is in installiert,
  // so any other font named in the file falls back.
  SchriftTest schrift = [this](const std::string& n) { return installiert.count(n) > 0; };
  fs::path drucker_txt = u.ordner.pfad / "daten" / "drucker.txt";
  fs::path dp_txt = u.ordner.pfad / "DP.txt";
  // Creates the parent folder first because drucker.txt lives in a daten subfolder that a fresh
  // temporary folder lacks; a failing ASSERT here ends only this helper, not the calling test.
  void schreibe(const fs::path& p, const std::string& inhalt) {
    fs::create_directories(p.parent_path());
    ASSERT_TRUE(datei_schreiben(p, inhalt));
  }
};

TEST_F(DruckereinstellungenTest, ErsterStartBehaeltDieVorgaben) {
  // With no files present, the returned list is the installed fonts in set order, and every option
  // keeps its start value; display_port -1 goes with display_eigener_port false.
  std::vector<std::string> liste = druck_einstellung_lesen(u.kasse, schrift);
  EXPECT_EQ(liste, (std::vector<std::string>{"Courier New", "DejaVu Sans Mono"}));
  EXPECT_EQ(d.fester_drucker, "");
  EXPECT_EQ(d.verschiebung, "0");
  EXPECT_EQ(d.schriftgroesse, "8");
  EXPECT_EQ(d.schriftart, "Courier New");
  EXPECT_EQ(d.display_port, -1);
  EXPECT_FALSE(d.display_eigener_port);
}

TEST_F(DruckereinstellungenTest, SchreibenUndLesenMitDerDateiform) {
  d.fester_drucker = "Bondrucker";
  d.verschiebung = "3";
  d.schriftgroesse = "10";
  d.schriftart = "DejaVu Sans Mono";
  d.display_eigener_port = true;
  d.display_port = 3;
  // The printer file gets four CRLF lines (fixed printer, offset, font size, font name), and the
  // display-port file holds the port number padded by spaces; the save also records exactly one
  // 1000 ms pause on the fake dialogs.
  ASSERT_TRUE(druck_einstellung_schreiben(u.kasse));
  EXPECT_EQ(*datei_lesen(drucker_txt), "Bondrucker\r\n3\r\n10\r\nDejaVu Sans Mono\r\n");
  EXPECT_EQ(*datei_lesen(dp_txt), " 3 \r\n");
  EXPECT_EQ(u.dialoge.pausen, std::vector<int>{1000});

  // A fresh register reading the same folder must get every written value back.
  test::KassenUmgebung v;
  v.umg.ordner = u.ordner.pfad;
  druck_einstellung_lesen(v.kasse, schrift);
  const DruckerOptionen& e = v.kasse.einst.drucker;
  EXPECT_EQ(e.fester_drucker, "Bondrucker");
  EXPECT_EQ(e.verschiebung, "3");
  EXPECT_EQ(e.schriftgroesse, "10");
  EXPECT_EQ(e.schriftart, "DejaVu Sans Mono");
  EXPECT_EQ(e.display_port, 3);
  EXPECT_TRUE(e.display_eigener_port);

  // Unticking the own port and saving removes DP.txt.
  d.display_eigener_port = false;
  ASSERT_TRUE(druck_einstellung_schreiben(u.kasse));
  EXPECT_FALSE(datei_vorhanden(dp_txt));
}

// Each case writes drucker.txt and reads it into a fresh register. An unknown font falls back to
// Courier New, an empty size line keeps 8, a short file leaves the remaining fields at their start
// values, and quotes keep a comma inside a value. An unquoted comma splits a line into two values
// and shifts every later field by one: "a,b" gives printer a and offset b, then 1 becomes the size
// and 9 is tried as the font.
TEST_F(DruckereinstellungenTest, DateiInhalteBeimLesen) {
  struct Fall {
    std::string datei;
    std::string fest, verschiebung, groesse, schrift;
  } faelle[] = {
      {"\r\n0\r\n8\r\nCourier New\r\n", "", "0", "8", "Courier New"},
      {"\r\n0\r\n8\r\nMonaco\r\n", "", "0", "8", "Courier New"},  // font not installed
      {"\r\n5\r\n\r\nDejaVu Sans Mono\r\n", "", "5", "8", "DejaVu Sans Mono"},
      {"Kasse\r\n7\r\n", "Kasse", "7", "8", "Courier New"},  // short: the rest stays
      {"  \"Laden, vorn\"\r\n1\r\n9\r\nCourier New\r\n", "Laden, vorn", "1", "9", "Courier New"},
      {"a,b\r\n1\r\n9\r\n", "a", "b", "1", "Courier New"},  // 9 is no installed font
  };
  for (const auto& f : faelle) {
    test::KassenUmgebung v;
    v.umg.ordner = u.ordner.pfad;
    schreibe(drucker_txt, f.datei);
    druck_einstellung_lesen(v.kasse, schrift);
    const DruckerOptionen& e = v.kasse.einst.drucker;
    // The file content is streamed into the failure output to show which case failed.
    EXPECT_EQ(e.fester_drucker, f.fest) << f.datei;
    EXPECT_EQ(e.verschiebung, f.verschiebung) << f.datei;
    EXPECT_EQ(e.schriftgroesse, f.groesse) << f.datei;
    EXPECT_EQ(e.schriftart, f.schrift) << f.datei;
  }
}

// Names with a comma, quotes or a leading space must survive a write and a read unchanged; the
// last, plain name is checked to be written bare.
TEST_F(DruckereinstellungenTest, DruckernamenMitKommaUeberstehenDieDatei) {
  for (std::string name : {"Laden, vorn", "Zitat \"A\"", " Leer", "Normal"}) {
    d.fester_drucker = name;
    ASSERT_TRUE(druck_einstellung_schreiben(u.kasse));
    test::KassenUmgebung v;
    v.umg.ordner = u.ordner.pfad;
    druck_einstellung_lesen(v.kasse, schrift);
    EXPECT_EQ(v.kasse.einst.drucker.fester_drucker, name);
  }
  EXPECT_EQ(*datei_lesen(drucker_txt), "Normal\r\n0\r\n8\r\nCourier New\r\n");
}

// Port numbers 1 to 7 set both the port and the own-port flag; 0 is taken as the port while the
// flag stays false; 8 and -1 reset to -1 with no own port; a fraction is rounded, so 2.5 gives 2.
TEST_F(DruckereinstellungenTest, DisplayPortDatei) {
  struct Fall {
    std::string inhalt;
    int port;
    bool eigener;
  } faelle[] = {
      {" 0 \r\n", 0, false},  // Com1: the own-port option comes from the settings file
      {" 3 \r\n", 3, true},   {" 7 \r\n", 7, true}, {" 8 \r\n", -1, false},
      {"-1 \r\n", -1, false}, {"2.5\r\n", 2, true},  // nearest whole number, a tie to the even one
  };
  for (const auto& f : faelle) {
    test::KassenUmgebung v;
    v.umg.ordner = u.ordner.pfad;
    schreibe(dp_txt, f.inhalt);
    druck_einstellung_lesen(v.kasse, schrift);
    EXPECT_EQ(v.kasse.einst.drucker.display_port, f.port) << f.inhalt;
    EXPECT_EQ(v.kasse.einst.drucker.display_eigener_port, f.eigener) << f.inhalt;
  }
}

// schreibfehler_fuer_test is a global hook: returning true for a path makes the write of that file
// fail. It is cleared right after the call so later tests write normally, and the old file content
// must stay as it was.
TEST_F(DruckereinstellungenTest, SchreibfehlerWirdGemeldetUndAlteDateiBleibt) {
  schreibe(drucker_txt, "Alt\r\n0\r\n8\r\nCourier New\r\n");
  schreibfehler_fuer_test = [](const fs::path& p) { return p.filename() == "drucker.txt"; };
  d.fester_drucker = "Neu";
  Ergebnis<> geschrieben = druck_einstellung_schreiben(u.kasse);
  schreibfehler_fuer_test = nullptr;
  EXPECT_FALSE(geschrieben);
  EXPECT_EQ(*datei_lesen(drucker_txt), "Alt\r\n0\r\n8\r\nCourier New\r\n");
  EXPECT_EQ(utf8(geschrieben.fehlermeldung().text),
            "Die Druckereinstellungen konnten nicht gespeichert werden (daten/drucker.txt). Die bisherige Datei "
            "bleibt unverändert.");
  EXPECT_EQ(geschrieben.fehlermeldung().symbol, Symbol::kritisch);
}

// z holds the printer window's enable flags and refusal reasons; port is a fake port whose
// vorhanden, verweigert and offen fields drive and record the probing of ports.
struct DruckerformTest : ::testing::Test {
  test::KassenUmgebung u;
  DruckerOptionen& d = u.kasse.einst.drucker;
  DruckerformZustand z;
  test::FakeAnschluss port;
};

// Choosing option index 0 selects direct printing on Com1 and disables check4; switching to system
// printing through check1 clears the port and enables check4 again.
TEST_F(DruckerformTest, DruckartenSchliessenSichAus) {
  option1_gewaehlt(u.kasse, z, 0);
  EXPECT_EQ(d.modus, Druckermodus::direkt);
  EXPECT_EQ(d.port, "Com1");
  EXPECT_FALSE(z.check4_aktiv);

  d.modus = Druckermodus::system;
  check1_geaendert(u.kasse, z);
  EXPECT_EQ(d.modus, Druckermodus::system);
  EXPECT_EQ(d.port, "");  // Com1 … Com4 are deselected
  EXPECT_TRUE(z.check4_aktiv);

  // Every direct port is given up, not only Com1 … Com4: a port left chosen would switch
  // direct printing on again at the next start.
  for (int i : {4, 7, 8, 9}) {
    // For indexes 4, 7, 8 and 9 of port_namen, both leaving direct mode through check1 and
    // choosing a fixed printer must clear the chosen port.
    option1_gewaehlt(u.kasse, z, i);
    d.modus = Druckermodus::system;
    check1_geaendert(u.kasse, z);
    EXPECT_EQ(d.port, "") << port_namen[static_cast<size_t>(i)];
    option1_gewaehlt(u.kasse, z, i);
    festen_drucker_waehlen(u.kasse, z, "Buero");
    EXPECT_EQ(d.port, "") << port_namen[static_cast<size_t>(i)];
  }

  // check2 leaves direct mode as it is, but when the mode is keiner it switches to fixed-printer
  // mode.
  d.modus = Druckermodus::direkt;
  check2_geaendert(u.kasse, z);
  EXPECT_EQ(d.modus, Druckermodus::direkt);
  d.modus = Druckermodus::keiner;
  check2_geaendert(u.kasse, z);
  EXPECT_EQ(d.modus, Druckermodus::fest) << "the fixed printer chosen last takes over";
}

// Choosing a fixed printer wins over direct and system mode alike and drops any chosen port.
TEST_F(DruckerformTest, FesterDruckerLoestBeideHaekchen) {
  d.modus = Druckermodus::direkt;
  d.port = "Com2";
  festen_drucker_waehlen(u.kasse, z, "Buero");
  EXPECT_EQ(d.fester_drucker, "Buero");
  EXPECT_EQ(d.modus, Druckermodus::fest);
  EXPECT_EQ(d.port, "");

  d.modus = Druckermodus::system;
  festen_drucker_waehlen(u.kasse, z, "Lager");
  EXPECT_EQ(d.fester_drucker, "Lager");
  EXPECT_EQ(d.modus, Druckermodus::fest);
}

// druckerform_aktivieren probes every printer and display port through the fake: only ports the
// fake reports as present become enabled (indexes 1 and 9 of the printer list, index 1 of the
// display list), and the probed port must be closed again afterwards.
TEST_F(DruckerformTest, PortsPruefenGibtNurOeffnbareFrei) {
  port.vorhanden = {"com2", "LPT2"};
  druckerform_aktivieren(u.kasse, z, port);
  std::array<bool, 10> o1{};
  o1[1] = o1[9] = true;
  std::array<bool, 8> o2{};
  o2[1] = true;
  EXPECT_EQ(z.option1_aktiv, o1);
  EXPECT_EQ(z.option2_aktiv, o2);
  EXPECT_FALSE(port.offen);
  EXPECT_EQ(z.option1_grund, (std::array<std::string, 10>{}));  // an ordinary failure gives no reason

  // A port that says why it refuses keeps the reason for the window; an open one has none.
  port.verweigert = "Gruppe dialout";
  // With a refusal reason set, each port that fails to open carries that reason, while the present
  // ports at 1 and 9 open and keep an empty reason.
  druckerform_aktivieren(u.kasse, z, port);
  EXPECT_EQ(z.option1_grund[0], "Gruppe dialout");
  EXPECT_EQ(z.option1_grund[1], "");
  EXPECT_EQ(z.option1_grund[8], "Gruppe dialout");
  EXPECT_EQ(z.option1_grund[9], "");

  // Turning the own display port off through check8 disables all eight display options and resets
  // display_port to -1.
  d.display_port = 1;
  d.display_eigener_port = false;
  check8_geaendert(u.kasse, z, port);
  EXPECT_EQ(z.option2_aktiv, (std::array<bool, 8>{}));
  EXPECT_EQ(d.display_port, -1);
}

// Key filters return the character to insert, a replacement, or 0 to drop the key: in the offset
// field '.' becomes ',', a typed ',' is dropped and backspace passes; the feed field drops
// backspace and '-'. The correctors clamp the offset to 0..135, the font size to 6..22 with empty
// giving 6, and the feed to 0..10.
TEST(DruckerformEingabe, ZahlenfelderKorrigieren) {
  EXPECT_EQ(verschiebung_taste('5'), '5');
  EXPECT_EQ(verschiebung_taste('.'), ',');
  EXPECT_EQ(verschiebung_taste(','), 0);
  EXPECT_EQ(verschiebung_taste('\b'), '\b');
  EXPECT_EQ(vorschub_taste('\b'), 0);
  EXPECT_EQ(vorschub_taste('-'), 0);
  struct Fall {
    std::string (*regel)(const std::string&);
    std::string ein, aus;
  } faelle[] = {
      {verschiebung_korrigieren, "150", "135"}, {verschiebung_korrigieren, "-4", "0"},
      {verschiebung_korrigieren, "2,5", "2,5"}, {groesse_korrigieren, "4", "6"},
      {groesse_korrigieren, "", "6"},           {groesse_korrigieren, "30", "22"},
      {groesse_korrigieren, "12", "12"},        {vorschub_korrigieren, "12", "10"},
      {vorschub_korrigieren, "-3", "0"},        {vorschub_korrigieren, "4", "4"},
  };
  for (const auto& f : faelle) EXPECT_EQ(f.regel(f.ein), f.aus) << f.ein;
}

}  // namespace
}  // namespace quovana
