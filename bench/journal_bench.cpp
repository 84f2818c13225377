// A journal month of 50,000 lines: loaded into the viewer's table and sorted by an amount
// column, next to the system's `sort -t';'` on the same file in the same run.
#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <cstdlib>
#include <random>

#include "base/dateien.h"
#include "base/zahltext.h"
#include "books/journal_tabelle.h"
#include "support/fakes.h"

namespace {

using namespace quovana;

constexpr int zeilen_zahl = 50000;

// A month of postings as the till writes them: date, time, number, turnovers, totals, event.
const std::filesystem::path& journal_monat() {
  static test::TempOrdner ordner;
  static std::filesystem::path datei = [] {
    std::filesystem::path p = ordner.pfad / " 12- 2024.cvs";
    std::mt19937 zufall(42);
    std::string t = "Datum;Uhrzeit;Bon-Nr.;Umsatz 19%;Umsatz 7%;Umsatz0%;Bar-Bestand;Unbar-Best.;Vorgang; ? ; ? \r\n";
    double bar = 0, unbar = 0;
    for (int i = 1; i < zeilen_zahl; ++i) {
      double a = static_cast<double>(zufall() % 20000) / 100, b = static_cast<double>(zufall() % 5000) / 100;
      if (zufall() % 4 == 0)
        unbar += a + b;
      else
        bar += a + b;
      int tag = 1 + (i * 31) / zeilen_zahl, sek = (i * 37) % 86400;
      t += zweistellig(tag) + "-12-2024;" + zweistellig(sek / 3600) + "-" + zweistellig(sek / 60 % 60) + "-" +
           zweistellig(sek % 60) + ";" + zahl_text(i) + ";" + format_00(a, ",") + ";" + format_00(b, ",") + ";0,00;" +
           format_00(bar, ",") + ";" + format_00(unbar, ",") + ";Umsatz ;;;\r\n";
    }
    if (!datei_schreiben(p, t)) std::abort();  // no benchmark on a missing file
    return p;
  }();
  return datei;
}

void BM_JournalLadenUndSortieren(benchmark::State& state) {
  const auto& datei = journal_monat();
  for (auto _ : state) {
    JournalTabelle t;
    t.laden(datei);
    t.sortieren(3, ",", DatumsFolge{});
    benchmark::DoNotOptimize(t.zeilen().data());
  }
  state.counters["zeilen"] = zeilen_zahl;
}
BENCHMARK(BM_JournalLadenUndSortieren)->Unit(benchmark::kMillisecond)->UseRealTime();

// Loading alone, to tell the two parts apart.
void BM_JournalLaden(benchmark::State& state) {
  const auto& datei = journal_monat();
  for (auto _ : state) {
    JournalTabelle t;
    t.laden(datei);
    benchmark::DoNotOptimize(t.zeilen().data());
  }
}
BENCHMARK(BM_JournalLaden)->Unit(benchmark::kMillisecond)->UseRealTime();

double kinder_cpu_ms() {
  rusage r{};
  getrusage(RUSAGE_CHILDREN, &r);
  return (static_cast<double>(r.ru_utime.tv_sec + r.ru_stime.tv_sec) * 1e3 +
          static_cast<double>(r.ru_utime.tv_usec + r.ru_stime.tv_usec) / 1e3);
}

// The same file through the system's sort by the same column (as text, C locale). The
// processor time of the shell and sort is counted too ("kind_cpu_ms", per run), as on a busy
// machine the real time of both sides says little.
void BM_SortBefehl(benchmark::State& state) {
  const std::string befehl = "LC_ALL=C sort -t';' -k4,4 '" + journal_monat().string() + "' > /dev/null";
  const double vorher = kinder_cpu_ms();
  for (auto _ : state) {
    if (std::system(befehl.c_str()) != 0) state.SkipWithError("sort ist gescheitert");
  }
  state.counters["kind_cpu_ms"] = (kinder_cpu_ms() - vorher) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_SortBefehl)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
