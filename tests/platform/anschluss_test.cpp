/*
 * Drives PosixAnschluss against a real pseudo-terminal, mapped as Com1 through the port map in the
 * program folder. Receipt and display output can then be read back byte for byte with pty.lesen(),
 * and the line settings with tcgetattr on the slave side. Further tests cover how port names turn
 * into device paths, and that only character devices are opened: a file or a folder is refused
 * with a reason, a missing path without one. A last test checks that ports_pruefen finds the
 * terminal.
 */
#include "platform/anschluss.h"

#include <gtest/gtest.h>
#include <termios.h>

#include "output/bon_druck.h"
#include "output/kunden_display.h"
#include "platform/pty.h"
#include "settings/druckereinstellungen.h"
#include "support/fakes.h"
#include "support/geraete_fakes.h"

namespace quovana {
namespace {

struct AnschlussTest : ::testing::Test {
  test::KassenUmgebung u;
  test::Pty pty;
  PosixAnschluss port{u.ordner.pfad};
  void SetUp() override {
    ASSERT_FALSE(pty.name.empty());
    // A comment line comes before the entry, and the entry is still found, as GeraeteDerPortnamen
    // shows.
    test::port_karte(u.ordner.pfad, "# Bondrucker am USB-Adapter\r\nCom1=" + pty.name + "\r\n");
    u.kasse.com = "Com1";
  }
};

TEST_F(AnschlussTest, BonKommtByteGenauAmTerminalAn) {
  test::FakeSystemDrucker system;
  BonDruck druck(u.kasse, port, system);
  u.kasse.druckbon = w1252("Bäckerei\r\nRückgeld 1,50");
  u.kasse.einst.drucker.modus = Druckermodus::direkt;
  test::fehler_zeigen(u.kasse, druck.bon_drucken(u.kasse.druckbon));
  // The umlauts arrive converted: ä as 0x84, ü as 0x81. The literal is split after each escape
  // because a hex escape is greedy, so "\x84ckerei" would also swallow the "c".
  EXPECT_EQ(pty.lesen(),
            "\x1B\x3D\x01\r\n"
            "\x1B\x3D\x01\r\nB\x84"
            "ckerei\r\nR\x81"
            "ckgeld 1,50\r\n"
            "\x1B\x3D\x01\r\n\r\n\r\n\r\n\r\n\x1B\x69" +
                std::string(1, '\0') + "\r\n\x1B\x3D\x02\r\n");
  EXPECT_TRUE(u.dialoge.gezeigt.empty());

  // The line settings of the port: 9600 baud, 8 data bits, no parity, one stop bit, raw.
  termios t{};
  // The settings are read back from the terminal side that the port opened.
  ASSERT_EQ(::tcgetattr(pty.slave, &t), 0);
  EXPECT_EQ(::cfgetospeed(&t), static_cast<speed_t>(B9600));
  EXPECT_EQ(t.c_cflag & CSIZE, static_cast<tcflag_t>(CS8));
  EXPECT_EQ(t.c_cflag & (PARENB | CSTOPB), 0u);
  EXPECT_EQ(t.c_oflag & OPOST, 0u);
}

TEST_F(AnschlussTest, ProgrammEndeAmDisplayHinterDemDrucker) {
  DisplayAusgabe display(u.kasse, port);
  test::fehler_zeigen(u.kasse, display.display_ausgabe("Programm-Ende"));
  std::string t = "Programm-Ende" + std::string(27, ' ') + "\r\n";
  // Both display sessions land on the same terminal back to back: the first part, then the second
  // part with its two rows and the trailing sequence.
  EXPECT_EQ(pty.lesen(),
            "\x1B\x3D\x02\r\n\x1B\x57\r\n\x1B\x3D\x02\r\n\x1B\x28\r\n\x1B\x13\r\n\x1B\x40\r\n" + t + t + "\x0B\r\n");
}

TEST_F(AnschlussTest, GeraeteDerPortnamen) {
  EXPECT_EQ(port.geraet("com1"), pty.name);  // the map, any case
  // Unmapped names fall back to fixed devices, with the number lowered by one: Com2 gives ttyS1,
  // Com8 ttyS7, LPT2 lp1. Com9, "Windows" and the empty name give no device.
  EXPECT_EQ(port.geraet("Com2"), "/dev/ttyS1");
  EXPECT_EQ(port.geraet("Com8"), "/dev/ttyS7");
  EXPECT_EQ(port.geraet("LPT2"), "/dev/lp1");
  EXPECT_EQ(port.geraet("Com9"), "");
  EXPECT_EQ(port.geraet("Windows"), "");
  EXPECT_EQ(port.geraet(""), "");
}

TEST_F(AnschlussTest, NurZeichengeraeteWerdenGeoeffnet) {
  std::filesystem::path datei = u.ordner.pfad / "Quovana.dat";
  ASSERT_TRUE(datei_schreiben(datei, "Inhalt"));
  test::port_karte(u.ordner.pfad, "Com1=" + datei.string() + "\r\nCom2=" + (u.ordner.pfad / "fehlt").string() +
                                      "\r\nCom3=" + u.ordner.pfad.string() + "\r\n");
  // Com1 now points at an ordinary file. It is refused with a reason containing "kein Gerät", and
  // the file's content stays intact.
  Ergebnis<> datei_port = port.oeffnen("Com1");
  EXPECT_FALSE(datei_port);
  EXPECT_NE(utf8(datei_port.grund()).find("kein Gerät"), std::string::npos);
  // After the failed open, writing fails too, so nothing can reach the file.
  EXPECT_FALSE(port.schreiben("x"));
  Ergebnis<> ordner_port = port.oeffnen("Com3");  // a folder
  EXPECT_FALSE(ordner_port);
  EXPECT_FALSE(ordner_port.grund().empty());
  Ergebnis<> fehlender_port = port.oeffnen("Com2");  // missing: an ordinary failure
  EXPECT_FALSE(fehlender_port);
  EXPECT_TRUE(fehlender_port.grund().empty());
  EXPECT_EQ(*datei_lesen(datei), "Inhalt");

  // The receipt then is not printed and the cashier learns why.
  test::FakeSystemDrucker system;
  BonDruck druck(u.kasse, port, system);
  u.kasse.druckbon = "A";
  u.kasse.einst.drucker.modus = Druckermodus::direkt;
  test::fehler_zeigen(u.kasse, druck.bon_drucken("A"));
  ASSERT_EQ(u.dialoge.gezeigt.size(), 1u);
  EXPECT_NE(u.dialoge.letzte().find("kein Gerät"), std::string::npos);
  EXPECT_EQ(*datei_lesen(datei), "Inhalt");
}

TEST_F(AnschlussTest, PortsPruefenFindetDasTerminal) {
  DruckerformZustand z;
  // Com1 opens, so the options for the first entry are marked as usable.
  ports_pruefen(z, port);
  EXPECT_TRUE(z.option1_aktiv[0]);
  EXPECT_TRUE(z.option2_aktiv[0]);
}

}  // namespace
}  // namespace quovana
