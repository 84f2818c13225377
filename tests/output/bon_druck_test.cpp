/*
 * Tests receipt printing and the cash drawer through a BonDruck that works on a fake port and a
 * fake system printer. Each test sets the printer settings on the register and prints through
 * `drucken` or `melde`, which hand the result to `melden` and then serve the dialogs, so every
 * failure shows up in `u.dialoge.gezeigt`. Direct printing is checked as the bytes of each port
 * session. System and fixed printing are checked as the jobs the system printer received, with
 * their lines, raw bytes and chosen printer.
 */
#include "output/bon_druck.h"

#include <gtest/gtest.h>

#include "support/fakes.h"
#include "support/geraete_fakes.h"

namespace quovana {
namespace {

using test::FakeAnschluss;
using test::FakeSystemDrucker;

// Returns n CR LF pairs, so crlf(3) is six bytes; for n of zero or less it returns an empty
// string.
std::string crlf(int n) {
  std::string s;
  for (int i = 0; i < n; ++i) s += "\r\n";
  return s;
}

struct BonDruckTest : ::testing::Test {
  test::KassenUmgebung u;
  FakeAnschluss port;
  FakeSystemDrucker system;
  // Members are initialised in declaration order, so `u`, `port` and `system` already exist when
  // `druck` is built from them.
  BonDruck druck{u.kasse, port, system};
  // Two lines, the second with the umlaut of "Rückgeld".
  std::string bon = w1252("Laden\r\nRückgeld 1,50");

