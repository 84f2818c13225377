#include "register/kasse_laden.h"

#include <algorithm>

#include "base/dateien.h"
#include "base/zahltext.h"
#include "books/journal.h"
#include "books/tagessummen.h"
#include "output/bon_archiv.h"
#include "register/protokoll_buchen.h"

namespace quovana {

void bon_nr_wiederherstellen(Kasse& k) {
  k.bon_nr_datei_behalten = false;
  const BonNrStand stand = les_bon_nr(k);
  if (stand == BonNrStand::gelesen) return;
  // Never hand out a number twice: go on after the highest number stored in any month.
  const BonNr hoechste = std::max(hoechste_bon_nr_im_archiv(k), hoechste_bon_nr_im_journal(k));
  // A new shop has no counter and no receipt: it starts at 1.
  if (stand == BonNrStand::fehlt && hoechste == 0) return;
  std::string naechste = std::to_string(hoechste + 1);
  const std::string was = stand == BonNrStand::fehlt
                              ? "Die Bon-Nummer (bons/bon.txt) fehlt, obwohl Bons gespeichert sind."
                              : "Die Bon-Nummer (bons/bon.txt) kann nicht gelesen werden.";
  const std::string nein = stand == BonNrStand::fehlt
                               ? " Bei \"Nein\" kann kein Bon abgeschlossen werden, bis die Datei wiederhergestellt "
                                 "oder die Bon-Nr. in den Einstellungen zurückgesetzt ist."
                               : " Bei \"Nein\" bleibt die Datei unverändert, und kein Bon kann abgeschlossen werden.";
  // Yes replaces an unreadable file at the next receipt: No is the default there.
  fragen(k,
         was + " Die höchste gespeicherte Bon-Nummer in den Bon-Ordnern und im Journal ist " +
             std::to_string(hoechste) + ". Mit Bon-Nr. " + naechste + " weiterzählen?" + nein,
         "Bon-Nummer", stand == BonNrStand::fehlt ? Knoepfe::ja_nein : Knoepfe::ja_nein_vorgabe_nein,
         [hoechste](Kasse& k, bool ja) {
           if (ja)
             bon_nr_uebernehmen(k, hoechste);
           else
             k.bon_nr_datei_behalten = true;
         });
}

namespace {

const char* const ruecksetzen_titel = "Bon-Nr. zurücksetzen";

void bon_nr_nullen(Kasse& k) {
  // The counter is set to 0 rather than deleted: a missing counter in a shop with receipts is
  // taken for a lost one at the next start, and a reset must not look like that.
  if (!buchen_moeglich(k)) return;
  const bool behalten = k.bon_nr_datei_behalten;
  k.bon_nr_datei_behalten = false;
  Ereignis e;
  e.art = Ereignisart::zaehler_null;
  e.zeit = k.umg->uhr->jetzt();
  e.bon_nr = 0;
  e.dateien = {dateistand(k, bon_nr_datei(k))};
  Ergebnis<> r = protokoll_buchen(k, e);
  if (!r) {
    k.bon_nr_datei_behalten = behalten;
    if (!r.grund().empty())
      melden(k, utf8(r.grund()) + " Die Bon-Nummer wurde nicht zurückgesetzt.", ruecksetzen_titel, Symbol::kritisch);
    return;
  }
  const bool ok = schreib_bon_nr(k, 0, Sync::spaeter);
  buchung_abgeschlossen(k, e, ok);
  if (!ok)
    melden(k,
           "Die Bon-Nummer konnte nicht in bons/bon.txt geschrieben werden. Das Zurücksetzen ist gebucht und wird "
           "vor dem nächsten Bon nachgetragen.",
           ruecksetzen_titel, Symbol::kritisch);
  bon_nr_uebernehmen(k, 0);
}

// The day totals file; one that cannot be read is kept or replaced as the owner decides.
void tagessummen_laden(Kasse& k) {
  if (les_abschlussdatei(k)) return;
  fragen(k,
         "Die Tagessummen (daten/abschluss) können nicht gelesen werden. Soll der nächste Bon sie durch "
         "neue Tagessummen ab 0,00 ersetzen? Bei \"Nein\" bleibt die Datei unverändert und die Buchungen "
         "werden nicht in ihr gespeichert.",
         "Tagessummen", Knoepfe::ja_nein_vorgabe_nein,
         [](Kasse& k, bool ja) { k.abschlussdatei_behalten = !ja; });
}

}  // namespace

void bon_ruecksetzen(Kasse& k) {
  fragen(k, "Bon-Nr. auf Null zurücksetzen ?? Der nächste Bon hat dann die Nummer 1", ruecksetzen_titel,
         Knoepfe::ja_nein_vorgabe_nein, [](Kasse& k, bool ja) {
           if (ja) bon_nr_nullen(k);
         });
}

void kasse_laden(Kasse& k) {
  // A folder that cannot be created shows no message here: the writes into it report it.
  ordner_sicherstellen(k.umg->ordner / "bons");
  ordner_sicherstellen(monatsordner(k));
  ordner_sicherstellen(k.umg->ordner / "daten");
  k.bon_offen = 0;
  // What the posting log holds and the files may not (a kill or a power cut after a record
  // was stored) is written before the counter and the totals are read.
  protokoll_starten(k);
  // What a kill in the middle of a rewrite left behind is no data.
  for (const auto& ordner : {k.umg->ordner, k.umg->ordner / "bons", monatsordner(k), k.umg->ordner / "daten"})
    reste_entfernen(ordner);
  bon_nr_wiederherstellen(k);
  danach(k, tagessummen_laden);
}

}  // namespace quovana
