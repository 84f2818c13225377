// The posting through the log, in one run on the same disk:
//   - a whole sale (three lines, payment, completion, its record and its files) against one
//     fsync'd append of as many bytes as the sale's record takes (goal: at most 2x);
//   - single sales while another process writes a large file to the same file system without
//     syncing, p99 against the quiet p99 (goal: at most 3x; QUOVANA_LAST_MB, default 2048);
//   - the log part of the start with a month log of 100,000 receipts and the last checkpoint
//     50 events back (goal: at most 20 ms).
// The old baseline of four separately durable writes stays for comparison.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "base/dateien.h"
#include "books/tagessummen.h"
#include "output/bon_archiv.h"
#include "register/dispatch.h"
#include "register/kasse_laden.h"
#include "register/protokoll_buchen.h"
#include "settings/steuerdaten.h"
#include "support/fakes.h"
#include "support/tippen.h"
#include "support/protokoll_ereignisse.h"

namespace {

using namespace quovana;

using quovana::test::tippe;

void verkauf(Kasse& k) {
  tippe(k, "2");
  text1_KeyUp(k, 0, taste::x);
  tippe(k, "1,50");
  text1_KeyUp(k, 0, taste::f5);
  tippe(k, "2,40");
  text1_KeyUp(k, 0, taste::f6);
  tippe(k, "0,99");
  text1_KeyUp(k, 0, taste::f7);
  text1_KeyUp(k, 0, taste::f3);
  tippe(k, "20");
  text1_KeyUp(k, 3, taste::f3);
}

void BM_BuchungVerkauf(benchmark::State& state) {
  test::KassenUmgebung u;
  Kasse& k = u.kasse;
  k.firma = {"Baeckerei Beispiel", "Hauptstrasse 1", "12345 Musterstadt", ""};
  kasse_laden(k);
  test::bedienen(k);
  fokus_auf(k, 0);
  for (auto _ : state) {
    verkauf(k);
    if (k.bon_offen != 0 || !u.dialoge.gezeigt.empty()) {
      state.SkipWithError("receipt not completed");
      break;
    }
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_BuchungVerkauf)->Unit(benchmark::kMillisecond)->MinTime(3.0);

void BM_BuchungBlankeSchreibvorgaenge(benchmark::State& state) {
  test::KassenUmgebung u;
  Kasse& k = u.kasse;
  k.firma = {"Baeckerei Beispiel", "Hauptstrasse 1", "12345 Musterstadt", ""};
  kasse_laden(k);
  test::bedienen(k);
  fokus_auf(k, 0);
  verkauf(k);  // one real sale gives the sizes of the four records
  const std::string archiv(archiv_satz(k.bon).size(), 'a'), journal(120, 'j'), nummer = bon_nr_inhalt(k.bon_nr),
                                                                               summen = abschluss_inhalt(k.tagessummen);
  const auto ordner = u.ordner.pfad / "blank";
  std::filesystem::create_directories(ordner);
  for (auto _ : state) {
    bool ok = datei_schreiben(ordner / "bon.txt", nummer) && datei_anhaengen(ordner / "bon.txt.tage", archiv) &&
              datei_anhaengen(ordner / "journal.cvs", journal) && datei_schreiben(ordner / "abschluss", summen);
    if (!ok) {
      state.SkipWithError("write failed");
      break;
    }
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_BuchungBlankeSchreibvorgaenge)->Unit(benchmark::kMillisecond)->MinTime(3.0);

std::filesystem::path logdatei(const test::KassenUmgebung& u) {
  return u.ordner.pfad / "daten" / "protokoll" / Buchungsprotokoll::dateiname(u.uhr.jetzt());
}

void BM_BuchungBlankesAnhaengenEinesSatzes(benchmark::State& state) {
  test::KassenUmgebung u;
  Kasse& k = u.kasse;
  k.firma = {"Baeckerei Beispiel", "Hauptstrasse 1", "12345 Musterstadt", ""};
  kasse_laden(k);
  test::bedienen(k);
  fokus_auf(k, 0);
  verkauf(k);
  const auto vorher = datei_groesse(logdatei(u)).value_or(0);
  verkauf(k);
  const std::string satz(static_cast<size_t>(datei_groesse(logdatei(u)).value_or(0) - vorher), 's');
  state.counters["satz_bytes"] = static_cast<double>(satz.size());
  int fd = ::open((u.ordner.pfad / "blank.log").c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
  for (auto _ : state) {
    if (::write(fd, satz.data(), satz.size()) != static_cast<ssize_t>(satz.size()) || ::fdatasync(fd) != 0) {
      state.SkipWithError("write failed");
      break;
    }
  }
  ::close(fd);
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_BuchungBlankesAnhaengenEinesSatzes)->Unit(benchmark::kMillisecond)->MinTime(3.0);

// The times of `n` single sales in milliseconds, sorted; `weiter` stops early.
std::vector<double> verkaufszeiten(Kasse& k, int n, const std::function<bool()>& weiter = [] { return true; }) {
  std::vector<double> z;
  for (int i = 0; i < n && weiter(); ++i) {
    auto t0 = std::chrono::steady_clock::now();
    verkauf(k);
    z.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
  }
  std::sort(z.begin(), z.end());
  return z;
}

double quantil(const std::vector<double>& z, double q) {
  if (z.empty()) return 0;
  return z[std::min(z.size() - 1, static_cast<size_t>(std::ceil(q * static_cast<double>(z.size()))) - 1)];
}

void BM_BuchungP99Ruhig(benchmark::State& state) {
  test::KassenUmgebung u;
  Kasse& k = u.kasse;
  kasse_laden(k);
  test::bedienen(k);
  fokus_auf(k, 0);
  for (auto _ : state) {
    auto z = verkaufszeiten(k, 400);
    state.counters["p50_ms"] = quantil(z, 0.5);
    state.counters["p99_ms"] = quantil(z, 0.99);
  }
}
BENCHMARK(BM_BuchungP99Ruhig)->Unit(benchmark::kMillisecond)->Iterations(1);

// Another process writes QUOVANA_LAST_MB megabytes to a file beside the shop folder, never
// syncing, as a backup or a system update would; the till sells while it runs.
void BM_BuchungP99UnterLast(benchmark::State& state) {
  const char* mb_text = std::getenv("QUOVANA_LAST_MB");
  const long mb = mb_text ? std::atol(mb_text) : 2048;
  test::KassenUmgebung u;
  Kasse& k = u.kasse;
  kasse_laden(k);
  test::bedienen(k);
  fokus_auf(k, 0);
  for (auto _ : state) {
    const auto last = u.ordner.pfad / "last.bin";
    pid_t kind = fork();
    if (kind == 0) {
      int fd = ::open(last.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
      std::string block(1 << 20, 'x');
      for (long i = 0; i < mb && fd >= 0; ++i)
        if (::write(fd, block.data(), block.size()) != static_cast<ssize_t>(block.size())) break;
      _exit(0);
    }
    int status = 0;
    bool laeuft = true;
    // Sales go on while the writer runs (at least 100, at most 2000).
    int gezaehlt = 0;
    auto z = verkaufszeiten(k, 2000, [&] {
      if (laeuft && waitpid(kind, &status, WNOHANG) == kind) laeuft = false;
      return laeuft || ++gezaehlt < 100;
    });
    if (laeuft) waitpid(kind, &status, 0);
    std::filesystem::remove(last);
    state.counters["last_mb"] = static_cast<double>(mb);
    state.counters["verkaeufe"] = static_cast<double>(z.size());
    state.counters["p50_ms"] = quantil(z, 0.5);
    state.counters["p99_ms"] = quantil(z, 0.99);
  }
}
BENCHMARK(BM_BuchungP99UnterLast)->Unit(benchmark::kMillisecond)->Iterations(1);

// A month log of 100,000 receipts whose last checkpoint lies 50 events back; the start opens
// and checks it and brings the 50 records into the files (present after the first run).
void BM_StartProtokoll100000Bons(benchmark::State& state) {
  test::KassenUmgebung u;
  Steuerdaten d;
  if (!steuerdaten_lesen(u.ordner.pfad, d)) {
    state.SkipWithError("till id");
    return;
  }
  constexpr int bons = 100000, danach = 50;
  std::string log = protokoll_kopf(d.kassen_id, ProtokollStand{});
  ProtokollStand s;
  auto dazu = [&](Ereignis& e) {
    e.folge = s.folge++;
    e.vorgaenger = s.kette;
    const std::string b = satz_kodieren(e);
    s.kette = sha256(b);
    log += b;
  };
  Ereignis start;
  start.art = Ereignisart::start;
  start.zeit = test::zeit(12, 1);
  start.text = d.kassen_id;
  dazu(start);
  for (int nr = 1; nr <= bons - danach; ++nr) {
    Ereignis e = test::barverkauf(nr);
    e.dateien = {{"bons12-2026/bon12-11-2026.txt", 0}, {"Journal/12- 2026.cvs", 0}};
    dazu(e);
  }
  const auto pfad = u.ordner.pfad / "daten" / "protokoll" / "2026-12.log";
  const auto notiz = u.ordner.pfad / "daten" / "protokoll" / "2026-12.pruefpunkt";
  std::filesystem::create_directories(pfad.parent_path());
  if (!datei_schreiben(pfad, log)) {
    state.SkipWithError("log not written");
    return;
  }
  // The checkpoint and the last 50 receipts as the till appends them (the checkpoint leaves
  // its note for the start).
  {
    Buchungsprotokoll p(posix_dateisystem(), u.ordner.pfad, d.kassen_id);
    Ereignis pp;
    pp.art = Ereignisart::pruefpunkt;
    pp.zeit = test::zeit(12, 11);
    if (!p.oeffnen() || !p.anhaengen(pp)) {
      state.SkipWithError("checkpoint not appended");
      return;
    }
    std::uint64_t archiv = 0, journal = 0;
    for (int nr = bons - danach + 1; nr <= bons; ++nr) {
      Ereignis e = test::barverkauf(nr);
      e.dateien = {{"bons12-2026/bon12-11-2026.txt", archiv}, {"Journal/12- 2026.cvs", journal}};
      archiv += archiv_satz(e.text).size();
      journal += e.journal.size();
      if (!p.anhaengen(e)) {
        state.SkipWithError("sale not appended");
        return;
      }
    }
  }
  log = *datei_lesen(pfad);
  const std::string notiz_inhalt = datei_lesen(notiz).value_or("");
  state.counters["log_mb"] = static_cast<double>(log.size()) / (1 << 20);
  protokoll_starten(u.kasse);  // the first start writes the 50 receipts into the files
  for (auto _ : state) {
    state.PauseTiming();
    // The start appends a checkpoint after its replay: the log cut back to where it was, and
    // its note, for the next round.
    std::error_code f;
    std::filesystem::resize_file(pfad, log.size(), f);
    if (f || !datei_schreiben(notiz, notiz_inhalt, Sync::spaeter)) state.SkipWithError("log not restored");
    state.ResumeTiming();
    protokoll_starten(u.kasse);
  }
  if (!u.dialoge.gezeigt.empty()) state.SkipWithError(u.dialoge.letzte().c_str());
}
BENCHMARK(BM_StartProtokoll100000Bons)->Unit(benchmark::kMillisecond)->MinTime(3.0);

}  // namespace

BENCHMARK_MAIN();
