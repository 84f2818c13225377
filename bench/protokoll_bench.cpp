// The commit point of a posting, in one run on the same disk: the record of a three-line cash
// sale appended to the posting log with its fdatasync, against the bare baseline of the same
// bytes appended with write and fsync to a plain file. The log may cost at most twice the
// baseline.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include "books/buchungsprotokoll.h"
#include "support/fakes.h"
#include "support/protokoll_ereignisse.h"

namespace {

using namespace quovana;

void BM_ProtokollVerkauf(benchmark::State& state) {
  test::TempOrdner ordner;
  std::filesystem::create_directories(ordner.pfad / "daten");
  Buchungsprotokoll p(posix_dateisystem(), ordner.pfad, "Kasse 1");
  if (!p.oeffnen()) {
    state.SkipWithError("log not opened");
    return;
  }
  std::int64_t nr = 0;
  for (auto _ : state) {
    Ereignis e = test::barverkauf(++nr);
    if (!p.anhaengen(e)) {
      state.SkipWithError("append failed");
      break;
    }
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ProtokollVerkauf)->Unit(benchmark::kMillisecond)->MinTime(3.0);

void BM_BlankesAnhaengenMitFsync(benchmark::State& state) {
  test::TempOrdner ordner;
  Ereignis e = test::barverkauf(1);
  const std::string satz = satz_kodieren(e);
  int fd = ::open((ordner.pfad / "blank.log").c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
  if (fd < 0) {
    state.SkipWithError("open failed");
    return;
  }
  for (auto _ : state) {
    if (::write(fd, satz.data(), satz.size()) != static_cast<ssize_t>(satz.size()) || ::fsync(fd) != 0) {
      state.SkipWithError("write failed");
      break;
    }
  }
  ::close(fd);
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_BlankesAnhaengenMitFsync)->Unit(benchmark::kMillisecond)->MinTime(3.0);

}  // namespace

BENCHMARK_MAIN();
