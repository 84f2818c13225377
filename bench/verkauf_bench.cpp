// Whole sales on the real disk: three lines, payment, completion and posting, with every
// durable write (receipt number, archive, journal, day totals). The time per receipt.
#include <benchmark/benchmark.h>

#include "register/dispatch.h"
#include "register/kasse_laden.h"
#include "support/fakes.h"
#include "support/tippen.h"

namespace {

using namespace quovana;

using quovana::test::tippe;

void BM_Verkauf(benchmark::State& state) {
  test::KassenUmgebung u;
  Kasse& k = u.kasse;
  k.firma = {"Baeckerei Beispiel", "Hauptstrasse 1", "12345 Musterstadt", ""};
  k.schlusszeile = "Vielen Dank fuer Ihren Einkauf";
  kasse_laden(k);
  test::bedienen(k);
  fokus_auf(k, 0);
  for (auto _ : state) {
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
    if (k.bon_offen != 0 || !u.dialoge.gezeigt.empty()) {
      state.SkipWithError("receipt not completed");
      break;
    }
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_Verkauf)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