  void SetUp() override {
    u.kasse.com = "Com1";
    // A non-empty `druckbon` is needed for anything to print, as the test with a cleared receipt
    // shows.
    u.kasse.druckbon = bon;
  }
  // Prints in `modus`, as the printer settings would have it.
  void drucken(const std::string& text, Druckermodus modus) {
    u.kasse.einst.drucker.modus = modus;
    melde(druck.bon_drucken(text));
  }
  // Shows a failure as the till does with what the printer returns.
  void melde(const Ergebnis<>& e) {
    melden(u.kasse, e);
    test::bedienen(u.kasse);
  }
  // The length is given explicitly because the bytes contain a zero, where a plain char pointer
  // constructor would stop.
  const std::string ende = std::string("\x1B\x3D\x01\r\n\r\n\r\n\r\n\r\n\x1B\x69\x00\r\n\x1B\x3D\x02\r\n", 23);
};

TEST_F(BonDruckTest, DirektDruckSendetProbeZeilenUndAbschluss) {
  // Direct printing opens two port sessions: the first holds only the probe, the second the whole
  // receipt plus `ende`. The ü of the receipt arrives as byte 0x81, and the port is closed
  // afterwards.
  drucken(bon, Druckermodus::direkt);
  ASSERT_EQ(port.sitzungen.size(), 2u);
  EXPECT_EQ(port.sitzungen[0].bytes, "\x1B\x3D\x01\r\n");
  EXPECT_EQ(port.sitzungen[1].bytes,
            "\x1B\x3D\x01\r\nLaden\r\nR\x81"
            "ckgeld 1,50\r\n" +
                ende);
  EXPECT_TRUE(u.dialoge.gezeigt.empty());
  EXPECT_FALSE(port.offen);
}

TEST_F(BonDruckTest, DirektDruckLogosUndVorschub) {
  struct Fall {
    bool logo1, logo2;
    std::string vorschub, vor_text, nach_text;
  } faelle[] = {
      {true, false, "0", "\x1C\x70\x01\x30\r\n", ""},
      {false, true, "", "", "\x1C\x70\x02\x30" + crlf(3)},
      {false, false, "3", "", crlf(6)},
      {false, false, "2,5", "", crlf(4)},  // a decimal comma ends the number
      {false, false, "-3", "", ""},
      {false, false, "12", "", crlf(24)},
  };
  for (const auto& f : faelle) {
    // Cleared for each case so that session 1 is the receipt of this case.
    port.sitzungen.clear();
    u.kasse.einst.drucker.logo1 = f.logo1;
    u.kasse.einst.drucker.logo2 = f.logo2;
    u.kasse.einst.drucker.vorschub = f.vorschub;
    drucken("A", Druckermodus::direkt);
    ASSERT_EQ(port.sitzungen.size(), 2u);
    EXPECT_EQ(port.sitzungen[1].bytes, "\x1B\x3D\x01\r\n" + f.vor_text + "A\r\n" + f.nach_text + ende)
        << f.vorschub << f.logo1 << f.logo2;
  }
}

TEST_F(BonDruckTest, OhneLetztenBonWirdNichtsGedruckt) {
  // Without a last receipt, neither mode sends anything, even though a text is passed.
  u.kasse.druckbon.clear();
  drucken(bon, Druckermodus::direkt);
  drucken(bon, Druckermodus::system);
  EXPECT_TRUE(port.sitzungen.empty());
  EXPECT_TRUE(system.auftraege.empty());
}

TEST_F(BonDruckTest, ProbeScheitertMitMeldungUndDruecktNichts) {
  // With no port available the probe fails: one critical message, no session, and the receipt is
  // kept.
  port.vorhanden.clear();
  drucken(bon, Druckermodus::direkt);
  EXPECT_TRUE(port.sitzungen.empty());
  ASSERT_EQ(u.dialoge.gezeigt.size(), 1u);
  EXPECT_EQ(u.dialoge.letzte(),
            "Gehen Sie in die Einstellungen / Drucker und speichern Sie Ihre Drucker-Einstellungen erneut.");
  EXPECT_EQ(utf8(u.dialoge.gezeigt[0].titel), "Druckerfehler/Kassenlade");
  EXPECT_EQ(u.dialoge.gezeigt[0].symbol, Symbol::kritisch);
  EXPECT_EQ(u.kasse.druckbon, bon);  // F12 can still print it later

  // A port map entry refused on purpose adds its reason after the message.
  port.verweigert = "Grund";
  drucken(bon, Druckermodus::direkt);
  EXPECT_EQ(u.dialoge.letzte(),
            "Gehen Sie in die Einstellungen / Drucker und speichern Sie Ihre Drucker-Einstellungen "
            "erneut.\r\n\r\nGrund");
}

TEST_F(BonDruckTest, SchreibfehlerNachDerProbeWerdenUebersprungen) {
  port.schreib_fehler = {2};  // the first receipt line after the probe and the selection
  // Only the failed line is lost. The rest of the receipt and `ende` still go out, with no
  // message.
  drucken(bon, Druckermodus::direkt);
  ASSERT_EQ(port.sitzungen.size(), 2u);
  EXPECT_EQ(port.sitzungen[1].bytes,
            "\x1B\x3D\x01\r\nR\x81"
            "ckgeld 1,50\r\n" +
                ende);
  EXPECT_TRUE(u.dialoge.gezeigt.empty());
}

TEST_F(BonDruckTest, LadeAufNurMitOptionUndDirektDruck) {
  // The drawer opens only with the option set and in direct mode. Its seven bytes contain a zero,
  // hence the length.
  melde(druck.lade_auf());  // option clear
  u.kasse.einst.drucker.lade = true;
  u.kasse.einst.drucker.modus = Druckermodus::system;
  melde(druck.lade_auf());
  EXPECT_TRUE(port.sitzungen.empty());
  u.kasse.einst.drucker.modus = Druckermodus::direkt;
  melde(druck.lade_auf());
  EXPECT_EQ(port.alles(), std::string("\x10\x14\x01\x00\x01\r\n", 7));

  port.vorhanden.clear();
  melde(druck.lade_auf());
  EXPECT_EQ(u.dialoge.letzte(),
            "Ihre Druckereinstllungen sind nicht richtig ! Fehlerhafte Einstellungen können zum "
            "Programmende führen");
  EXPECT_EQ(utf8(u.dialoge.gezeigt.back().titel), "Druckeinstellungen");
}

TEST_F(BonDruckTest, LadeNormalSchicktDenImpulsAlsRohauftrag) {
  melde(druck.lade_normal());
  // With the option clear, no job is sent. With it set, the pulse goes as a raw job to the current
  // printer "Buero", whatever the mode.
  EXPECT_TRUE(system.auftraege.empty());
  u.kasse.einst.drucker.lade = true;
  u.kasse.einst.drucker.modus = Druckermodus::direkt;  // not looked at
  melde(druck.lade_normal());
  ASSERT_EQ(system.auftraege.size(), 1u);
  EXPECT_EQ(system.auftraege[0].roh, std::string("\x10\x14\x01\x00\x01\r\n", 7));
  EXPECT_EQ(system.auftraege[0].drucker, "Buero");
}

TEST_F(BonDruckTest, SystemDruckZeilenSchriftUndVorschub) {
  auto& d = u.kasse.einst.drucker;
  // "2,5" becomes a 2 mm margin, and an empty font becomes Courier New. Vorschub "3" appends three
  // "\r\n" lines after the two text lines, five lines in all.
  d.verschiebung = "2,5";
  d.schriftgroesse = "10";
  d.schriftart = "";
  d.vorschub = "3";
  u.kasse.firma[0] = "Laden";
  drucken(bon, Druckermodus::system);
  ASSERT_EQ(system.auftraege.size(), 1u);
  const auto& z = system.auftraege[0].zeilen;
  ASSERT_EQ(z.size(), 5u);
  EXPECT_EQ(z[0].text, "Laden");
  EXPECT_TRUE(z[0].fett && z[0].kursiv);
  EXPECT_EQ(z[1].text, bon.substr(7));
  EXPECT_FALSE(z[1].fett || z[1].kursiv);
  for (const auto& zeile : z) {
    EXPECT_EQ(zeile.links_mm, 2);
    EXPECT_EQ(zeile.groesse, 10);
    EXPECT_EQ(zeile.schriftart, "Courier New");
  }
  for (int i = 2; i < 5; ++i) EXPECT_EQ(z[static_cast<size_t>(i)].text, "\r\n");
  EXPECT_FALSE(system.offen);

  // Without company line 1 nothing is bold.
  u.kasse.firma[0].clear();
  drucken(bon, Druckermodus::system);
  EXPECT_FALSE(system.auftraege.back().zeilen[0].fett);
}

TEST_F(BonDruckTest, SystemDruckSchneidetAlsLetztesDesAuftrags) {
  u.kasse.einst.drucker.abschneiden = true;
  // With the cut on, the two-line job is followed by a separate raw job.
  drucken(bon, Druckermodus::system);
  ASSERT_EQ(system.auftraege.size(), 2u);
  EXPECT_EQ(system.auftraege[0].zeilen.size(), 2u);
  EXPECT_EQ(system.auftraege[1].roh, std::string("\x1B\x69\x00\r\n", 5));
}

TEST_F(BonDruckTest, FesterDruckerWirdGewaehltUndZurueckgestellt) {
  u.kasse.einst.drucker.fester_drucker = "Bondrucker";
  drucken(bon, Druckermodus::fest);
  // The job goes to the fixed printer, and the current printer is set back to "Buero" afterwards.
  EXPECT_EQ(system.auftraege[0].drucker, "Bondrucker");
  EXPECT_EQ(system.aktuell, "Buero");

  // A fixed printer that was removed: the current printer prints.
  u.kasse.einst.drucker.fester_drucker = "Weg";
  drucken(bon, Druckermodus::fest);
  EXPECT_EQ(system.auftraege[1].drucker, "Buero");
  EXPECT_TRUE(u.dialoge.gezeigt.empty());

  // The name must match exactly, and choosing fails when no printer is installed.
  EXPECT_FALSE(druck.drucker_waehlen("bondrucker"));  // exact comparison
  system.installiert.clear();
  EXPECT_FALSE(druck.drucker_waehlen(""));
}

TEST_F(BonDruckTest, SystemDruckFehlerWirdGemeldet) {
  system.fehler = "Kein Drucker";
  // The system error text is shown as the message, and the receipt stays for a later print.
  drucken(bon, Druckermodus::system);
  ASSERT_EQ(u.dialoge.gezeigt.size(), 1u);
  EXPECT_EQ(u.dialoge.letzte(), "Kein Drucker");
  EXPECT_EQ(u.kasse.druckbon, bon);
  // With the cut, three steps of the job fail: the cashier is told once.
  u.kasse.einst.drucker.abschneiden = true;
  drucken(bon, Druckermodus::system);
  EXPECT_EQ(u.dialoge.gezeigt.size(), 2u);
  EXPECT_EQ(utf8(u.dialoge.gezeigt.back().titel), "Druckerfehler");
}

}  // namespace
}  // namespace quovana
