/*
 * Tests the 30-line settings file holding group names with their VAT codes, the EAN groups, the
 * address, closing and extra lines, and the printer values. laden fills the register and returns a
 * read state plus the messages a window would show; speichern writes the register back and must
 * reproduce a file it has read byte for byte. The stored read state governs later saves: after an
 * unreadable read a save needs an explicit yes. The first-start functions write the address and
 * start values, or only the address of a file that lacks one.
 */
#include "settings/einstellungsdatei.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "base/dateien.h"
#include "base/layout.h"
#include "settings/druckereinstellungen.h"
#include "support/fakes.h"

namespace quovana {
namespace {

using test::KassenUmgebung;

// Ends every line with CRLF, the last one included, as the till writes the file.
std::string zeilen_text(const std::vector<std::string>& zeilen) {
  std::string text;
  for (const auto& z : zeilen) text += z + "\r\n";
  return text;
}

// A complete file as the till writes it (EAN names as the window shows them after reading).
std::vector<std::string> volle_datei() {
  // Indexes 0..7 are four group name and VAT code pairs, 8..13 the EAN groups, 14..17 the address,
  // 18 the closing line, 19 the extra line, 20 the print mode, 21 the port, 22 the line feed, and
  // 23..29 checkbox values of 0 or 1.
  return {w1252("Brötchen"),
          "2",
          "Kuchen",
          "1",
          "Zeitungen",
          "2",
          "Pfand",
          "3",
          "EAN1",
          "1",
          "EAN2",
          "2",
          "EAN3",
          "3",
          w1252("Bäckerei Sonne"),
          w1252("Hauptstraße 4"),
          "12345 Musterstadt",
          "Tel. 01234 5678",
          "Vielen Dank. Bis bald!",
          "St.-Nr. 12/345/67890",
          "Epson",
          "Com2",
          "3",
          "1",
          "0",
          "1",
          "0",
          "1",
          "0",
          "1"};
}

// Each test gets a fresh till in a temporary folder with the daten subfolder created; datei is the
// settings path derived from the environment.
class Einstellungsdatei : public ::testing::Test {
 protected:
  KassenUmgebung u;
  Kasse& k = u.kasse;
  std::filesystem::path datei = einstellungsdatei(u.umg);

