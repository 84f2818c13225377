// The central database's sender in a catch-up: a till whose server was away while it sold
// 50,000 records ships them all to a local PostgreSQL (Unix socket, fsync on, the sender's own
// transactions). Goal: at least 5,000 records per second. And a sale's commit point with the
// sender running against the server, beside the same without it (goal: within 5 %).
#include <benchmark/benchmark.h>

#include <fstream>
#include <thread>

#include "books/buchungsprotokoll.h"
#include "zentrale/datenbank.h"
#include "zentrale/pg_server.h"
#include "zentrale/protokoll_schreiben.h"
#include "zentrale/sender.h"

namespace {

using namespace quovana;
namespace fs = std::filesystem;
using namespace std::chrono_literals;

struct Ordner {
  Ordner() {
    char muster[] = "/tmp/quovana_bench_XXXXXX";
    pfad = ::mkdtemp(muster);
  }
  ~Ordner() {
    std::error_code f;
    fs::remove_all(pfad, f);
  }
  fs::path pfad;
};

// The month file as the till's writer would have left it, written in one go.
void protokoll_anlegen(const fs::path& laden, const std::string& kasse, int anzahl) {
  fs::create_directories(laden / "daten" / "protokoll");
  std::string daten = protokoll_kopf(kasse, {});
  Ereignis start;
  start.art = Ereignisart::start;
  start.text = kasse;
  start.zeit = {2026, 11, 1, 8, 0, 0};
  std::string satz = satz_kodieren(start);
  daten += satz;
  for (int n = 1; n <= anzahl; ++n) {
    Ereignis e = test::beispiel_ereignis(n, {2026, 11, 1 + n % 28, 10, n % 60, 0});
    e.folge = static_cast<std::uint64_t>(n);
    e.vorgaenger = sha256(satz);
    satz = satz_kodieren(e);
    daten += satz;
  }
  std::ofstream(laden / "daten" / "protokoll" / "2026-11.log", std::ios::binary) << daten;
}

void BM_ZentraleNachholen(benchmark::State& state) {
  const int anzahl = static_cast<int>(state.range(0));
  test::PgServer server(true);
  if (!server.fehler.empty()) {
    state.SkipWithError(server.fehler.c_str());
    return;
  }
  Ordner laden;
  protokoll_anlegen(laden.pfad, "K1", anzahl);
  double sekunden = 0;
  for (auto _ : state) {
    (void)_;
    {
      std::string fehler;
      auto db = Datenbank::verbinden({server.verbindung(), std::nullopt}, fehler);
      if (!db || !db->schema_einrichten().empty() ||
          !db->ausfuehren("TRUNCATE kassen, buchungen, positionen, ust_summen, abschluesse")) {
        state.SkipWithError("schema");
        return;
      }
    }
    SenderEinstellung e;
    e.laden = laden.pfad;
    e.konfig.verbindung = server.verbindung();
    e.takt = 5ms;
    const auto anfang = std::chrono::steady_clock::now();
    ZentraleSender sender(e);
    while (sender.stand().zentrale_bis.value_or(0) < static_cast<std::uint64_t>(anzahl) + 1) {
      if (!sender.stand().alarm.empty() || std::chrono::steady_clock::now() - anfang > 600s) {
        state.SkipWithError("sender stopped");
        return;
      }
      std::this_thread::sleep_for(1ms);
    }
    const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - anfang).count();
    sekunden += s;
    state.SetIterationTime(s);
  }
  state.counters["saetze_je_s"] = benchmark::Counter(static_cast<double>(anzahl) * static_cast<double>(state.iterations()) / sekunden);
}
BENCHMARK(BM_ZentraleNachholen)->Arg(50000)->Iterations(2)->UseManualTime()->Unit(benchmark::kMillisecond);

// A sale's commit point (record appended and synced), the sender shipping each at once.
void BM_VerkaufMitSender(benchmark::State& state) {
  const bool mit_sender = state.range(0) != 0;
  test::PgServer server(true);
  if (!server.fehler.empty()) {
    state.SkipWithError(server.fehler.c_str());
    return;
  }
  Ordner laden;
  Buchungsprotokoll log(posix_dateisystem(), laden.pfad, "K1");
  if (!log.oeffnen()) {
    state.SkipWithError("log");
    return;
  }
  std::unique_ptr<ZentraleSender> sender;
  if (mit_sender) {
    SenderEinstellung e;
    e.laden = laden.pfad;
    e.konfig.verbindung = server.verbindung();
    e.takt = 5ms;
    sender = std::make_unique<ZentraleSender>(e);
  }
  int n = 0;
  for (auto _ : state) {
    (void)_;
    Ereignis e = test::beispiel_ereignis(++n * 3, {2026, 11, 2, 10, 0, 0});
    if (!log.anhaengen(e)) {
      state.SkipWithError("append");
      return;
    }
    if (sender) sender->anstossen();
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_VerkaufMitSender)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)->MinTime(3.0);

}  // namespace

BENCHMARK_MAIN();
