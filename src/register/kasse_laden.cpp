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
  const BonNrStand stand = les_bon_nr(k);
  if (stand == BonNrStand::gelesen) return;
  // Never hand out a number twice: go on after the highest number stored in any month.
  double hoechste = std::max(hoechste_bon_nr_im_archiv(k), hoechste_bon_nr_im_journal(k));
  // A new shop has no counter and no receipt: it starts at 1.
  if (stand == BonNrStand::fehlt && hoechste == 0) return;
  std::string naechste = trim(zahl_text(hoechste + 1));
  const std::string was = stand == BonNrStand::fehlt ? "Die Bon-Nummer (bons/bon.txt) fehlt, obwohl Bons gespeichert sind."
                                                     : "Die Bon-Nummer (bons/bon.txt) kann nicht gelesen werden.";
  const std::string nein = stand == BonNrStand::fehlt
                               ? " Bei \"Nein\" kann kein Bon abgeschlossen werden, bis die Datei wiederhergestellt "
                                 "oder die Bon-Nr. in den Einstellungen zurückgesetzt ist."
                               : " Bei \"Nein\" bleibt die Datei unverändert, und kein Bon kann abgeschlossen werden.";
  // Yes replaces an unreadable file at the next receipt: No is the default there.
  if (frage(k,
            was + " Die höchste gespeicherte Bon-Nummer in den Bon-Ordnern und im Journal ist " +
                trim(zahl_text(hoechste)) + ". Mit Bon-Nr. " + naechste + " weiterzählen?" + nein,
            "Bon-Nummer", stand == BonNrStand::fehlt ? Knoepfe::ja_nein : Knoepfe::ja_nein_vorgabe_nein)) {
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
