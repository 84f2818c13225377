// The books' check and the tax export over a year of a busy till: 300 closings, 100,000
// receipts of three lines (300,000 lines), 100,301 records of the posting log, written by the
// log's own writer (without its syncs).
//   BM_DatenPruefen: the whole check (chain, journal, receipt files, reports, counter); goal
//   at most 2 s.
//   BM_Steuerexport/M: `quovana --dsfinvk` over the first M months; goal at most 10 s for the
//   year. Its peak resident memory is reported (peak_rss_mb): it must stay flat from one month
//   to twelve, since the export holds one closing (and one month file of the log) at a time.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>

#include "pruefung/buecherpruefung.h"
#include "pruefung/dsfinvk.h"
#include "support/fakes.h"
#include "support/ladentag.h"

namespace {

using namespace quovana;

constexpr int tage = 300, bons_je_tag = 333, tage_je_monat = 25;

// The shop folder of the year, made once and kept for later runs (a year takes minutes to
// write on a busy disk): a folder in the temporary folder, marked done at the end.
std::filesystem::path jahr_schreiben() {
  const auto ordner = std::filesystem::temp_directory_path() / "quovana-buecher-bench-jahr-2";
  if (std::filesystem::exists(ordner / "fertig")) return ordner;
  std::filesystem::remove_all(ordner);
  std::filesystem::create_directories(ordner);
  test::UngesyncteDateien fs;
  test::Ladentag t(ordner, "Kasse-7f3a", fs);
  int bons = 0;
  for (int d = 0; d < tage; ++d) {
    const int monat = 1 + d / tage_je_monat, tag = 1 + d % tage_je_monat;
    const int heute = d < tage - 1 ? bons_je_tag : 100000 - bons;  // 100,000 receipts in all
    for (int i = 0; i < heute; ++i, ++bons) {
      const Cent a = 100 + (i % 7) * 35, b = 250 + (i % 5) * 11;
      t.verkauf(test::um(tag, 7 + i / 60, i % 60, monat),
                {{w1252("Brötchen \"Körner\""), 1, 2, 2000, a, 0, 2 * a, false},
                 {"Kaffee 500 g", 2, 1, 1000, 599, i % 4 == 0 ? 60 : 0, i % 4 == 0 ? 539 : 599, false},
                 {"Zeitung", 3, 2, 1000, b, 0, b, i % 9 == 0}},
                i % 3 == 1 ? 500 : 0);
    }
    t.abschluss(test::um(tag, 20, 0, monat));
  }
  std::ofstream(ordner / "fertig") << "1";
  return ordner;
}

const std::filesystem::path& jahr() {
  static const std::filesystem::path ordner = jahr_schreiben();
  return ordner;
}

void BM_DatenPruefen(benchmark::State& state) {
  const auto& laden = jahr();
  for (auto _ : state) {
    const Pruefbefund b = buecher_pruefen(laden);
    if (!b.in_ordnung) {
      state.SkipWithError(b.fehler.c_str());
      break;
    }
    state.counters["buchungen"] = static_cast<double>(b.buchungen);
  }
}
BENCHMARK(BM_DatenPruefen)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_Steuerexport(benchmark::State& state) {
  const auto& laden = jahr();
  const std::string bis =
      "2026-" + std::string(state.range(0) < 10 ? "0" : "") + std::to_string(state.range(0)) + "-31";
  long peak_kb = 0;
  for (auto _ : state) {
    test::TempOrdner ziel;
    const std::string x = (ziel.pfad / "x").string();
    // The program itself, as the owner runs it: its peak memory is the export's and Qt's.
    const pid_t kind = ::fork();
    if (kind == 0) {
      const int leer = ::open("/dev/null", O_WRONLY);
      ::dup2(leer, 1);
      ::execl(QUOVANA_PROGRAMM, "quovana", "--dsfinvk", "2026-01-01", bis.c_str(), x.c_str(), laden.c_str(),
              static_cast<char*>(nullptr));
      ::_exit(127);
    }
    int status = 0;
    rusage r{};
    ::wait4(kind, &status, 0, &r);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
      state.SkipWithError("export failed");
      break;
    }
    peak_kb = std::max(peak_kb, r.ru_maxrss);
  }
  state.counters["peak_rss_mb"] = static_cast<double>(peak_kb) / 1024.0;
}
BENCHMARK(BM_Steuerexport)->Arg(1)->Arg(12)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
