// Soak run: 100,000 receipts posted through the core, every durable write on the real disk.
// Prints time per receipt and resident memory for each block of 10,000 receipts (they must stay
// flat from the first block to the last) and checks at the end that the day totals equal the
// journal's events and every receipt is in all books.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>

#include "register/dispatch.h"
#include "register/kasse_laden.h"
#include "support/fakes.h"
#include "support/tippen.h"
#include "support/invarianten.h"

namespace {

using namespace quovana;

constexpr int bloecke = 10, je_block = 10000;

double rss_mb() {
  std::ifstream f("/proc/self/statm");
  long seiten = 0, resident = 0;
  f >> seiten >> resident;
  return static_cast<double>(resident) * static_cast<double>(::sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

using quovana::test::tippe;

void BM_Dauerlauf(benchmark::State& state) {
  for (auto _ : state) {
    test::KassenUmgebung u;
    Kasse& k = u.kasse;
    k.firma = {"Baeckerei Beispiel", "Hauptstrasse 1", "12345 Musterstadt", ""};
    kasse_laden(k);
    test::bedienen(k);
    fokus_auf(k, 0);
    for (int b = 0; b < bloecke; ++b) {
      auto start = std::chrono::steady_clock::now();
      for (int i = 0; i < je_block; ++i) {
        tippe(k, "1,50");
        text1_KeyUp(k, 0, taste::f5);
        tippe(k, "2,40");
        text1_KeyUp(k, 0, taste::f6);
        text1_KeyUp(k, 0, taste::f3);
        if (i % 3 == 0) {
          text1_KeyUp(k, 3, taste::f2);
        } else {
          tippe(k, "5");
          text1_KeyUp(k, 3, taste::f3);
        }
        // The card question is expected; any message means a receipt was not stored.
        for (const auto& d : u.dialoge.gezeigt)
          if (!d.frage) std::printf("Meldung: %s\n", utf8(d.text).c_str());
        if (k.bon_offen != 0 || u.dialoge.gezeigt.size() > (i % 3 == 0 ? 1u : 0u)) {
          state.SkipWithError("receipt not completed");
          return;
        }
        u.dialoge.gezeigt.clear();
      }
      std::chrono::duration<double, std::milli> dauer = std::chrono::steady_clock::now() - start;
      std::printf("Bons %6d-%6d: %.3f ms je Bon, %.1f MB resident\n", b * je_block + 1, (b + 1) * je_block,
                  dauer.count() / je_block, rss_mb());
      std::fflush(stdout);
      if (b == 0) state.counters["ms_je_bon_erste"] = dauer.count() / je_block;
      if (b == 0) state.counters["mb_erste"] = rss_mb();
      if (b == bloecke - 1) state.counters["ms_je_bon_letzte"] = dauer.count() / je_block;
      if (b == bloecke - 1) state.counters["mb_letzte"] = rss_mb();
    }
    auto fehler = test::invarianten_pruefen(k);
    for (const auto& f : fehler) std::printf("VERLETZT: %s\n", f.c_str());
    if (!fehler.empty()) state.SkipWithError("books disagree");
  }
}
BENCHMARK(BM_Dauerlauf)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
