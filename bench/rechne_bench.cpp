// Booking lines into one receipt through the register model: the time per line, at the start
// of a receipt and deep into a long one, so that growth with the receipt length shows.
#include <benchmark/benchmark.h>

#include "register/dispatch.h"
#include "register/rechne.h"
#include "support/fakes.h"

namespace {

using namespace quovana;

// Books `state.range(0)` lines before the timed part, then times one more line per iteration,
// so each measured line lands on a receipt of that length.
void BM_ZeileBuchen(benchmark::State& state) {
  test::KassenUmgebung u;
  Kasse& k = u.kasse;
  k.bon.reserve(1 << 20);
  auto eine_zeile = [&k] {
    k.text1[0].text = "2,50";
    k.text1[1].text = "3";
    text1_KeyUp(k, 0, taste::f5);
  };
  const long vorher = state.range(0);
  long gebucht = 0;
  for (auto _ : state) {
    state.PauseTiming();
    if (gebucht % 1000 == 0) {
      // A fresh receipt of the wanted length (a long receipt stays under the limit).
      k.bon.clear();
      k.bonsumme = 0;
      for (long i = 0; i < vorher; ++i) {
        k.text1[0].text = "0,01";
        k.text1[1].text = "1";
        text1_KeyUp(k, 0, taste::f5);
      }
    }
    state.ResumeTiming();
    eine_zeile();
    ++gebucht;
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ZeileBuchen)->Arg(0)->Arg(1000)->Arg(10000);

// 1,000 lines into one receipt, timed as a whole: the median time per line is the total / 1000.
void BM_TausendZeilen(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    test::KassenUmgebung u;
    Kasse& k = u.kasse;
    state.ResumeTiming();
    for (int i = 0; i < 1000; ++i) {
      k.text1[0].text = "2,50";
      k.text1[1].text = "3";
      text1_KeyUp(k, 0, taste::f5);
    }
    benchmark::DoNotOptimize(k.bon.data());
  }
  state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_TausendZeilen)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
