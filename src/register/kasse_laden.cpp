#include "register/kasse_laden.h"

#include <algorithm>

#include "base/dateien.h"
#include "base/zahltext.h"
#include "books/journal.h"
#include "books/tagessummen.h"
#include "output/bon_archiv.h"
#include "register/buchung.h"
#include "register/tagesabschluss.h"

namespace quovana {

void bon_nr_wiederherstellen(Kasse& k) {
  k.bon_nr_datei_behalten = false;
  if (les_bon_nr(k) != BonNrStand::unlesbar) return;
  // Never hand out a number twice: go on after the highest number already stored.
  double hoechste = std::max(hoechste_bon_nr_im_archiv(k), hoechste_bon_nr_im_journal(k));
  std::string naechste = trim(zahl_text(hoechste + 1));
  if (frage(k,
            "Die Bon-Nummer (bons/bon.txt) kann nicht gelesen werden. Die höchste gespeicherte Bon-Nummer von "
            "heute und diesem Monat ist " +
                trim(zahl_text(hoechste)) + ". Mit Bon-Nr. " + naechste +
                " weiterzählen? Bei \"Nein\" bleibt die Datei unverändert, und kein Bon kann abgeschlossen werden.",
            "Bon-Nummer", Knoepfe::ja_nein)) {
    k.bon_nr = hoechste;
  } else {
    k.bon_nr_datei_behalten = true;
  }
}

void kasse_laden(Kasse& k) {
  // A folder that cannot be created shows no message here: the writes into it report it.
  ordner_sicherstellen(k.umg->ordner / "bons");
  ordner_sicherstellen(monatsordner(k));
  ordner_sicherstellen(k.umg->ordner / "daten");
  k.bon_offen = 0;
  // A posting interrupted by a kill is completed before the counter and the totals are read.
  buchung_nachholen(k);
  // So is a closing: after it the totals it counted are gone and the counter has moved on.
  abschluss_nachholen(k);
  // What a kill in the middle of a rewrite left behind is no data.
  for (const auto& ordner : {k.umg->ordner, k.umg->ordner / "bons", monatsordner(k), k.umg->ordner / "daten"})
    reste_entfernen(ordner);
  bon_nr_wiederherstellen(k);
  les_abschlussdatei(k);
}

}  // namespace quovana
