// The marked-text prints of the receipt box and the viewer on a pseudo-terminal, byte for
// byte, and on the operating-system printer (the journal's A4 table and the closing report go
// through the private print scheduler in drucken_test.cpp).
#include <gtest/gtest.h>

#include "base/zahltext.h"
#include "output/auswahl_druck.h"
#include "platform/anschluss.h"
#include "platform/pty.h"
#include "support/fakes.h"
#include "support/geraete_fakes.h"

namespace quovana {
namespace {

// A real pseudo-terminal is mapped as Com1 in the program folder's port map. Direct prints then go
// through PosixAnschluss, and pty.lesen() returns exactly the bytes written.
struct DirektDruck : ::testing::Test {
  test::KassenUmgebung u;
  test::Pty pty;
  PosixAnschluss port{u.ordner.pfad};
  test::FakeSystemDrucker system;
  BonDruck druck{u.kasse, port, system};
  void SetUp() override {
    ASSERT_FALSE(pty.name.empty());
    // The map holds one "Com1=<device>" line, ended by CRLF.
    test::port_karte(u.ordner.pfad, "Com1=" + pty.name + "\r\n");
    u.kasse.com = "Com1";
  }
};

TEST_F(DirektDruck, MarkierungAusDemBonfeldUnveraendert) {
  u.kasse.einst.drucker.modus = Druckermodus::direkt;
  test::fehler_zeigen(u.kasse, auswahl_drucken(u.kasse, druck, system, port, w1252("Brötchen 1,20"), AuswahlQuelle::bonfeld));
  // From the receipt box, the marked text passes through unchanged: the ö keeps its Windows-1252
  // byte. The std::string(…, 5) form is needed because the literals contain a NUL byte, where a
  // plain literal would stop.
  EXPECT_EQ(pty.lesen(), std::string("\x1B\x4D\x00\r\n", 5) + w1252("Brötchen 1,20") + "\r\n\r\n\r\n" +
                             auswahl_schlusszeile + "     \r\n\x1B\x64\x05\r\n" + std::string("\x1B\x69\x00\r\n", 5));
  EXPECT_TRUE(u.dialoge.gezeigt.empty());
}

TEST_F(DirektDruck, MarkierungAusDerAnsichtAlsBonDerLetzteBonBleibt) {
  u.kasse.druckbon = u.kasse.text6 = "Letzter Bon";
  u.kasse.einst.drucker.modus = Druckermodus::direkt;
  test::fehler_zeigen(u.kasse, auswahl_drucken(u.kasse, druck, system, port, w1252(" Brötchen"), AuswahlQuelle::ansicht));
  // From the viewer, the same marking is framed like a receipt, and the ö is converted to 0x94 as
  // in BonKommtByteGenauAmTerminalAn.
  EXPECT_EQ(pty.lesen(), "\x1B\x3D\x01\r\n\x1B\x3D\x01\r\n Br\x94tchen\r\n\x1B\x3D\x01\r\n\r\n\r\n\r\n\r\n\x1B\x69" +
                             std::string(1, '\0') + "\r\n\x1B\x3D\x02\r\n");
  // Printing a marking as a receipt must leave the stored last receipt in both fields untouched.
  EXPECT_EQ(u.kasse.druckbon, "Letzter Bon");
  EXPECT_EQ(u.kasse.text6, "Letzter Bon");
}

TEST_F(DirektDruck, NormalerDruckOhneVorschubUndSchnitt) {
  u.kasse.einst.drucker.verschiebung = "4";
  u.kasse.einst.drucker.abschneiden = true;
  u.kasse.einst.drucker.vorschub = "3";
  u.kasse.einst.drucker.modus = Druckermodus::system;
  // In system mode the job goes to the fake system printer. Only the two text lines arrive, with
  // the 4 from verschiebung as a 4 mm left margin; the cut and feed settings add nothing.
  test::fehler_zeigen(u.kasse, auswahl_drucken(u.kasse, druck, system, port, "Zeile 1\r\nZeile 2", AuswahlQuelle::ansicht));
  ASSERT_EQ(system.auftraege.size(), 1u);
  ASSERT_EQ(system.auftraege[0].zeilen.size(), 2u);
  EXPECT_EQ(system.auftraege[0].zeilen[1].text, "Zeile 2");
  EXPECT_EQ(system.auftraege[0].zeilen[0].links_mm, 4);
  EXPECT_FALSE(system.auftraege[0].zeilen[0].fett);
}

TEST_F(DirektDruck, BonfeldOhneDruckerMeldet) {
  u.kasse.com = "Com2";
  u.kasse.einst.drucker.modus = Druckermodus::direkt;
  // Com2 has no entry in the map, so the print fails with a dialog that names the port.
  test::fehler_zeigen(u.kasse, auswahl_drucken(u.kasse, druck, system, port, "Text", AuswahlQuelle::bonfeld));
  ASSERT_EQ(u.dialoge.gezeigt.size(), 1u);
  EXPECT_NE(u.dialoge.letzte().find("Com2"), std::string::npos);
}

}  // namespace
}  // namespace quovana
