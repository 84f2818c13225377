// How long a receipt on the direct printer holds the till: a 30-line receipt written to a
// pseudo-terminal standing in for the serial port, from the call until the till takes the
// next key, next to the time the bytes need on a 9600-baud line (10 bits per byte with start
// and stop bit).
#include <benchmark/benchmark.h>

#include <atomic>
#include <thread>

#include "base/zahltext.h"
#include "output/bon_druck.h"
#include "platform/anschluss.h"
#include "platform/pty.h"
#include "support/fakes.h"
#include "support/geraete_fakes.h"

namespace {

using namespace quovana;

std::string dreissig_zeilen() {
  std::string bon;
  for (int i = 0; i < 30; ++i) {
    if (i) bon += "\r\n";
    bon += w1252("Brötchen                     2 x 0,45 1");
  }
  return bon;
}

void BM_BonAufDemTerminal(benchmark::State& state) {
  test::KassenUmgebung u;
  test::Pty pty;
  test::port_karte(u.ordner.pfad, "Com1=" + pty.name + "\r\n");
  PosixAnschluss port(u.ordner.pfad);
  test::FakeSystemDrucker system;
  BonDruck druck(u.kasse, port, system);
  u.kasse.com = "Com1";
  u.kasse.einst.drucker.modus = Druckermodus::direkt;
  u.kasse.druckbon = dreissig_zeilen();

  // One receipt read back whole gives the byte count of the stream.
  test::fehler_zeigen(u.kasse, druck.bon_drucken(u.kasse.druckbon));
  const double bytes = static_cast<double>(pty.lesen().size());

  // The printer side reads everything that arrives, as a printer would.
  std::atomic<bool> ende{false};
  std::thread leser([&] {
    char b[4096];
    while (!ende) {
      pollfd p{pty.master, POLLIN, 0};
      if (::poll(&p, 1, 50) > 0) {
        if (::read(pty.master, b, sizeof b) <= 0) break;
      }
    }
  });

  for (auto _ : state) {
    Ergebnis<> gedruckt = druck.bon_drucken(u.kasse.druckbon);
    benchmark::DoNotOptimize(gedruckt);
  }

  ende = true;
  leser.join();
  state.counters["bytes"] = bytes;
  state.counters["9600_baud_ms"] = bytes * 10.0 / 9600.0 * 1000.0;
}
BENCHMARK(BM_BonAufDemTerminal)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
