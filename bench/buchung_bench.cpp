// The recoverable posting against the bare cost of the durable writes a sale needs, in one
// run on the same disk: a whole sale (three lines, payment, completion and posting) and, as
// the baseline, two fsync'd appends (receipt file, journal) and two temporary-file rewrites
// (counter, day totals) of the same sizes. The ratio of the two times is the posting's cost.
#include <benchmark/benchmark.h>

#include "base/dateien.h"
#include "books/tagessummen.h"
#include "output/bon_archiv.h"
#include "register/dispatch.h"
#include "register/kasse_laden.h"
#include "support/fakes.h"

namespace {

using namespace quovana;

void tippe(Kasse& k, const char* text) {
  for (const char* c = text; *c; ++c) tippen(k, *c);
}

void verkauf(Kasse& k) {
  tippe(k, "2");
  text1_KeyUp(k, 0, taste::x);
  tippe(k, "1,50");
  text1_KeyUp(k, 0, taste::f5);
  tippe(k, "2,40");
  text1_KeyUp(k, 0, taste::f6);
  tippe(k, "0,99");
  text1_KeyUp(k, 0, taste::f7);
  text1_KeyUp(k, 0, taste::f3);
  tippe(k, "20");
  text1_KeyUp(k, 3, taste::f3);
}

void BM_BuchungVerkauf(benchmark::State& state) {
  test::KassenUmgebung u;
  Kasse& k = u.kasse;
  k.firma = {"Baeckerei Beispiel", "Hauptstrasse 1", "12345 Musterstadt", ""};
  kasse_laden(k);
  fokus_auf(k, 0);
  for (auto _ : state) {
    verkauf(k);
    if (k.bon_offen != 0 || !u.dialoge.gezeigt.empty()) {
      state.SkipWithError("receipt not completed");
      break;
    }
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_BuchungVerkauf)->Unit(benchmark::kMillisecond)->MinTime(3.0);

void BM_BuchungBlankeSchreibvorgaenge(benchmark::State& state) {
  test::KassenUmgebung u;
  Kasse& k = u.kasse;
  k.firma = {"Baeckerei Beispiel", "Hauptstrasse 1", "12345 Musterstadt", ""};
  kasse_laden(k);
  fokus_auf(k, 0);
  verkauf(k);  // one real sale gives the sizes of the four records
  const std::string archiv(archiv_satz(k.bon).size(), 'a'), journal(120, 'j'), nummer = bon_nr_inhalt(k.bon_nr),
                                                                               summen = abschluss_inhalt(k);
  const auto ordner = u.ordner.pfad / "blank";
  std::filesystem::create_directories(ordner);
  for (auto _ : state) {
    bool ok = datei_schreiben(ordner / "bon.txt", nummer) && datei_anhaengen(ordner / "bon.txt.tage", archiv) &&
              datei_anhaengen(ordner / "journal.cvs", journal) && datei_schreiben(ordner / "abschluss", summen);
    if (!ok) {
      state.SkipWithError("write failed");
      break;
    }
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_BuchungBlankeSchreibvorgaenge)->Unit(benchmark::kMillisecond)->MinTime(3.0);

}  // namespace

BENCHMARK_MAIN();
