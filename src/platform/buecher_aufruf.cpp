/*
 * Carries out `--pruefen` and `--dsfinvk` on a shop folder that already exists. The check prints
 * its findings and turns them into an exit code. The export first gathers master data, with locale
 * values filled in before the folder's own data is read. It then writes the export for the given
 * days into the target folder and reports what it wrote.
 */
#include "platform/buecher_aufruf.h"

#include <cmath>
#include <ostream>

#include "platform/gebietsschema.h"
#include "platform/startpruefung.h"
#include "pruefung/buecherpruefung.h"
#include "zentrale/bericht.h"

#ifndef QUOVANA_VERSION
#define QUOVANA_VERSION "25.1"
#endif

namespace quovana {

namespace {

Zeitpunkt tag_aus(const std::string& text) {
  // The dereference relies on `aufruf_lesen` having accepted the day; the time is set to midnight.
  const Datum d = *datum_lesen(text);
  return {d.jahr, d.monat, d.tag, 0, 0, 0};
}

}  // namespace

Stammdaten export_stammdaten(const std::filesystem::path& laden) {
  Stammdaten s;
  ProzessGebietsschema ort;
  // Country, rates and currency come from the process locale and are set only when a country is
  // found.
  const Startwerte w = startwerte_lesen(ort);
  if (w.land) {
    s.land = land_alpha3(w.land->kuerzel);
    s.satz_normal = w.asatza;
    s.satz_ermaessigt = w.bsatzb;
  }
  // The currency is cut to its first three characters.
  if (!w.waehrung.empty()) s.waehrung = w.waehrung.substr(0, 3);
  s.version = QUOVANA_VERSION;
  // The folder's data is read last, into the values already filled in above.
  stammdaten_lesen(laden, s);
  return s;
}

std::string export_meldung(const std::filesystem::path& ziel, const Exportumfang& u) {
  auto anzahl = [](std::uint64_t n, const char* eins, const char* mehr) {
    // Only exactly 1 takes the singular: 0 gives "0 Bons".
    return std::to_string(n) + " " + (n == 1 ? eins : mehr);
  };
  return "Steuerexport geschrieben: " + anzahl(u.abschluesse, "Tagesabschluss", "Tagesabschlüsse") + ", " +
         anzahl(u.bons, "Bon", "Bons") + ", " + anzahl(u.zeilen, "Position", "Positionen") + " in " + ziel.string() +
         ". Die Kasse arbeitet ohne TSE; der Export vermerkt das.";
}

int buecher_aufruf(const Aufruf& a, const std::filesystem::path& laden, std::ostream& aus, std::ostream& fehler) {
  std::error_code f;
  // An error while testing, such as missing rights, also counts as "does not exist".
  if (!std::filesystem::is_directory(laden, f)) {
    fehler << "quovana: Den Ladenordner " << laden.string() << " gibt es nicht.\n";
    return 1;
  }
  if (a.art == Aufruf::Art::pruefen) {
    const Pruefbefund b = buecher_pruefen(laden);
    (b.in_ordnung ? aus : fehler) << pruefbefund_text(b);
    return b.in_ordnung ? 0 : 1;
  }
  Exportumfang u;
  const std::string grund =
      dsfinvk_schreiben(laden, export_stammdaten(laden), tag_aus(a.von), tag_aus(a.bis), a.ziel, u);
  if (!grund.empty()) {
    fehler << "quovana: " << grund << "\n";
    return 1;
  }
  aus << export_meldung(a.ziel, u) << "\n";
  return 0;
}

}  // namespace quovana
