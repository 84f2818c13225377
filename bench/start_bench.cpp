// Cold start of the whole program to a ready till, against the floor: a bare Qt Widgets
// program that paints a frameless start window and then its main window (leeres_fenster).
// Both run as real processes and end as soon as their main window is up. With DISPLAY set
// (an Xvfb of its own, for example) they run on that X server; without it on Qt's VNC screen
// of 1024 x 768 without a viewer. BM_StartGegenBoden starts the two in turn within one run,
// so that a busy machine slows both alike, and reports the medians and their ratio.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/fakes.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

int lauf(const std::string& programm, const fs::path& ordner, int port) {
  std::vector<std::string> umgebung = {
      "LC_ALL=de_DE.UTF-8",
      "QUOVANA_NACH_START_BEENDEN=1",
      "HOME=" + ordner.string(),
      "XDG_RUNTIME_DIR=" + ordner.string(),
  };
  if (const char* anzeige = std::getenv("DISPLAY"); anzeige && *anzeige) {
    umgebung.push_back("QT_QPA_PLATFORM=xcb");
    umgebung.push_back(std::string("DISPLAY=") + anzeige);
  } else {
    umgebung.push_back("QT_QPA_PLATFORM=vnc:size=1024x768:port=" + std::to_string(port));
  }
  std::vector<char*> env;
  for (auto& e : umgebung) env.push_back(e.data());
  env.push_back(nullptr);
  std::string p = programm;
  char* argv[] = {p.data(), nullptr};
  posix_spawn_file_actions_t aktionen;
  posix_spawn_file_actions_init(&aktionen);
  posix_spawn_file_actions_addchdir_np(&aktionen, ordner.c_str());
  posix_spawn_file_actions_addopen(&aktionen, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&aktionen, 2, "/dev/null", O_WRONLY, 0);
  pid_t kind = 0;
  int fehler = posix_spawn(&kind, p.c_str(), &aktionen, nullptr, argv, env.data());
  posix_spawn_file_actions_destroy(&aktionen);
  if (fehler != 0) return -1;
  int status = 0;
  waitpid(kind, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

void BM_KaltstartKasse(benchmark::State& state) {
  quovana::test::TempOrdner laden;
  fs::copy(QUOVANA_QUELLE "/data/demo", laden.pfad, fs::copy_options::recursive);
  fs::copy_file(QUOVANA_BUILDDIR "/button.dll", laden.pfad / "button.dll");
  for (auto _ : state) {
    if (lauf(QUOVANA_BUILDDIR "/quovana", laden.pfad, 5971) != 0) {
      state.SkipWithError("the till did not start and end cleanly");
      break;
    }
  }
}
BENCHMARK(BM_KaltstartKasse)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);

void BM_KaltstartLeeresFenster(benchmark::State& state) {
  quovana::test::TempOrdner ordner;
  for (auto _ : state) {
    if (lauf(QUOVANA_BUILDDIR "/bench/leeres_fenster", ordner.pfad, 5972) != 0) {
      state.SkipWithError("the bare window did not start");
      break;
    }
  }
}
BENCHMARK(BM_KaltstartLeeresFenster)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);

double median(std::vector<double> werte) {
  if (werte.empty()) return 0;
  std::sort(werte.begin(), werte.end());
  const size_t mitte = werte.size() / 2;
  return werte.size() % 2 ? werte[mitte] : (werte[mitte - 1] + werte[mitte]) / 2;
}

// Till and floor in turn; the iteration time is the till's, the counters give the medians of
// both in milliseconds and the ratio till / floor.
void BM_StartGegenBoden(benchmark::State& state) {
  quovana::test::TempOrdner laden;
  fs::copy(QUOVANA_QUELLE "/data/demo", laden.pfad, fs::copy_options::recursive);
  fs::copy_file(QUOVANA_BUILDDIR "/button.dll", laden.pfad / "button.dll");
  quovana::test::TempOrdner leer;
  using Uhr = std::chrono::steady_clock;
  auto messen = [](auto&& start) {
    const auto t0 = Uhr::now();
    const int rc = start();
    return std::pair{rc, std::chrono::duration<double, std::milli>(Uhr::now() - t0).count()};
  };
  std::vector<double> kasse, boden;
  for (auto _ : state) {
    auto [rc_kasse, ms_kasse] = messen([&] { return lauf(QUOVANA_BUILDDIR "/quovana", laden.pfad, 5973); });
    auto [rc_boden, ms_boden] =
        messen([&] { return lauf(QUOVANA_BUILDDIR "/bench/leeres_fenster", leer.pfad, 5974); });
    if (rc_kasse != 0 || rc_boden != 0) {
      state.SkipWithError("the till or the floor did not start and end cleanly");
      break;
    }
    state.SetIterationTime(ms_kasse / 1000.0);
    kasse.push_back(ms_kasse);
    boden.push_back(ms_boden);
  }
  const double mk = median(kasse), mb = median(boden);
  state.counters["kasse_ms"] = mk;
  state.counters["boden_ms"] = mb;
  state.counters["verhaeltnis"] = mb > 0 ? mk / mb : 0;
}
BENCHMARK(BM_StartGegenBoden)->Unit(benchmark::kMillisecond)->UseManualTime()->MinTime(6.0);

}  // namespace

BENCHMARK_MAIN();
