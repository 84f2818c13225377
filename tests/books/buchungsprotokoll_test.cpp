#include "books/buchungsprotokoll.h"

#include <gtest/gtest.h>

#include <random>

#include "base/zahltext.h"
#include "support/fakes.h"
#include "support/protokoll_ereignisse.h"
#include "support/sim_dateisystem.h"

namespace quovana {
namespace {

const std::string kasse = "Kasse 1";
const std::filesystem::path laden = "/laden";
const std::string dezember = "/laden/daten/protokoll/2026-12.log";

// The bytes of a month file with the start record and `n` sales, as the writer makes them.
std::string monatsdatei(int n) {
  test::SimDateisystem fs;
  Buchungsprotokoll p(fs, laden, kasse);
  EXPECT_TRUE(p.oeffnen());
  for (int i = 1; i <= n; ++i) {
    Ereignis e = test::barverkauf(i);
    EXPECT_TRUE(p.anhaengen(e));
  }
  return *fs.inhalt(dezember);
}

TEST(Buchungsprotokoll, SchreibtKetteUndFolgeUndLiestSieWieder) {
  test::SimDateisystem fs;
  std::vector<Ereignis> geschrieben;
  {
    Buchungsprotokoll p(fs, laden, kasse);
    ASSERT_TRUE(p.oeffnen());
    for (int i = 1; i <= 3; ++i) {
      geschrieben.push_back(test::barverkauf(i, test::zeit(12, 30 + i / 3, 10)));
      ASSERT_TRUE(p.anhaengen(geschrieben.back()));
    }
    // The new year opens a new month file that goes on from December's last record.
    geschrieben.push_back(test::barverkauf(4, test::zeit(1, 2, 8, 2027)));
    ASSERT_TRUE(p.anhaengen(geschrieben.back()));
    EXPECT_EQ(p.stand().folge, 5u);
  }
  fs.stromausfall(test::Ausfall::nur_synced);  // everything appended was committed

  auto dez = protokoll_lesen(*fs.inhalt(dezember), "dez", kasse);
  ASSERT_EQ(dez.fehler, ProtokollFehler::keiner) << dez.meldung;
  ASSERT_EQ(dez.ereignisse.size(), 4u);
  EXPECT_EQ(dez.ereignisse[0].art, Ereignisart::start);
  EXPECT_EQ(dez.ereignisse[0].text, kasse);
  EXPECT_EQ(dez.ereignisse[0].folge, 0u);
  for (int i = 1; i <= 3; ++i)
    EXPECT_TRUE(dez.ereignisse[static_cast<size_t>(i)] == geschrieben[static_cast<size_t>(i) - 1]);
  EXPECT_FALSE(dez.ende_zerrissen);

  auto jan = protokoll_lesen(*fs.inhalt("/laden/daten/protokoll/2027-01.log"), "jan", kasse, dez.stand);
  ASSERT_EQ(jan.fehler, ProtokollFehler::keiner) << jan.meldung;
  ASSERT_EQ(jan.ereignisse.size(), 1u);
  EXPECT_TRUE(jan.ereignisse[0] == geschrieben[3]);
  // The continuation is checked: December's end without its last record does not fit.
  ProtokollStand falsch = dez.stand;
  falsch.folge = 3;
  EXPECT_EQ(protokoll_lesen(*fs.inhalt("/laden/daten/protokoll/2027-01.log"), "jan", kasse, falsch).fehler,
            ProtokollFehler::anschluss);

  Buchungsprotokoll wieder(fs, laden, kasse);
  ASSERT_TRUE(wieder.oeffnen());
  EXPECT_EQ(wieder.stand(), jan.stand);
}

// A write torn at any byte is a tail that was never committed: the reader reports no fault,
// keeps every whole record before it, and the writer cuts it and goes on behind it.
TEST(Buchungsprotokoll, ZerrissenesEndeAnJedemByteWirdAbgeschnitten) {
  const std::string ganz = monatsdatei(3);
  auto voll = protokoll_lesen(ganz, "x", kasse);
  ASSERT_EQ(voll.ereignisse.size(), 4u);
  const std::uint64_t kopf = voll.enden[0] - satz_kodieren(voll.ereignisse[0]).size();
  for (std::uint64_t n = kopf; n <= ganz.size(); ++n) {
    SCOPED_TRACE("Laenge " + std::to_string(n));
    auto p = protokoll_lesen(std::string_view(ganz).substr(0, n), "x", kasse);
    ASSERT_EQ(p.fehler, ProtokollFehler::keiner) << p.meldung;
    size_t ganze = 0;
    while (ganze < voll.enden.size() && voll.enden[ganze] <= n) ++ganze;
    ASSERT_EQ(p.ereignisse.size(), ganze);
    EXPECT_EQ(p.laenge, ganze ? voll.enden[ganze - 1] : kopf);
    EXPECT_EQ(p.ende_zerrissen, p.laenge != n);

    test::SimDateisystem fs;
    ASSERT_TRUE(fs.ordner_anlegen("/laden/daten"));
    ASSERT_TRUE(fs.ordner_anlegen("/laden/daten/protokoll"));
    fs.ablegen(dezember, ganz.substr(0, static_cast<size_t>(n)));
    Buchungsprotokoll w(fs, laden, kasse);
    ASSERT_TRUE(w.oeffnen());
    Ereignis e = test::barverkauf(99);
    ASSERT_TRUE(w.anhaengen(e));
    // A file cut before its start record gets the start record again.
    const size_t danach = ganze == 0 ? 2 : ganze + 1;
    EXPECT_EQ(e.folge, danach - 1);
    auto nachher = protokoll_lesen(*fs.inhalt(dezember), "x", kasse);
    ASSERT_EQ(nachher.fehler, ProtokollFehler::keiner) << nachher.meldung;
    EXPECT_EQ(nachher.ereignisse.size(), danach);
    EXPECT_FALSE(nachher.ende_zerrissen);
  }
  // A tail of zeros (the file grew, its bytes never came) is torn too.
  auto nullen = protokoll_lesen(ganz + std::string(4096, '\0'), "x", kasse);
  EXPECT_EQ(nullen.fehler, ProtokollFehler::keiner);
  EXPECT_TRUE(nullen.ende_zerrissen);
  EXPECT_EQ(nullen.laenge, ganz.size());
}

// Faults that are no torn tail: reported in German with the file and the record, the file
// untouched, no posting accepted.
TEST(Buchungsprotokoll, FehlerImInnernWerdenGemeldetUndSperren) {
  const std::string ganz = monatsdatei(4);
  auto voll = protokoll_lesen(ganz, "x", kasse);
  ASSERT_EQ(voll.enden.size(), 5u);
  auto satz = [&](size_t i) {
    size_t von = i == 0 ? voll.enden[0] - satz_kodieren(voll.ereignisse[0]).size() : voll.enden[i - 1];
    return ganz.substr(von, voll.enden[i] - von);
  };
  const size_t kopf = ganz.size() - satz(0).size() - satz(1).size() - satz(2).size() - satz(3).size() - satz(4).size();
  std::string anders = ganz;
  anders[voll.enden[1] + 30] ^= 1;  // inside record 2, whole records after it
  std::string version = ganz;
  version[8] = 2;
  std::string kopf_kaputt = ganz;
  kopf_kaputt[14] ^= 1;
  const std::string fremd =
      protokoll_kopf("Kasse 2", {}) + ganz.substr(kopf);  // the same records under another till's header
  const std::string k = ganz.substr(0, kopf);
  struct Fall {
    const char* name;
    std::string daten;
    ProtokollFehler fehler;
    const char* im_text;
  } faelle[] = {
      {"Pruefsumme", anders, ProtokollFehler::beschaedigt, "bei Satz Nr. 2 (Byte"},
      {"neuere Version", version, ProtokollFehler::version, "neueren Programmversion geschrieben (Format 2"},
      {"Kopf", kopf_kaputt, ProtokollFehler::kopf, "beschädigten Dateikopf"},
      {"fremde Kasse", fremd, ProtokollFehler::fremd, "gehört zur Kasse \"Kasse 2\""},
      {"Luecke", k + satz(0) + satz(1) + satz(3) + satz(4), ProtokollFehler::luecke,
       "nach Satz Nr. 1 folgt Satz Nr. 3"},
      {"doppelt", k + satz(0) + satz(1) + satz(2) + satz(2) + satz(3), ProtokollFehler::doppelt,
       "den Satz Nr. 2 ein zweites Mal"},
      {"vertauscht", k + satz(0) + satz(1) + satz(3) + satz(2) + satz(4), ProtokollFehler::luecke,
       "nach Satz Nr. 1 folgt Satz Nr. 3"},
      {"fremder Satz", k + satz(0) + satz(1) + satz_kodieren(test::barverkauf(7)), ProtokollFehler::doppelt,
       "den Satz Nr. 0 ein zweites Mal"},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.name);
    auto p = protokoll_lesen(f.daten, "daten/protokoll/2026-12.log", kasse);
    EXPECT_EQ(p.fehler, f.fehler);
    EXPECT_NE(p.meldung.find("daten/protokoll/2026-12.log"), std::string::npos) << p.meldung;
    EXPECT_NE(p.meldung.find(f.im_text), std::string::npos) << p.meldung;
    EXPECT_NE(p.meldung.find("kann kein Bon abgeschlossen werden"), std::string::npos) << p.meldung;

    test::SimDateisystem fs;
    ASSERT_TRUE(fs.ordner_anlegen("/laden/daten"));
    ASSERT_TRUE(fs.ordner_anlegen("/laden/daten/protokoll"));
    fs.ablegen(dezember, f.daten);
    Buchungsprotokoll w(fs, laden, kasse);
    Ergebnis<> r = w.oeffnen();
    EXPECT_FALSE(r);
    EXPECT_EQ(utf8(r.grund()), p.meldung);
    Ereignis e = test::barverkauf(99);
    EXPECT_FALSE(w.anhaengen(e));
    EXPECT_EQ(fs.inhalt(dezember), f.daten);
  }
}

// The engine under a power cut at every operation, in both modes: the log opens again without
// a fault, holds every record whose append returned, no other record than those appended, and
// takes the next record.
TEST(Buchungsprotokoll, StromausfallBeiJedemSchritt) {
  auto lauf = [](test::SimDateisystem& fs, int& bestaetigt) {
    Buchungsprotokoll p(fs, laden, kasse);
    if (!p.oeffnen()) return false;
    for (int i = 1; i <= 6; ++i) {
      Ereignis e = test::barverkauf(i, i <= 3 ? test::zeit(11, 30) : test::zeit(12, 1));
      if (!p.anhaengen(e)) return false;
      bestaetigt = i;
    }
    return true;
  };
  test::SimDateisystem zaehlen;
  int n = 0;
  ASSERT_TRUE(lauf(zaehlen, n));
  const long schritte = zaehlen.schritte;
  std::mt19937_64 zufall(7);
  for (long bei = 1; bei <= schritte; ++bei) {
    for (auto art : {test::Ausfall::nur_synced, test::Ausfall::praefix, test::Ausfall::praefix}) {
      SCOPED_TRACE("Schritt " + std::to_string(bei));
      test::SimDateisystem fs;
      fs.ausfall_bei = bei;
      int bestaetigt = 0;
      EXPECT_THROW(lauf(fs, bestaetigt), test::Stromausfall);
      fs.stromausfall(art, [&](std::uint64_t grenze) { return zufall() % (grenze + 1); });

      Buchungsprotokoll p(fs, laden, kasse);
      Ergebnis<> r = p.oeffnen();
      ASSERT_TRUE(r) << utf8(r.grund());
      std::vector<Ereignis> alle;
      for (const char* name : {"2026-11.log", "2026-12.log"}) {
        auto inhalt = fs.inhalt(std::string("/laden/daten/protokoll/") + name);
        if (!inhalt) continue;
        auto d = protokoll_lesen(*inhalt, name, kasse);
        ASSERT_EQ(d.fehler, ProtokollFehler::keiner) << d.meldung;
        alle.insert(alle.end(), d.ereignisse.begin(), d.ereignisse.end());
      }
      const int gespeichert = alle.empty() ? 0 : static_cast<int>(alle.size()) - 1;
      EXPECT_GE(gespeichert, bestaetigt);
      for (int i = 1; i <= gespeichert; ++i) EXPECT_EQ(alle[static_cast<size_t>(i)].bon_nr, i);
      Ereignis e = test::barverkauf(50, test::zeit(12, 2));
      ASSERT_TRUE(p.anhaengen(e));
      EXPECT_EQ(e.folge, static_cast<std::uint64_t>(gespeichert + 1));
    }
  }
}

// A full disk refuses the record and leaves the log where it stood; once there is space the
// next record follows without a gap.
TEST(Buchungsprotokoll, VollerDatentraegerLaesstNichtsHalbes) {
  test::SimDateisystem fs;
  Buchungsprotokoll p(fs, laden, kasse);
  ASSERT_TRUE(p.oeffnen());
  Ereignis a = test::barverkauf(1);
  ASSERT_TRUE(p.anhaengen(a));
  const std::string vorher = *fs.inhalt(dezember);
  fs.platz = vorher.size() + 10;
  Ereignis b = test::barverkauf(2);
  Ergebnis<> r = p.anhaengen(b);
  EXPECT_FALSE(r);
  EXPECT_NE(utf8(r.grund()).find("Datenträger voll"), std::string::npos);
  EXPECT_EQ(fs.inhalt(dezember), vorher);
  EXPECT_EQ(p.stand().folge, 2u);
  fs.platz.reset();
  ASSERT_TRUE(p.anhaengen(b));
  EXPECT_EQ(b.folge, 2u);
  EXPECT_EQ(protokoll_lesen(*fs.inhalt(dezember), "x", kasse).ereignisse.size(), 3u);
}

// The real disk: the writer's files as they are on a real file system.
TEST(Buchungsprotokoll, AufDerEchtenPlatte) {
  test::TempOrdner ordner;
  std::filesystem::create_directories(ordner.pfad / "daten");
  {
    Buchungsprotokoll p(posix_dateisystem(), ordner.pfad, kasse);
    ASSERT_TRUE(p.oeffnen());
    for (int i = 1; i <= 3; ++i) {
      Ereignis e = test::barverkauf(i);
      ASSERT_TRUE(p.anhaengen(e));
    }
  }
  Buchungsprotokoll p(posix_dateisystem(), ordner.pfad, kasse);
  ASSERT_TRUE(p.oeffnen());
  EXPECT_EQ(p.stand().folge, 4u);
  EXPECT_EQ(p.gelesen().ereignisse.size(), 4u);
  EXPECT_FALSE(std::filesystem::exists(ordner.pfad / "daten" / "protokoll" / "2026-12.log.neu"));
}

// The start's list: the records after the last checkpoint, across the month change; a month
// file that does not go on from the one before is reported.
TEST(Buchungsprotokoll, SaetzeSeitDemLetztenPruefpunkt) {
  test::SimDateisystem fs;
  {
    Buchungsprotokoll p(fs, laden, kasse);
    ASSERT_TRUE(p.oeffnen());
    std::vector<Ereignis> ereignisse = {
        test::barverkauf(1, test::zeit(11, 30)), test::barverkauf(2, test::zeit(11, 30)),
        test::barverkauf(3, test::zeit(11, 30)), test::barverkauf(4, test::zeit(12, 1))};
    ereignisse[1].art = Ereignisart::pruefpunkt;
    for (auto& e : ereignisse) ASSERT_TRUE(p.anhaengen(e));
  }
  Nachholliste liste;
  ASSERT_TRUE(protokoll_seit_pruefpunkt(fs, laden, kasse, liste));
  ASSERT_TRUE(liste.pruefpunkt);
  EXPECT_EQ(liste.pruefpunkt->folge, 2u);
  ASSERT_EQ(liste.danach.size(), 2u);
  EXPECT_EQ(liste.danach[0].bon_nr, 3);
  EXPECT_EQ(liste.danach[1].bon_nr, 4);

  // Without a checkpoint: every record after the start record.
  test::SimDateisystem ohne;
  {
    Buchungsprotokoll p(ohne, laden, kasse);
    ASSERT_TRUE(p.oeffnen());
    Ereignis e = test::barverkauf(1);
    ASSERT_TRUE(p.anhaengen(e));
  }
  ASSERT_TRUE(protokoll_seit_pruefpunkt(ohne, laden, kasse, liste));
  EXPECT_FALSE(liste.pruefpunkt);
  ASSERT_EQ(liste.danach.size(), 1u);

  // November's last record gone: December no longer goes on from it.
  const std::string nov = "/laden/daten/protokoll/2026-11.log";
  auto d = protokoll_lesen(*fs.inhalt(nov), "x", kasse);
  fs.ablegen(nov, fs.inhalt(nov)->substr(0, d.enden[d.enden.size() - 2]));
  Ergebnis<> r = protokoll_seit_pruefpunkt(fs, laden, kasse, liste);
  ASSERT_FALSE(r);
  EXPECT_NE(utf8(r.grund()).find("daten/protokoll/2026-11.log endet mit Satz Nr. 2"), std::string::npos)
      << utf8(r.grund());
}

// The start reads from the last checkpoint the note names; the log goes on exactly as after a
// whole read. A note that does not fit (garbage, or past the file's end) means the whole read.
TEST(Buchungsprotokoll, OeffnenAbDemLetztenPruefpunkt) {
  test::SimDateisystem fs;
  ProtokollStand ende;
  {
    Buchungsprotokoll p(fs, laden, kasse);
    ASSERT_TRUE(p.oeffnen());
    for (int i = 1; i <= 5; ++i) {
      Ereignis e = test::barverkauf(i);
      ASSERT_TRUE(p.anhaengen(e));
      if (i == 3) {
        Ereignis pp;
        pp.art = Ereignisart::pruefpunkt;
        pp.zeit = test::zeit(12, 11);
        ASSERT_TRUE(p.anhaengen(pp));
      }
    }
    ende = p.stand();
  }
  const std::string notiz = "/laden/daten/protokoll/2026-12.pruefpunkt";
  ASSERT_TRUE(fs.inhalt(notiz).has_value());
  const std::string richtig = *fs.inhalt(notiz);
  struct Fall {
    const char* name;
    std::string notiz;
    size_t saetze;  // records read
  };
  std::string vorbei = richtig;
  vorbei[16] = static_cast<char>(0x7f);  // the end lies far beyond the file
  const Fall faelle[] = {{"Notiz", richtig, 3}, {"Unsinn", "QVPRUEF1 kaputt", 7}, {"hinter dem Ende", vorbei, 7}};
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.name);
    fs.ablegen(notiz, f.notiz);
    Buchungsprotokoll p(fs, laden, kasse);
    ASSERT_TRUE(p.oeffnen());
    EXPECT_EQ(p.gelesen().ereignisse.size(), f.saetze);
    EXPECT_EQ(p.stand(), ende);
    EXPECT_EQ(p.gelesen().laenge, fs.inhalt(dezember)->size());
  }
  // Appending after a read from the checkpoint: the whole file still reads without a fault.
  Buchungsprotokoll p(fs, laden, kasse);
  fs.ablegen(notiz, richtig);
  ASSERT_TRUE(p.oeffnen());
  Ereignis e = test::barverkauf(6);
  ASSERT_TRUE(p.anhaengen(e));
  Protokolldatei ganz = protokoll_lesen(*fs.inhalt(dezember), "x", kasse);
  EXPECT_EQ(ganz.fehler, ProtokollFehler::keiner) << ganz.meldung;
  EXPECT_EQ(ganz.ereignisse.size(), 8u);
}

}  // namespace
}  // namespace quovana
