// One key press to the painted receipt line, on a receipt of 1,000 lines: the group key books
// the typed price, the till window shows the new line, and the receipt box is painted. Median
// and 99th percentile per press, against one frame at 60 Hz.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTest>
#include <algorithm>
#include <chrono>
#include <vector>

#include "register/dispatch.h"
#include "register/kasse_laden.h"
#include "support/fakes.h"
#include "ui/dialoge_qt.h"
#include "ui/kassenfenster.h"

namespace {

using namespace quovana;

struct Laden : test::FakeDienste<QtDialoge> {
  Kasse kasse;
  Laden() {
    dialoge.automatisch = true;
    kasse_starten(kasse, umg, 1900, 700);
    kasse.firma = {"Baeckerei Beispiel", "", "", ""};
    kasse_laden(kasse);
    test::bedienen(kasse);
  }
};

void BM_TasteBisBonzeile(benchmark::State& state) {
  Laden laden;
  Kasse& k = laden.kasse;
  KassenFenster fenster(k);
  fenster.resize(1024, 768);
  fenster.show();
  if (!QTest::qWaitForWindowExposed(&fenster)) {
    state.SkipWithError("window not shown");
    return;
  }
  QLineEdit* preis = fenster.feld(0);
  preis->setFocus();
  // 1,000 receipt lines: the header and one line per booking.
  fokus_auf(k, 0);
  while (std::count(k.bon.begin(), k.bon.end(), '\n') < 1000) {
    tippen(k, '1');
    text1_KeyUp(k, 0, taste::f5);
  }
  fenster.anzeigen();
  fenster.bonfeld()->viewport()->repaint();

  std::vector<double> ms;
  for (auto _ : state) {
    QTest::keyClicks(preis, QStringLiteral("1"));
    const auto anfang = std::chrono::steady_clock::now();
    QTest::keyClick(preis, Qt::Key_F5);
    fenster.bonfeld()->viewport()->repaint();
    const auto ende = std::chrono::steady_clock::now();
    const double d = std::chrono::duration<double>(ende - anfang).count();
    state.SetIterationTime(d);
    ms.push_back(d * 1000.0);
  }
  std::sort(ms.begin(), ms.end());
  if (!ms.empty()) {
    state.counters["median_ms"] = ms[ms.size() / 2];
    state.counters["p99_ms"] = ms[std::min(ms.size() - 1, static_cast<size_t>(ms.size() * 0.99))];
    state.counters["bezug_60Hz_ms"] = 16.7;
    state.counters["bonzeilen"] = static_cast<double>(std::count(k.bon.begin(), k.bon.end(), '\n'));
  }
}
BENCHMARK(BM_TasteBisBonzeile)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(400);

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
