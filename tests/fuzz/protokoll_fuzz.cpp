// The reader of the posting log. The first byte chooses the input: even, the rest is a month
// file as it stands; odd, the rest is a list of changes made to a valid month file of nine
// records (cut, duplicate, swap, a foreign record inserted, a byte flipped, another till's
// header). Whatever the bytes: no crash, the records accepted run without gap from the
// header's first number, each accepted record is the one written under its number, cutting
// at the reported length reads the same records again, and the writer opened on the file
// appends behind them without taking any record twice.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "books/buchungsprotokoll.h"
#include "support/protokoll_ereignisse.h"
#include "support/sim_dateisystem.h"

using namespace quovana;

namespace {

const std::string kasse = "Kasse 1";
const std::string pfad = "/laden/daten/protokoll/2026-12.log";

[[noreturn]] void verletzt(const char* was) {
  fprintf(stderr, "Invariante verletzt: %s\n", was);
  std::abort();
}

struct Vorlage {
  std::string kopf;
  std::vector<std::string> saetze;
  std::vector<Ereignis> ereignisse;
  Vorlage() {
    test::SimDateisystem fs;
    Buchungsprotokoll p(fs, "/laden", kasse);
    if (!p.oeffnen()) std::abort();
    for (int i = 1; i <= 8; ++i) {
      Ereignis e = test::barverkauf(i);
      if (i % 3 == 0) e.art = Ereignisart::kartenverkauf;
      if (!p.anhaengen(e)) std::abort();
    }
    const std::string ganz = *fs.inhalt(pfad);
    auto d = protokoll_lesen(ganz, "x", kasse);
    ereignisse = d.ereignisse;
    std::uint64_t von = d.enden[0] - satz_kodieren(d.ereignisse[0]).size();
    kopf = ganz.substr(0, von);
    for (auto ende : d.enden) {
      saetze.push_back(ganz.substr(von, ende - von));
      von = ende;
    }
  }
};

std::string veraendert(const Vorlage& v, const uint8_t* d, size_t n, bool& fremder_kopf) {
  std::vector<std::string> s = v.saetze;
  std::string kopf = v.kopf;
  std::string schluss;
  for (size_t i = 0; i + 3 <= n; i += 3) {
    const size_t a = d[i + 1] % (s.size() + 1), b = d[i + 2] % (s.size() + 1);
    switch (d[i] % 6) {
      case 0:  // cut the whole at a byte
        if (!s.empty()) s.back().resize(std::min<size_t>(s.back().size(), d[i + 1] * 2u));
        break;
      case 1:
        if (a < s.size()) s.insert(s.begin() + static_cast<long>(b), s[a]);
        break;
      case 2:
        if (a < s.size() && b < s.size()) std::swap(s[a], s[b]);
        break;
      case 3: {
        Ereignis fremd = test::barverkauf(d[i + 2]);
        fremd.folge = d[i + 1] % 12;
        s.insert(s.begin() + static_cast<long>(b), satz_kodieren(fremd));
        break;
      }
      case 4:
        if (a < s.size() && !s[a].empty()) s[a][d[i + 2] % s[a].size()] ^= static_cast<char>(1 + d[i + 2] % 7);
        break;
      case 5:
        kopf = protokoll_kopf("Kasse 2", {});
        fremder_kopf = true;
        break;
    }
  }
  for (const auto& t : s) kopf += t;
  return kopf;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* daten, size_t groesse) {
  if (groesse == 0) return 0;
  static const Vorlage vorlage;
  bool fremder_kopf = false;
  const bool aus_vorlage = daten[0] & 1;
  const std::string datei = aus_vorlage ? veraendert(vorlage, daten + 1, groesse - 1, fremder_kopf)
                                        : std::string(reinterpret_cast<const char*>(daten + 1), groesse - 1);

  auto p = protokoll_lesen(datei, "x", kasse);
  if (p.laenge > datei.size()) verletzt("Laenge hinter dem Dateiende");
  for (size_t i = 0; i < p.ereignisse.size(); ++i) {
    if (p.ereignisse[i].folge != p.anfang.folge + i) verletzt("Satz doppelt oder Luecke angenommen");
    if (aus_vorlage && !fremder_kopf &&
        (p.ereignisse[i].folge >= vorlage.ereignisse.size() ||
         !(p.ereignisse[i] == vorlage.ereignisse[p.ereignisse[i].folge])))
      verletzt("fremder Satz angenommen");
  }
  if (p.fehler != ProtokollFehler::keiner) {
    if (p.meldung.empty()) verletzt("Fehler ohne Meldung");
    return 0;
  }
  auto gekuerzt = protokoll_lesen(std::string_view(datei).substr(0, p.laenge), "x", kasse);
  if (gekuerzt.fehler != ProtokollFehler::keiner || gekuerzt.ende_zerrissen ||
      gekuerzt.ereignisse.size() != p.ereignisse.size() || !(gekuerzt.stand == p.stand))
    verletzt("Abschneiden am gemeldeten Ende liest anders");

  test::SimDateisystem fs;
  if (!fs.ordner_anlegen("/laden/daten") || !fs.ordner_anlegen("/laden/daten/protokoll")) std::abort();
  fs.ablegen(pfad, datei);
  Buchungsprotokoll w(fs, "/laden", kasse);
  if (!w.oeffnen()) verletzt("lesbares Protokoll laesst sich nicht oeffnen");
  Ereignis e = test::barverkauf(999);
  if (!w.anhaengen(e)) verletzt("Anhaengen nach dem Oeffnen scheitert");
  auto nachher = protokoll_lesen(*fs.inhalt(pfad), "x", kasse);
  if (nachher.fehler != ProtokollFehler::keiner || nachher.ende_zerrissen) verletzt("Anhaengen verdirbt das Protokoll");
  const size_t erwartet = p.ereignisse.size() + (p.stand.folge == 0 ? 2 : 1);
  if (nachher.ereignisse.size() != erwartet) verletzt("ein Satz zweimal oder verloren");
  return 0;
}
