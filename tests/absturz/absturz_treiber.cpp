// Crash driver: scripted sales, voids, cancels, card payments and day closings on a real
// program folder, without a window. Killed at any moment (by scripts/crash.sh, or by itself at the Nth step
// that changes the disk), the next start must find the books in agreement.
//
//   absturz_treiber pruefen ORDNER               start (completing what a kill left), check
//   absturz_treiber laufen ORDNER SAAT [SCHRITT]  start, check, then sell until killed; with
//                                                SCHRITT the process kills itself right before
//                                                that step (1 = the first write after the start)
//   absturz_treiber schritte ORDNER SAAT         sells the receipts of one run and prints how
//                                                many disk steps they took
// Exit status: 0 books in agreement, 1 a violated invariant (printed), 2 wrong call.
#include <csignal>
#include <cstdio>
#include <iostream>
#include <memory>
#include <random>
#include <string>

#include "base/dateien.h"
#include "register/dispatch.h"
#include "register/kasse_laden.h"
#include "register/tagesabschluss.h"
#include "support/fakes.h"
#include "support/invarianten.h"
#include "support/tippen.h"

using namespace quovana;

namespace {

constexpr int bons_je_lauf = 40;
constexpr int kunden_je_tag = 15;  // a closing after every 15th customer

struct Umwelt {
  test::FakeOrt ort;
  test::FakeUhr uhr;
  test::FakeDialoge dialoge;
  test::FakeDisplay display;
  test::FakeDrucker drucker;
  Umgebung umg;
  Kasse kasse;
  explicit Umwelt(const std::filesystem::path& ordner) {
    umg.ort = &ort;
    umg.uhr = &uhr;
    umg.dialoge = &dialoge;
    umg.display = &display;
    umg.drucker = &drucker;
    umg.ordner = ordner;
    kasse_starten(kasse, umg, 1900, 700);
    kasse.firma = {"Baeckerei Beispiel", "Hauptstrasse 1", "12345 Musterstadt", ""};
    kasse_laden(kasse);
    test::bedienen(kasse);
    fokus_auf(kasse, 0);
  }
};

bool pruefen(const Kassendaten& k) {
  auto fehler = test::invarianten_pruefen(k);
  for (const auto& f : fehler) std::cout << "VERLETZT: " << utf8(w1252(f)) << "\n";
  return fehler.empty();
}

using test::tippe;

// One customer: one to four lines, perhaps a void, then cash, card or a cancel.
void ein_kunde(Kasse& k, std::mt19937& zufall) {
  auto wahl = [&](int n) { return static_cast<int>(zufall() % static_cast<unsigned>(n)); };
  int zeilen = 1 + wahl(4);
  for (int i = 0; i < zeilen; ++i) {
    if (wahl(4) == 0) {
      tippe(k, std::to_string(2 + wahl(3)));
      test::taste(k, 0, taste::x);
    }
    tippe(k, std::to_string(wahl(20)) + "," + std::to_string(10 + wahl(90)));
    test::taste(k, 0, taste::f5 + wahl(3));
  }
  if (wahl(6) == 0) test::taste(k, 0, taste::f10);  // void the last line
  if (wahl(10) == 0) {
    test::taste(k, 0, taste::f9);  // cancel the receipt
    return;
  }
  test::taste(k, 0, taste::f3);
  if (wahl(3) == 0) {
    test::taste(k, 3, taste::f2);  // card
  } else {
    tippe(k, "500");
    test::taste(k, 3, taste::f3);
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) return 2;
  const std::string art = argv[1];
  const std::filesystem::path ordner = argv[2];
  std::filesystem::create_directories(ordner);
  auto umwelt = std::make_unique<Umwelt>(ordner);
  if (!pruefen(umwelt->kasse)) return 1;
  if (art == "pruefen") return 0;
  if (argc < 4 || (art != "laufen" && art != "schritte")) return 2;
  std::mt19937 zufall(static_cast<unsigned>(std::stoul(argv[3])));
  long ziel = art == "laufen" && argc > 4 ? std::stol(argv[4]) : 0;
  long schritte = 0;
  schritt_fuer_test = [&](Schritt, const std::filesystem::path&) {
    if (++schritte == ziel) std::raise(SIGKILL);
  };
  for (int i = 1; i <= bons_je_lauf; ++i) {
    ein_kunde(umwelt->kasse, zufall);
    if (i % kunden_je_tag != 0) continue;
    // "Nur Speichern" (a second closing of the day goes to the "+1" file); then the program
    // ends and starts again.
    Uebersicht ue;
    AbschlussLauf lauf;
    Kasse& k = umwelt->kasse;
    Abschluss a = abschluss_vorbereiten(k, ue);
    AbschlussStand stand = abschluss_durchfuehren(k, a, a.text, AbschlussKnopf::nur_speichern, lauf);
    if (stand == AbschlussStand::rueckfrage) {  // the owner agrees to the suffix
      abschluss_zustimmen(lauf);
      stand = abschluss_durchfuehren(k, a, a.text, AbschlussKnopf::nur_speichern, lauf);
    }
    test::meldungen_zeigen(k);
    if (stand != AbschlussStand::fertig) return 1;
    umwelt = std::make_unique<Umwelt>(ordner);
  }
  schritt_fuer_test = nullptr;
  if (art == "schritte") std::cout << schritte << "\n";
  return pruefen(umwelt->kasse) ? 0 : 1;
}
