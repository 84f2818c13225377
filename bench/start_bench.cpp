// Cold start of the whole program to a ready till, against the start of a bare Qt Widgets
// window: both as real processes on a 1024 x 768 screen without a viewer, each ending as soon
// as its first window is up.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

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
      "QT_QPA_PLATFORM=vnc:size=1024x768:port=" + std::to_string(port),
      "QUOVANA_NACH_START_BEENDEN=1",
      "HOME=" + ordner.string(),
      "XDG_RUNTIME_DIR=" + ordner.string(),
  };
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

}  // namespace

BENCHMARK_MAIN();
