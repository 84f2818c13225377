// The code lookup on an article file of 100,000 articles: from a scanned code to the booked
// line, against an indexed SQLite lookup of the same codes; the first reading of the file; the
// memory the articles take; the time to open the article window on them and to search its list.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QApplication>
#include <cstdlib>

#include "articles/artikeldatei.h"
#include "articles/artikelsuche.h"
#include "articles/artikelverwaltung.h"
#include "register/artikel_buchen.h"
#include "support/fakes.h"
#include "ui/artikelfenster.h"

namespace {

using namespace quovana;

constexpr int anzahl = 100000;

std::string code_von(int i) {
  // Distinct 13-digit codes spread over the range, in no particular order.
  long long n = 4000000000000LL + (static_cast<long long>(i) * 7919LL) % 1000000007LL;
  return std::to_string(n);
}

struct Bestand {
  test::TempOrdner ordner;
  std::vector<std::string> codes;
  Bestand() {
    std::vector<std::string> liste;
    for (int i = 0; i < anzahl; ++i) {
      codes.push_back(code_von(i));
      liste.push_back(artikel_zeile({"Artikel " + std::to_string(i), std::to_string(1 + i % 50) + ",99",
                                     std::to_string(1 + i % 3), codes.back()}));
    }
    std::stable_sort(liste.begin(), liste.end(),
                     [](const std::string& a, const std::string& b) { return zeile_vor(a, b); });
    if (!SaveArray(artikel_datei(ordner.pfad), liste)) std::abort();  // no benchmark on a missing file
  }
};

Bestand& bestand() {
  static Bestand b;
  return b;
}

// A scanned code as the till receives it: Enter, lookup (file unchanged), line booked.
void BM_CodeZurGebuchtenZeile(benchmark::State& state) {
  Bestand& b = bestand();
  test::KassenUmgebung u;
  Kasse& k = u.kasse;
  k.umg->ordner = b.ordner.pfad;
  k.bon_offen = 1;
  Daten_suchen(k, b.codes[0], 1);  // the first scan reads the file
  size_t i = 0;
  for (auto _ : state) {
    if (++i % 1000 == 0) {
      state.PauseTiming();
      k.bon.clear();
      k.bonsumme = 0;
      state.ResumeTiming();
    }
    Daten_suchen(k, b.codes[(i * 7) % b.codes.size()], 1);
  }
  if (k.bon.empty()) state.SkipWithError("nothing booked");
  state.counters["index_bytes"] = static_cast<double>(artikel_index(b.ordner.pfad).speicher());
}
BENCHMARK(BM_CodeZurGebuchtenZeile)->Unit(benchmark::kMicrosecond);

// The same codes found in an indexed SQLite table on disk (name, price and VAT code read out).
void BM_SqliteSuche(benchmark::State& state) {
  Bestand& b = bestand();
  std::string pfad = (b.ordner.pfad / "artikel.sqlite").string();
  sqlite3* db = nullptr;
  sqlite3_open(pfad.c_str(), &db);
  sqlite3_exec(
      db,
      "DROP TABLE IF EXISTS artikel; CREATE TABLE artikel(ean TEXT PRIMARY KEY, name TEXT, preis TEXT, satz INTEGER);",
      nullptr, nullptr, nullptr);
  sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
  sqlite3_stmt* einf = nullptr;
  sqlite3_prepare_v2(db, "INSERT INTO artikel VALUES(?,?,?,?)", -1, &einf, nullptr);
  for (int i = 0; i < anzahl; ++i) {
    std::string name = "Artikel " + std::to_string(i), preis = std::to_string(1 + i % 50) + ",99";
    sqlite3_bind_text(einf, 1, b.codes[static_cast<size_t>(i)].c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(einf, 2, name.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(einf, 3, preis.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_int(einf, 4, 1 + i % 3);
    sqlite3_step(einf);
    sqlite3_reset(einf);
  }
  sqlite3_finalize(einf);
  sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
  sqlite3_stmt* suche = nullptr;
  sqlite3_prepare_v2(db, "SELECT name, preis, satz FROM artikel WHERE ean = ?", -1, &suche, nullptr);
  size_t i = 0, gefunden = 0;
  std::string name, preis;
  for (auto _ : state) {
    const std::string& code = b.codes[(++i * 7) % b.codes.size()];
    sqlite3_bind_text(suche, 1, code.c_str(), static_cast<int>(code.size()), SQLITE_STATIC);
    if (sqlite3_step(suche) == SQLITE_ROW) {
      name = reinterpret_cast<const char*>(sqlite3_column_text(suche, 0));
      preis = reinterpret_cast<const char*>(sqlite3_column_text(suche, 1));
      benchmark::DoNotOptimize(sqlite3_column_int(suche, 2));
      ++gefunden;
    }
    sqlite3_reset(suche);
  }
  if (gefunden == 0) state.SkipWithError("nothing found");
  sqlite3_finalize(suche);
  sqlite3_close(db);
}
BENCHMARK(BM_SqliteSuche)->Unit(benchmark::kMicrosecond);

// The first lookup after the file changed: read and index all 100,000 entries.
void BM_DateiLesenUndIndizieren(benchmark::State& state) {
  Bestand& b = bestand();
  for (auto _ : state) {
    ListenIndex index(artikel_datei(b.ordner.pfad), ListenIndex::Schluessel::code);
    index.auffrischen();
    benchmark::DoNotOptimize(index.anzahl());
  }
}
BENCHMARK(BM_DateiLesenUndIndizieren)->Unit(benchmark::kMillisecond);

// The article window created and opened on 100,000 articles; the memory its list takes.
void BM_ArtikelfensterOeffnen(benchmark::State& state) {
  Bestand& b = bestand();
  test::KassenUmgebung u;
  u.kasse.umg->ordner = b.ordner.pfad;
  double liste_bytes = 0;
  for (auto _ : state) {
    ArtikelVerwaltung a;
    ArtikelFenster f(a, u.kasse, {});
    f.oeffnen();
    QCoreApplication::processEvents();
    f.liste()->scrollToBottom();
    QCoreApplication::processEvents();
    liste_bytes = static_cast<double>(a.liste.speicher() + a.markiert.capacity());
    state.PauseTiming();
    f.hide();
    state.ResumeTiming();
  }
  state.counters["list_bytes"] = liste_bytes;
}
BENCHMARK(BM_ArtikelfensterOeffnen)->Unit(benchmark::kMillisecond)->Iterations(5);

// The passes over the whole list in the window: twelve digits of a listed code typed into the
// EAN field (rows holding them marked), and "Suchen" for a name part found in 11 articles.
void BM_ArtikelfensterDurchsuchen(benchmark::State& state) {
  Bestand& b = bestand();
  test::KassenUmgebung u;
  u.kasse.umg->ordner = b.ordner.pfad;
  ArtikelVerwaltung a;
  artikel_laden(a, u.kasse);
  for (auto _ : state) {
    artikel_feld_setzen(a, ArtikelVerwaltung::Feld::ean, b.codes[anzahl / 2].substr(0, 12));
    ean_taste(a);
    artikel_suchen(a, u.kasse, "Artikel 9999");
    benchmark::DoNotOptimize(gewaehlte_zeile(a));
  }
}
BENCHMARK(BM_ArtikelfensterDurchsuchen)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
