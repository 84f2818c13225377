// A scripted till day on a simulated page cache, cut at every disk operation: once keeping only
// what was synced, once keeping a torn prefix of the unsynced writes of each file. After the
// cut the till starts again and the books must agree: no number twice, the counter at least
// the highest stored number, every receipt in archive, journal and totals or in none, the
// totals those of the journal since the closing, no torn line, and nothing lost that was
// posted before the cut.
#include <gtest/gtest.h>

#include <random>

#include "base/dateien.h"
#include "register/dispatch.h"
#include "register/kasse_laden.h"
#include "register/protokoll_buchen.h"
#include "register/tagesabschluss.h"
#include "register/zusatz_buchen.h"
#include "support/fakes.h"
#include "support/tippen.h"
#include "support/invarianten.h"
#include "support/sim_dateisystem.h"

namespace quovana {
namespace {

using test::Ausfall;
using test::SimDateisystem;
using test::Stromausfall;

struct Tag : test::FakeDienste<test::FakeDialoge> {
  SimDateisystem fs;
  Kasse kasse;
  BonNr gebucht = 0;  // the highest receipt number a completed step posted

  Tag() {
    umg.ordner = "/laden";
    dateien_umleiten(&fs);
  }
  ~Tag() {
    umg.buchungen.reset();  // its log closes its file on the simulated disk
    dateien_umleiten(nullptr);
  }

  void starten() {
    kasse = Kasse{};
    kasse_starten(kasse, umg, 1900, 700);
    kasse.firma = {"Baeckerei Beispiel", "Hauptstrasse 1", "12345 Musterstadt", ""};
    auto s = std::make_shared<Buchungsstand>();
    s->fs = &fs;
    umg.buchungen = s;
    kasse_laden(kasse);
    test::bedienen(kasse);
    fokus_auf(kasse, 0);
  }
  void tippe(const std::string& t) { test::tippe(kasse, t); }
  void taste(int feld, int code) {
    test::taste(kasse, feld, code);
    test::bedienen(kasse);
  }
  void zeile(const std::string& preis, int gruppe) {
    tippe(preis);
    taste(0, taste::f5 + gruppe);
  }
  void bar() {
    taste(0, taste::f3);
    tippe("50");
    taste(3, taste::f3);
  }

  // The day: sales, a void, a cancel, a card payment, extra income and an expense, the closing,
  // and the sales after it once the till has started again.
  void ablauf() {
    starten();
    auto schritt = [&](const std::function<void()>& f) {
      f();
      gebucht = std::max(gebucht, kasse.bon_nr);
    };
    schritt([&] { zeile("2,50", 0), zeile("1,20", 1), bar(); });
    schritt([&] { zeile("3,00", 0), zeile("0,99", 2), taste(0, taste::f10), bar(); });
    schritt([&] {
      zeile("4,00", 1);
      dialoge.antworten = {true};
      taste(0, taste::f9);
    });
    schritt([&] {
      zeile("7,00", 1);
      taste(0, taste::f3);
      dialoge.antworten = {true};
      taste(3, taste::f2);
    });
    schritt([&] {
      std::string w = "10,00";
      zusatz_uebernehmen(kasse, ZusatzArt::einnahmen, w, "Wechselgeld");
    });
    schritt([&] {
      std::string w = "3,40";
      zusatz_uebernehmen(kasse, ZusatzArt::ausgaben, w, "Porto");
    });
    schritt([&] { zeile("1,10", 0), bar(); });
    schritt([&] {
      Uebersicht ue;
      AbschlussLauf lauf;
      Abschluss a = abschluss_vorbereiten(kasse, ue);
      abschluss_durchfuehren(kasse, a, a.text, AbschlussKnopf::nur_speichern, lauf);
    });
    // The closing ends the program; the till starts again for the next sales.
    starten();
    schritt([&] { zeile("5,00", 0), bar(); });
    schritt([&] { zeile("6,00", 1), bar(); });
  }
};

TEST(Stromausfall, JederSchrittBeideArten) {
  long schritte = 0;
  {
    Tag t;
    t.ablauf();
    schritte = t.fs.schritte;
    ASSERT_EQ(t.kasse.bon_nr, 9) << "6 sales, 2 vouchers and the closing";
    ASSERT_EQ(test::invarianten_pruefen(t.kasse), std::vector<std::string>{});
  }
  ASSERT_GT(schritte, 20);
  std::mt19937 zufall(7);
  for (Ausfall art : {Ausfall::nur_synced, Ausfall::praefix}) {
    for (long n = 1; n <= schritte; ++n) {
      SCOPED_TRACE((art == Ausfall::nur_synced ? "nur synced, Schritt " : "Praefix, Schritt ") + std::to_string(n));
      Tag t;
      t.fs.ausfall_bei = n;
      try {
        t.ablauf();
      } catch (const Stromausfall&) {
      }
      t.fs.stromausfall(art, [&](std::uint64_t m) { return m == 0 ? 0 : zufall() % (m + 1); });
      t.dialoge.gezeigt.clear();
      t.starten();
      for (const auto& d : t.dialoge.gezeigt) ADD_FAILURE() << d.text;
      EXPECT_EQ(test::invarianten_pruefen(t.kasse), std::vector<std::string>{});
      EXPECT_GE(t.kasse.bon_nr, t.gebucht) << "a posted receipt is lost";
    }
  }
}

}  // namespace
}  // namespace quovana
