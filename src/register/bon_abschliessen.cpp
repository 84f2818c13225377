#include "register/bon_abschliessen.h"

#include "base/layout.h"
#include "base/zahltext.h"
#include "books/tagessummen.h"
#include "output/bon_abschluss.h"
#include "output/bon_archiv.h"
#include "register/buchung.h"
#include "register/protokoll_buchen.h"
#include "register/rechne.h"

namespace quovana {

namespace {

// The messages of a posting whose journal line or day totals file could not be written.
void buchungsfehler_melden(Kassendaten& k, bool journal_ok, bool datei_ok) {
  if (!journal_ok)
    melden(k,
            "Der Journaleintrag dieses Bons konnte nicht geschrieben werden (Ordner Journal). Der Bon ist "
            "gespeichert und in den Tagessummen gebucht.",
            "Fehler beim Speichern", Symbol::kritisch);
  if (!datei_ok)
    melden(k,
            "Die Tagessummen konnten nicht gespeichert werden (daten/abschluss). Der Bon ist gebucht; die "
            "Summen bleiben erhalten und werden mit dem nächsten Bon und beim Beenden erneut gespeichert.",
            "Fehler beim Speichern", Symbol::kritisch);
}

}  // namespace

bool bon_abschliessen(Kasse& k) {
  const std::string dez = dezimal(k);
  // A record still missing in the files is written first: the posting is built on them, and
  // while it cannot be written no receipt completes (the drawer stays shut).
  if (!buchen_moeglich(k)) return false;
  // A given amount beyond the highest amount is a slip of the keys (a held key): nothing is
  // completed and the drawer stays shut, so no record holds an amount beyond whole cents.
  if (k.gegeben_zu_gross) {
    hoechstbetrag_melden(k);
    return false;
  }
  // 1. The drawer opens before the receipt is finished or printed.
  if (k.umg->drucker && k.einst.drucker.modus == Druckermodus::direkt) melden(k, k.umg->drucker->lade_auf());
  if (k.umg->drucker && k.einst.drucker.modus != Druckermodus::direkt) melden(k, k.umg->drucker->lade_normal());
  // 2. Given amount and change on the customer display.
  if (display_erreichbar(k)) {
    std::string gegeben = trim(format_00_text(k.text1[3].text, dez));
    melden(k, display_senden(
                         k, display_haelfte("Gegeben", gegeben) + display_haelfte("Rueckgeld", trim(k.text1[4].text))));
  }
  // 3. Not enough given.
  if (negativ(k.text1[4].text)) return false;

  // 4.-14. The finished receipt is built aside; the register changes only once it is stored.
  const BonNr nr = k.bon_nr + 1;
  const std::string fertig = k.bon + abschluss_block(k, nr);
  Kassendaten nachher;
  Buchung buchung = buchung_vorbereiten(k, nr, fertig, nachher);
  const BuchungsErgebnis ergebnis = buchung_ausfuehren(k, buchung);
  if (!ergebnis.gebucht) {
    if (!ergebnis.grund.empty())
      melden(k, utf8(ergebnis.grund) + " Der Bon ist nicht abgeschlossen und kann erneut bezahlt werden.",
              "Fehler beim Speichern", Symbol::kritisch);
    return false;
  }

  // Posted: the day totals in memory follow the files.
  tagessummen_uebernehmen(k, nachher.tagessummen);
  k.gruppenumsatz = nachher.gruppenumsatz;
  k.unbar = nachher.unbar;
  bon_nr_uebernehmen(k, nr);
  k.bon = fertig;
  // 15. The last receipt and its print copy.
  k.druckbon = k.bon;
  k.text6 = k.druckbon;
  // 17. Ready for the next sale; the change and the finished receipt stay in view.
  bon_leeren(k);
  // 18.
  k.knoepfe.unbar = false;
  k.knoepfe.f12 = true;
  // 19. Automatic print, only on the standard or the direct printer.
  const auto& d = k.einst.drucker;
  if (d.immer_drucken && (d.modus == Druckermodus::direkt || d.modus == Druckermodus::system))
    melden(k, letzten_bon_drucken(k));
  if (!ergebnis.dateien_ok && ergebnis.journal_ok && ergebnis.summen_ok)
    melden(k,
            "Der Bon ist gebucht, konnte aber nicht vollständig in die Dateien der Kasse geschrieben werden "
            "(Bon-Nummer oder Tagesdatei). Er wird vor dem nächsten Bon nachgetragen; bitte prüfen Sie, ob der "
            "Datenträger voll ist.",
            "Fehler beim Speichern", Symbol::kritisch);
  buchungsfehler_melden(k, ergebnis.journal_ok, ergebnis.summen_ok);
  return true;
}

}  // namespace quovana
