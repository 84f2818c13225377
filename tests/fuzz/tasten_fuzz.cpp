// The key dispatch fed key sequences: every two bytes are one event (a typed character, or a
// key released in one of the fields), with the dialogs answering yes or no by turns. After
// each key the model's invariants hold: the receipt total within its bound, the day total the
// sum of the group totals, whole cents everywhere, the focus on a field, the receipt's lines
// adding up to the group turnovers.
#include <array>
#include <cmath>

#include "base/zahltext.h"
#include "fuzz_ordner.h"
#include "register/dispatch.h"
#include "register/kasse_laden.h"
#include "register/rechne.h"

using namespace quovana;

namespace {

const int tasten[] = {taste::enter, taste::f2, taste::f3,  taste::f4,  taste::f5,  taste::f6, taste::f7,
                      taste::f8,    taste::f9, taste::f10, taste::f11, taste::f12, taste::x,  taste::einfg,
                      taste::rueck, 27,        0,          taste::b,   taste::c,   taste::e,  taste::f1};

// At most 256 receipts, each within the highest amount.
constexpr Cent summe_grenze = 256 * hoechstbetrag_cent;

void pruefen(const Kasse& k) {
  if (k.bonsumme > hoechstbetrag_cent || k.bonsumme < -hoechstbetrag_cent)
    fuzz::verletzt("Bonsumme ausserhalb der Grenze");
  Cent summe = 0;
  for (Cent g : k.tagessummen.gruppe) summe += g;
  if (k.tagessummen.gesamt != summe) fuzz::verletzt("Tagessumme ungleich Summe der Gruppen");
  if (k.tagessummen.unbar < -summe_grenze || k.tagessummen.unbar > summe_grenze) fuzz::verletzt("Tageswert");
  if ((k.fokus < 0 || k.fokus > 4) && k.fokus != fokus_bon && k.fokus != fokus_knopf && k.fokus != fokus_fremd)
    fuzz::verletzt("Fokus auf keinem Feld");
  if (k.bon_offen != 0 && k.bon_offen != 1) fuzz::verletzt("bon_offen");
  // The register's own lines add up to the group turnovers its record is checked against.
  std::array<Cent, 7> gruppen{};
  for (const auto& z : k.zeilen)
    if (!z.storniert && z.gruppe >= 1 && z.gruppe <= 7) gruppen[z.gruppe - 1u] += z.summe;
  for (size_t i = 0; i < 7; ++i)
    if (gruppen[i] != k.gruppenumsatz[i].value_or(0)) fuzz::verletzt("Bonzeilen ungleich Gruppenumsatz");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* daten, size_t groesse) {
  auto& o = fuzz::Ordner::ordner();
  // Each input starts on an empty folder.
  std::filesystem::remove_all(o.pfad);
  std::filesystem::create_directories(o.pfad);
  Kasse k;
  o.neu(k);
  kasse_laden(k);
  test::bedienen(k);
  fokus_auf(k, 0);
  for (size_t i = 0; i + 1 < groesse && i < 512; i += 2) {
    uint8_t a = daten[i], b = daten[i + 1];
    o.dialoge.antworten = {(a & 0x80) == 0};
    if ((a & 0x40) == 0) {
      tippen(k, static_cast<char>(b));
    } else {
      int feld = (a & 0x3F) % 5;
      text1_KeyUp(k, feld, tasten[b % (sizeof tasten / sizeof tasten[0])], 0);
    }
    // What the key told or asked is served before the next one, as the till window does.
    test::bedienen(k);
    k.wunsch = Kasse::Wunsch::keiner;
    pruefen(k);
  }
  return 0;
}
