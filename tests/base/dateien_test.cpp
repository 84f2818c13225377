/*
 * Checks the file helpers that replace, append to, probe and delete files on the real disk.
 * Failures are forced through hooks: `schreibfehler_fuer_test` fails whole operations,
 * `schreibbudget_fuer_test` stops a write after a byte budget, and `schrittfehler_fuer_test` fails
 * one named step. After each failed write the tests require the old bytes and the old set of
 * folder entries, so a failure never leaves a temporary file or a partial record. `TearDown`
 * resets all three hooks so no injected fault reaches the next test.
 */
#include "base/dateien.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <vector>

#include "support/fakes.h"

namespace quovana {
namespace {

class Dateien : public ::testing::Test {
 protected:
  void TearDown() override {
    schreibfehler_fuer_test = nullptr;
    schreibbudget_fuer_test = nullptr;
    schrittfehler_fuer_test = nullptr;
  }
  // The disk fills up after `bytes` bytes of the next write.
  static void voll_nach(std::size_t bytes) {
    // The same budget applies to every path, so each write in a test is cut after `bytes` bytes
    // until the hook is reset.
    schreibbudget_fuer_test = [bytes](const std::filesystem::path&) { return std::optional<std::size_t>(bytes); };
  }
  std::vector<std::string> namen() const {
    std::vector<std::string> n;
    for (const auto& e : std::filesystem::directory_iterator(ordner.pfad)) n.push_back(e.path().filename().string());
    // Sorted, because directory order is unspecified and the tests compare whole lists.
    std::sort(n.begin(), n.end());
    return n;
  }
  test::TempOrdner ordner;
};

TEST_F(Dateien, SchreibenErsetztGanzUndHinterlaesstKeineTemporaerdatei) {
  auto pfad = ordner.pfad / "bon.txt";
  ASSERT_TRUE(datei_schreiben(pfad, " 17 \r\n"));
  ASSERT_TRUE(datei_schreiben(pfad, " 18 \r\n"));
  EXPECT_EQ(datei_lesen(pfad).value_or("?"), " 18 \r\n");
  int eintraege = 0;
  for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(ordner.pfad)) ++eintraege;
  // A single entry shows the replacement went through a temporary name that was renamed away.
  EXPECT_EQ(eintraege, 1);
}

TEST_F(Dateien, FehlgeschlagenesSchreibenLaesstDieAlteDateiStehen) {
  auto pfad = ordner.pfad / "abschluss";
  ASSERT_TRUE(datei_schreiben(pfad, "alt"));
  schreibfehler_fuer_test = [](const std::filesystem::path&) { return true; };
  EXPECT_FALSE(datei_schreiben(pfad, "neu"));
  EXPECT_FALSE(datei_anhaengen(pfad, "neu"));
  schreibfehler_fuer_test = nullptr;
  EXPECT_EQ(datei_lesen(pfad).value_or("?"), "alt");
  // A folder that does not exist fails for real.
  EXPECT_FALSE(datei_schreiben(ordner.pfad / "fehlt" / "x.txt", "neu"));
  EXPECT_FALSE(datei_anhaengen(ordner.pfad / "fehlt" / "x.txt", "neu"));
}

TEST_F(Dateien, AnhaengenSchreibtSatzFuerSatz) {
  auto pfad = ordner.pfad / "journal.cvs";
  ASSERT_TRUE(datei_anhaengen(pfad, "a;1\r\n"));
  ASSERT_TRUE(datei_anhaengen(pfad, "b;2\r\n"));
  EXPECT_EQ(datei_lesen(pfad).value_or("?"), "a;1\r\nb;2\r\n");
}

TEST_F(Dateien, VorhandenUndBeschreibbar) {
  EXPECT_FALSE(datei_vorhanden(ordner.pfad / "nichts"));
  EXPECT_FALSE(datei_vorhanden(ordner.pfad));  // a folder is no file
  ASSERT_TRUE(datei_schreiben(ordner.pfad / "da", ""));
  EXPECT_TRUE(datei_vorhanden(ordner.pfad / "da"));  // an empty file exists
  EXPECT_TRUE(ordner_beschreibbar(ordner.pfad));
  // Checking that the folder is writable creates a probe file named test.tmp and removes it again.
  EXPECT_FALSE(datei_vorhanden(ordner.pfad / "test.tmp"));  // the probe is removed again
  // A folder that does not exist is reported as not writable until `ordner_sicherstellen` creates
  // it.
  EXPECT_FALSE(ordner_beschreibbar(ordner.pfad / "bons3-2014"));
  EXPECT_TRUE(ordner_sicherstellen(ordner.pfad / "bons3-2014"));
  EXPECT_TRUE(std::filesystem::is_directory(ordner.pfad / "bons3-2014"));
  EXPECT_FALSE(datei_lesen(ordner.pfad / "nichts").has_value());
  EXPECT_FALSE(datei_lesen(ordner.pfad).has_value());
}

TEST_F(Dateien, LoeschenEinerFehlendenDateiIstKeinFehler) {
  // Deleting is idempotent, so a file that is already gone counts as success.
  EXPECT_TRUE(datei_loeschen(ordner.pfad / "fe.txt"));
  ASSERT_TRUE(datei_schreiben(ordner.pfad / "fe.txt", "1\r\n"));
  EXPECT_TRUE(datei_loeschen(ordner.pfad / "fe.txt"));
  EXPECT_FALSE(datei_vorhanden(ordner.pfad / "fe.txt"));
}

TEST_F(Dateien, VollePlatteMittenImSchreiben) {
  // The write starts, stores a few bytes and fails: nothing of it may stay behind.
  auto bon = ordner.pfad / "bon.txt";
  auto journal = ordner.pfad / "journal.cvs";
  ASSERT_TRUE(datei_schreiben(bon, " 17 \r\n"));
  ASSERT_TRUE(datei_anhaengen(journal, "a;1\r\n"));
  // After 3 of the bytes are stored, the replacement must still show " 17 \r\n". The append must
  // be cut back to its former 5 bytes.
  voll_nach(3);
  EXPECT_FALSE(datei_schreiben(bon, " 18 \r\n"));
  EXPECT_FALSE(datei_anhaengen(journal, "b;2;lang\r\n"));
  schreibbudget_fuer_test = nullptr;
  EXPECT_EQ(datei_lesen(bon).value_or("?"), " 17 \r\n");
  EXPECT_EQ(datei_lesen(journal).value_or("?"), "a;1\r\n");                  // the torn record is cut back
  EXPECT_EQ(namen(), (std::vector<std::string>{"bon.txt", "journal.cvs"}));  // no temporary file left
}

// Every way a write can fail once the file is open: the write itself, a disk that fills up in the
// middle of it, the fsync and the rename. The old content must stand and no temporary file or
// torn record may stay behind, for a file that existed and for one the write would create.
TEST_F(Dateien, FehlerNachDemOeffnenLassenDieAlteDateiGanz) {
  enum class Fehler { schreiben, mitte, fsync, umbenennen };
  struct Fall {
    const char* name;
    bool (*schreib)(const std::filesystem::path&);
    std::vector<Fehler> fehler;
  };
  // The rename step is only tried for `datei_schreiben`.
  const Fall faelle[] = {
      {"datei_schreiben", [](const std::filesystem::path& p) { return datei_schreiben(p, "neu;2;lang\r\n"); },
       {Fehler::schreiben, Fehler::mitte, Fehler::fsync, Fehler::umbenennen}},
      {"datei_anhaengen", [](const std::filesystem::path& p) { return datei_anhaengen(p, "neu;2;lang\r\n"); },
       {Fehler::schreiben, Fehler::mitte, Fehler::fsync}},
      {"satz_sicherstellen",
       [](const std::filesystem::path& p) {
         // The current size, or 0 for a missing file, is passed as the offset where the record
         // must stand.
         return satz_sicherstellen(p, datei_groesse(p).value_or(0), "neu;2;lang\r\n");
       },
       {Fehler::schreiben, Fehler::mitte, Fehler::fsync}},
  };
  int nr = 0;
  for (const Fall& f : faelle) {
    for (Fehler fehler : f.fehler) {
      for (bool vorhanden : {true, false}) {
        SCOPED_TRACE(std::string(f.name) + " / " + std::to_string(static_cast<int>(fehler)) +
                     (vorhanden ? " / vorhanden" : " / neu"));
        // Each of the 20 cases gets its own file, so leftovers of one case cannot mask another.
        auto pfad = ordner.pfad / ("datei" + std::to_string(nr++));
        if (vorhanden) {
          ASSERT_TRUE(datei_schreiben(pfad, "alt;1\r\n"));
        }
        // Taken after the old file is created, so any extra name left by the failed write shows
        // up.
        const auto vorher = namen();
        if (fehler == Fehler::mitte) {
          voll_nach(4);
        } else {
          const Schritt schritt = fehler == Fehler::schreiben ? Schritt::schreiben
                                  : fehler == Fehler::fsync   ? Schritt::fsync
                                                              : Schritt::umbenennen;
          schrittfehler_fuer_test = [schritt](Schritt s, const std::filesystem::path&) { return s == schritt; };
        }
        EXPECT_FALSE(f.schreib(pfad));
        // Hooks are cleared before the next iteration, whose setup write of "alt;1" would
        // otherwise fail too.
        schrittfehler_fuer_test = nullptr;
        schreibbudget_fuer_test = nullptr;
        // `test::lies` reports a missing file as "<fehlt>", so a failed write must not create the
        // file.
        EXPECT_EQ(test::lies(pfad), vorhanden ? "alt;1\r\n" : "<fehlt>");
        EXPECT_EQ(namen(), vorher);
      }
    }
  }
}

TEST_F(Dateien, LoeschenUndSyncKoennenFehlschlagen) {
  auto pfad = ordner.pfad / "fe.txt";
  ASSERT_TRUE(datei_schreiben(pfad, "1\r\n"));
  schreibfehler_fuer_test = [](const std::filesystem::path&) { return true; };
  EXPECT_FALSE(datei_loeschen(pfad));
  // With the hook set, the probe write fails as well, and the probe still must not remain.
  EXPECT_FALSE(ordner_beschreibbar(ordner.pfad));
  schreibfehler_fuer_test = nullptr;
  EXPECT_EQ(test::lies(pfad), "1\r\n");
  EXPECT_EQ(namen(), (std::vector<std::string>{"fe.txt"}));  // the probe is gone again
  schrittfehler_fuer_test = [](Schritt s, const std::filesystem::path&) { return s == Schritt::syncfs; };
  EXPECT_FALSE(dateisystem_syncen(ordner.pfad));
}

TEST_F(Dateien, PipeUndOrdnerStattDateiBlockierenNicht) {
  // Opening a named pipe without O_NONBLOCK would wait for a peer forever.
  auto pipe = ordner.pfad / "abschluss";
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0644), 0);
  EXPECT_FALSE(datei_lesen(pipe).has_value());
  EXPECT_FALSE(datei_anhaengen(pipe, "x\r\n"));
  std::filesystem::create_directory(ordner.pfad / "ordner");
  EXPECT_FALSE(datei_anhaengen(ordner.pfad / "ordner", "x\r\n"));
  // /dev/zero never ends and is refused rather than read.
  EXPECT_FALSE(datei_lesen("/dev/zero").has_value());
}

TEST_F(Dateien, ResteAbgebrochenerSchreibvorgaengeWerdenEntfernt) {
  for (const char* n : {"abschluss.tmp123456", "bon.txt.tmp7", "test.tmp", "abschluss", "x.tmp", "x.tmpa1", ".tmp1"})
    ASSERT_TRUE(datei_schreiben(ordner.pfad / n, "1"));
  std::filesystem::create_directory(ordner.pfad / "ordner.tmp5");
  // Three names are removed: the two that end in ".tmp" followed only by digits after a non-empty
  // stem, and the probe name test.tmp. "x.tmp", "x.tmpa1", ".tmp1" and the folder are kept.
  EXPECT_EQ(reste_entfernen(ordner.pfad), 3);
  EXPECT_EQ(namen(), (std::vector<std::string>{".tmp1", "abschluss", "ordner.tmp5", "x.tmp", "x.tmpa1"}));
  // A missing folder is not an error and removes nothing.
  EXPECT_EQ(reste_entfernen(ordner.pfad / "fehlt"), 0);
}

}  // namespace
}  // namespace quovana