  void SetUp() override { std::filesystem::create_directories(u.ordner.pfad / "daten"); }
  void schreiben(const std::vector<std::string>& zeilen) { ASSERT_TRUE(datei_schreiben(datei, zeilen_text(zeilen))); }
  // A missing file yields a marker text, so it compares unequal to any expected content.
  std::string inhalt() { return datei_lesen(datei).value_or("<keine Datei>"); }
  // Reads the file as the windows do, keeping the messages they would show.
  Lesestand lies() {
    Ladeergebnis l = laden(k);
    gemeldet.insert(gemeldet.end(), l.meldungen.begin(), l.meldungen.end());
    return l.stand;
  }
  // Collects messages across all lies() calls of one test, so counts add up over repeated reads.
  std::vector<Meldung> gemeldet;
  size_t meldungen() const { return gemeldet.size(); }
};

// A fresh till writes its start values: three VAT groups, a label group, three EAN groups, six
// empty text lines, system printing and eight zero lines.
TEST_F(Einstellungsdatei, DesignWerteWerdenAlsDreissigZeilenGeschrieben) {
  ASSERT_TRUE(speichern(k));
  EXPECT_EQ(inhalt(),
            "Ware 19%\r\n1\r\nWare 7%\r\n2\r\nWare 0%\r\n3\r\nBezeichnung\r\n3\r\n"
            "EAN mit MWST-Satz1\r\n1\r\nEAN mit MWST-Satz2\r\n2\r\nEAN mit MWST-Satz3\r\n3\r\n"
            "\r\n\r\n\r\n\r\n\r\n\r\nnormal\r\nWindows\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n");
  EXPECT_EQ(meldungen(), 0u);
}

// firmendaten_lesen fills the address and laden the rest; k.f holds the group names padded with
// spaces for the window, k.fsatz mirrors the four VAT codes, and a save of unchanged values must
// give identical bytes.
TEST_F(Einstellungsdatei, VolleDateiFuelltFensterUndKasseUndKommtByteGleichZurueck) {
  schreiben(volle_datei());
  ASSERT_TRUE(firmendaten_lesen(k));
  EXPECT_EQ(lies(), Lesestand::gelesen);
  EXPECT_EQ(meldungen(), 0u);

  const Einstellungen& e = k.einst;
  EXPECT_EQ(e.gruppen_name[0], w1252("Brötchen"));
  EXPECT_EQ(e.gruppen_satz[2], "2");
  EXPECT_EQ(k.f[0], w1252("Brötchen                 "));
  EXPECT_EQ(k.gruppen_caption[3], "Pfand");
  EXPECT_EQ(k.fsatz, (std::array<std::string, 4>{"2", "1", "2", "3"}));
  EXPECT_EQ(k.firma[1], w1252("Hauptstraße 4"));
  EXPECT_EQ(k.schlusszeile, "Vielen Dank. Bis bald!");
  EXPECT_EQ(k.zusatzzeile, "St.-Nr. 12/345/67890");
  EXPECT_EQ(e.drucker.modus, Druckermodus::direkt);
  EXPECT_EQ(k.com, "Com2");
  EXPECT_EQ(e.drucker.port, "Com2");
  EXPECT_EQ(e.drucker.vorschub, "3");
  EXPECT_TRUE(e.drucker.lade);
  EXPECT_FALSE(e.drucker.abschneiden);
  EXPECT_TRUE(e.drucker.display);
  EXPECT_TRUE(e.drucker.immer_drucken);

  const std::string vorher = inhalt();
  ASSERT_TRUE(speichern(k));
  EXPECT_EQ(inhalt(), vorher);
}

// Whatever stands in the EAN name lines, the EAN group names are set to EAN1, EAN2 and EAN3.
TEST_F(Einstellungsdatei, EanNamenZeigenImmerEan1Bis3) {
  auto zeilen = volle_datei();
  zeilen[8] = "Was auch immer";
  schreiben(zeilen);
  lies();
  EXPECT_EQ(k.einst.gruppen_name[4], "EAN1");
  EXPECT_EQ(k.einst.gruppen_name[6], "EAN3");
}

// A missing file gives keine_datei and a critical message on every read, and leaves all values as
// they were.
TEST_F(Einstellungsdatei, FehlendeDateiMeldetBeiJedemLesenUndLaesstWerteStehen) {
  k.einst.gruppen_name[0] = "Vorher";
  for (int mal = 1; mal <= 2; ++mal) {
    EXPECT_EQ(lies(), Lesestand::keine_datei);
    ASSERT_EQ(meldungen(), static_cast<size_t>(mal));
  }
  const auto& m = gemeldet.back();
  EXPECT_EQ(utf8(m.titel), "Keine Kassendaten");
  EXPECT_EQ(utf8(m.text),
            "Es existieren noch keine KASSENDATEN und FIRMENDATEN. Gehen Sie in die Einstellungen und füllen "
            "Sie die Felder für die Warengruppen und die Firmendaten  aus.");
  EXPECT_EQ(m.symbol, Symbol::kritisch);
  EXPECT_EQ(k.einst.gruppen_name[0], "Vorher");
}

// A file ending after the print mode line (21 lines) counts as read without a message; the port,
// line feed and checkbox values it lacks keep their values.
TEST_F(Einstellungsdatei, DateiMitEinundzwanzigZeilenBehaeltDruckerwerteOhneMeldung) {
  k.einst.drucker.vorschub = "7";
  k.einst.drucker.lade = true;
  k.com = "LPT1";
  auto zeilen = volle_datei();
  zeilen.resize(21);
  schreiben(zeilen);
  EXPECT_EQ(lies(), Lesestand::gelesen);
  EXPECT_EQ(meldungen(), 0u);
  EXPECT_EQ(k.einst.drucker.vorschub, "7");
  EXPECT_TRUE(k.einst.drucker.lade);
  EXPECT_EQ(k.com, "LPT1");
  EXPECT_EQ(k.zusatzzeile, "St.-Nr. 12/345/67890");
}

// Fewer lines report the file as damaged once, yet the lines present are still taken; an empty
// file or a single empty line is damaged too.
TEST_F(Einstellungsdatei, KurzeDateiMeldetBeschaedigtUndBehaeltDenRest) {
  const auto f_vorher = k.f;
  auto zeilen = volle_datei();
  zeilen.resize(5);
  schreiben(zeilen);
  EXPECT_EQ(lies(), Lesestand::beschaedigt);
  ASSERT_EQ(meldungen(), 1u);
  EXPECT_EQ(utf8(gemeldet[0].titel), "ACHTUNG");
  EXPECT_EQ(utf8(gemeldet[0].text),
            "Ihre Firmendaten-Datei ist beschädigt.! Gehen Sie auf Einstellungen - Firmendaten.\n"
            "Füllen Sie alle Felder aus und speichern Sie die Eingaben.");
  // Taken up to the end of the file; the rest and the till's group fields keep their values.
  EXPECT_EQ(k.einst.gruppen_name[1], "Kuchen");
  EXPECT_EQ(k.einst.gruppen_name[2], "Zeitungen");
  EXPECT_EQ(k.einst.gruppen_satz[2], "3");
  EXPECT_EQ(k.einst.gruppen_name[3], "Bezeichnung");
  EXPECT_EQ(k.f, f_vorher);

  for (auto leer : {std::string(), std::string("\r\n")}) {
    ASSERT_TRUE(datei_schreiben(datei, leer));
    EXPECT_EQ(lies(), Lesestand::beschaedigt);
  }
}

// The line-feed value is trimmed, parsed and clamped to 0..10; empty or non-numeric text gives 0,
// all without a message.
TEST_F(Einstellungsdatei, ZeilenvorschubWirdAufNullBisZehnBegrenzt) {
  const std::pair<std::string, std::string> faelle[] = {{"15", "10"}, {"-3", "0"},  {"3", "3"},  {"10", "10"},
                                                        {"", "0"},    {"abc", "0"}, {" 4 ", "4"}};
  for (const auto& [zeile, erwartet] : faelle) {
    auto zeilen = volle_datei();
    zeilen[22] = zeile;
    schreiben(zeilen);
    lies();
    EXPECT_EQ(k.einst.drucker.vorschub, erwartet) << zeile;
  }
  EXPECT_EQ(meldungen(), 0u);
}

// A checkbox line changes its flag only when it reads 1 or 0 after trimming; other text leaves the
// flag as it was.
TEST_F(Einstellungsdatei, KontrollkaestchenNurBeiEinsOderNull) {
  k.einst.drucker.lade = true;
  k.einst.drucker.abschneiden = false;
  auto zeilen = volle_datei();
  zeilen[23] = "ja";   // line 24: unchanged
  zeilen[24] = " 1 ";  // line 25: spaces removed
  zeilen[25] = "0";
  schreiben(zeilen);
  lies();
  EXPECT_TRUE(k.einst.drucker.lade);
  EXPECT_TRUE(k.einst.drucker.abschneiden);
  EXPECT_FALSE(k.einst.drucker.logo1);
}

TEST_F(Einstellungsdatei, UnsinnImCodeWirdGemeldetUndZuDrei) {
  auto zeilen = volle_datei();
  zeilen[1] = "x";  // F5
  zeilen[3] = "";   // F6: empty becomes 3 without a message
  schreiben(zeilen);
  lies();
  ASSERT_EQ(meldungen(), 1u);
  EXPECT_EQ(utf8(gemeldet[0].titel), "Falscher MWSt-Satz");
  EXPECT_EQ(utf8(gemeldet[0].text), "Nur 1 ;  2  ; 3  möglich");
  EXPECT_EQ(k.einst.gruppen_satz[0], "3");
  EXPECT_EQ(k.fsatz[0], "3");
  EXPECT_EQ(k.fsatz[1], "3");
}

// Saving turns each comma into a full stop and trims surrounding spaces; on reading, an unquoted
// comma ends the value, while a quoted one is kept.
TEST_F(Einstellungsdatei, KommaWirdZumPunktUndEndetDenWertBeimLesen) {
  k.einst.gruppen_name[0] = "Brot, Semmeln";
  k.einst.schlusszeile = "  Danke, bis bald  ";
  ASSERT_TRUE(speichern(k));
  auto zeilen = zeilen_teilen(inhalt());
  ASSERT_EQ(zeilen.size(), 30u);
  EXPECT_EQ(zeilen[0], "Brot. Semmeln");
  EXPECT_EQ(zeilen[18], "Danke. bis bald");
  lies();
  EXPECT_EQ(k.einst.gruppen_name[0], "Brot. Semmeln");
  EXPECT_EQ(k.gruppen_caption[0], "Brot. Semmeln");

  // A comma typed into the file by hand ends the value there.
  auto hand = volle_datei();
  hand[0] = "Kaffee,Tee";
  hand[2] = "\"Kuchen, frisch\"";
  schreiben(hand);
  lies();
  EXPECT_EQ(k.einst.gruppen_name[0], "Kaffee");
  EXPECT_EQ(k.einst.gruppen_name[1], "Kuchen, frisch");
}

// "normal" at index 20 means system printing; the port line is kept in k.com but not taken as the
// printer port, and both lines are written back unchanged. The full file's mode line stands for
// direct printing.
TEST_F(Einstellungsdatei, DruckmodusUndPort) {
  auto zeilen = volle_datei();
  zeilen[20] = "normal";
  zeilen[21] = "Windows";
  schreiben(zeilen);
  lies();
  EXPECT_EQ(k.einst.drucker.modus, Druckermodus::system);
  EXPECT_EQ(k.com, "Windows");
  EXPECT_EQ(k.einst.drucker.port, "");
  ASSERT_TRUE(speichern(k));
  EXPECT_EQ(zeilen_teilen(inhalt())[20], "normal");
  EXPECT_EQ(zeilen_teilen(inhalt())[21], "Windows");

  schreiben(volle_datei());
  lies();
  EXPECT_EQ(k.einst.drucker.modus, Druckermodus::direkt);
}

// The printer mode the owner chose survives a restart, whichever port was chosen before.
TEST_F(Einstellungsdatei, DruckmodusBleibtNachNeustart) {
  // For each port and for standard or fixed printer, the chosen mode is saved and then read by a
  // new till in another folder; the saved file always holds "normal" and "Windows", and reading
  // gives fixed mode only when a fixed printer name is already set.
  struct Fall {
    const char* port;
    bool fest;  // a fixed printer instead of the standard printer
  };
  for (Fall f : {Fall{"Com5", false}, Fall{"Com8", true}, Fall{"LPT1", false}, Fall{"LPT2", true}}) {
    KassenUmgebung vorher;
    DruckerformZustand z;
    int port = 0;
    while (port_namen[static_cast<size_t>(port)] != std::string(f.port)) ++port;
    // Choosing the port first puts the till into direct mode, which the next step must leave.
    option1_gewaehlt(vorher.kasse, z, port);
    if (f.fest) {
      festen_drucker_waehlen(vorher.kasse, z, "Buero");
    } else {
      vorher.kasse.einst.drucker.modus = Druckermodus::system;
      check1_geaendert(vorher.kasse, z);
    }
    std::filesystem::create_directories(vorher.ordner.pfad / "daten");
    ASSERT_TRUE(speichern(vorher.kasse));
    auto gespeichert = datei_lesen(einstellungsdatei(vorher.umg));
    ASSERT_TRUE(gespeichert);
    EXPECT_EQ(zeilen_teilen(*gespeichert)[20], "normal") << f.port;
    EXPECT_EQ(zeilen_teilen(*gespeichert)[21], "Windows") << f.port;

    // The next start: a new till reads the stored file.
    KassenUmgebung neu;
    std::filesystem::create_directories(neu.ordner.pfad / "daten");
    ASSERT_TRUE(datei_schreiben(einstellungsdatei(neu.umg), *gespeichert));
    neu.kasse.einst.drucker.fester_drucker = f.fest ? "Buero" : "";
    EXPECT_EQ(laden(neu.kasse).stand, Lesestand::gelesen) << f.port;
    EXPECT_EQ(neu.kasse.einst.drucker.modus, f.fest ? Druckermodus::fest : Druckermodus::system) << f.port;
  }

  // A file stored so by an earlier version ("normal" beside a port) keeps the mode of line 21.
  auto alt = volle_datei();
  alt[20] = "normal";
  alt[21] = "Com6";
  schreiben(alt);
  lies();
  EXPECT_NE(k.einst.drucker.modus, Druckermodus::direkt);
  ASSERT_TRUE(speichern(k));
  EXPECT_EQ(zeilen_teilen(inhalt())[20], "normal");
}

// The file is never made worse by a save of values that were not read.
TEST_F(Einstellungsdatei, UnlesbareDateiWirdNurNachRueckfrageErsetzt) {
  // The stored read state decides, not the file: with unlesbar, speichern_frage returns a
  // question, speichern without consent fails with an empty reason and leaves the file, and
  // speichern(k, true) writes.
  schreiben(volle_datei());
  const std::string vorher = inhalt();
  // The last reading failed (a read error); the file is readable again now.
  k.einst.lesestand = Lesestand::unlesbar;
  k.einst.gruppen_name[0] = "Neu";
  auto frage = speichern_frage(k);
  ASSERT_TRUE(frage);
  EXPECT_EQ(utf8(frage->titel), "ACHTUNG");
  Ergebnis<> ohne_antwort = speichern(k);
  EXPECT_FALSE(ohne_antwort);
  EXPECT_EQ(ohne_antwort.grund(), "") << "declined: nothing more to tell";
  EXPECT_EQ(inhalt(), vorher);

  EXPECT_TRUE(speichern(k, true));
  EXPECT_EQ(zeilen_teilen(inhalt())[0], "Neu");
}

TEST_F(Einstellungsdatei, LesefehlerDerDateiMeldetBeschaedigt) {
  // A named pipe in place of the file cannot be read by any user, root included.
  std::filesystem::remove(datei);
  ASSERT_EQ(::mkfifo(datei.c_str(), 0644), 0);
  k.einst.gruppen_name[0] = "Vorher";
  // The read state is unlesbar, a message titled ACHTUNG is left, values stay, and a later save
  // needs consent and fails without it.
  EXPECT_EQ(lies(), Lesestand::unlesbar);
  EXPECT_EQ(utf8(gemeldet.back().titel), "ACHTUNG");
  EXPECT_EQ(k.einst.gruppen_name[0], "Vorher");
  EXPECT_TRUE(speichern_frage(k));
  EXPECT_FALSE(speichern(k));
}

TEST_F(Einstellungsdatei, AnschriftDieNichtGelesenWurdeBleibtBeimSpeichernErhalten) {
  // Started without a settings file; the file appears later (copied in) and is read.
  schreiben(volle_datei());
  lies();
  k.einst.gruppen_name[0] = "Neu";
  ASSERT_TRUE(speichern(k));
  auto zeilen = zeilen_teilen(inhalt());
  EXPECT_EQ(zeilen[0], "Neu");
  EXPECT_EQ(zeilen[14], w1252("Bäckerei Sonne"));
  EXPECT_EQ(zeilen[17], "Tel. 01234 5678");
}

TEST_F(Einstellungsdatei, SchreibfehlerWirdGemeldetUndAlteDateiBleibt) {
  schreiben(volle_datei());
  const std::string vorher = inhalt();
  lies();
  k.einst.gruppen_name[0] = "Neu";
  // Failing every write through the hook leaves the old file and yields a critical message titled
  // ACHTUNG.
  schreibfehler_fuer_test = [](const std::filesystem::path&) { return true; };
  Ergebnis<> gespeichert = speichern(k);
  schreibfehler_fuer_test = nullptr;
  EXPECT_FALSE(gespeichert);
  EXPECT_EQ(inhalt(), vorher);
  EXPECT_EQ(gespeichert.fehlermeldung().symbol, Symbol::kritisch);
  EXPECT_EQ(utf8(gespeichert.fehlermeldung().titel), "ACHTUNG");
}

// Without the daten folder a first start is needed; erststart_speichern writes the address with
// commas turned to full stops and spaces trimmed, plus the start values, which a new till then
// reads back.
TEST_F(Einstellungsdatei, ErststartSchreibtAnschriftUndDesignwerte) {
  std::filesystem::remove_all(u.ordner.pfad / "daten");
  EXPECT_TRUE(erststart_noetig(u.umg));
  ASSERT_TRUE(erststart_speichern(k, {w1252("Kiosk am Markt"), "Markt 1, Eingang B", "", "  Tel. 0815  "}));
  EXPECT_FALSE(erststart_noetig(u.umg));
  EXPECT_EQ(k.firma[1], "Markt 1. Eingang B");

  Kasse neu;
  neu.umg = &u.umg;
  ASSERT_TRUE(firmendaten_lesen(neu));
  EXPECT_EQ(neu.firma[0], w1252("Kiosk am Markt"));
  EXPECT_EQ(neu.firma[3], "Tel. 0815");
  EXPECT_EQ(laden(neu).stand, Lesestand::gelesen);
  EXPECT_EQ(neu.einst.gruppen_name[0], "Ware 19%");
  EXPECT_EQ(gemeldet.size(), 0u);
}

TEST_F(Einstellungsdatei, ErststartFuelltNurDieAnschriftEinerDateiOhneAnschrift) {
  // Saved after the first-start question was put off: everything but the address is set.
  auto zeilen = volle_datei();
  // A file whose address lines are empty also needs a first start, and erststart_speichern then
  // changes only indexes 14..17; a short, damaged file does not need one.
  for (size_t i = 14; i < 18; ++i) zeilen[i] = "";
  schreiben(zeilen);
  EXPECT_TRUE(erststart_noetig(u.umg));
  ASSERT_TRUE(erststart_speichern(k, {"Kiosk", "Markt 1", "", ""}));
  zeilen[14] = "Kiosk";
  zeilen[15] = "Markt 1";
  EXPECT_EQ(inhalt(), zeilen_text(zeilen));
  EXPECT_FALSE(erststart_noetig(u.umg));

  // A damaged file is not a new installation: it is left to the damaged-file message.
  auto kurz = volle_datei();
  kurz.resize(5);
  schreiben(kurz);
  EXPECT_FALSE(erststart_noetig(u.umg));
}

TEST_F(Einstellungsdatei, DemoLadenIstVollstaendigUndBleibtBeimSpeichernGleich) {
  // QUOVANA_QUELLE is the source tree path; the demo file must read completely without messages
  // and save back identically.
  auto demo = datei_lesen(std::filesystem::path(QUOVANA_QUELLE) / "data" / "demo" / "daten" / "Quovana.dat");
  ASSERT_TRUE(demo);
  ASSERT_TRUE(datei_schreiben(datei, *demo));
  ASSERT_TRUE(firmendaten_lesen(k));
  EXPECT_EQ(lies(), Lesestand::gelesen);
  EXPECT_EQ(meldungen(), 0u);
  EXPECT_FALSE(k.firma[0].empty());
  ASSERT_TRUE(speichern(k));
  EXPECT_EQ(inhalt(), *demo);
}

}  // namespace
}  // namespace quovana
