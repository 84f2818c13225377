#include "register/zusatz_buchen.h"

#include "base/zahltext.h"
#include "books/journal.h"
#include "output/bon_archiv.h"

namespace quovana {

ZusatzStand zusatz_uebernehmen(Kassendaten& k, ZusatzArt art, std::string& wert, const std::string& bezeichnung) {
  const std::string dez = dezimal(k);
  wert = format_00_text(wert, dez);
  const std::string datei = art == ZusatzArt::einnahmen ? "Einn.zus" : "Ausg.zus";
  // A file the closing could not take whole gets no further entry: it would be booked in the
  // journal and missing from the report.
  const ZusatzListe bisher = zusatz_einlesen(k, art);
  if (!bisher.fehler.empty()) {
    meldung(k,
            "Der Eintrag wird nicht gespeichert: " + bisher.fehler + " Bitte lassen Sie die Datei " + datei +
                " prüfen und korrigieren.",
            utf8(zusatz_titel(art)), Symbol::kritisch);
    return ZusatzStand::fehler;
  }
  auto nr = freie_nummer(k, art);
  if (!nr) return ZusatzStand::voll;
  double betrag = 0;
  // An amount that is no number would spoil the closing's sums, and one of zero books nothing:
  // both are refused like an empty one.
  if (wert.empty() || bezeichnung.empty() || !lokale_zahl(wert, dez, betrag) || betrag == 0) {
    if (k.umg && k.umg->dialoge) k.umg->dialoge->piep();
    return ZusatzStand::abgewiesen;
  }
  if (!zusatz_speichern(k, art, *nr, wert, bezeichnung)) {
    meldung(k, "Der Eintrag konnte nicht gespeichert werden (" + datei + "). Es wurde nichts gebucht.",
            utf8(zusatz_titel(art)), Symbol::kritisch);
    return ZusatzStand::fehler;
  }
  if (!journal_schreiben(k, zusatz_vorgang(k, art, wert), journal_feldtext(bezeichnung), ""))
    meldung(k, "Der Journaleintrag konnte nicht geschrieben werden (Ordner Journal). Der Eintrag ist gespeichert.",
            utf8(zusatz_titel(art)), Symbol::kritisch);

  // The voucher shows the number in the counter file; the number after it is used up.
  les_bon_nr(k);
  const double n = k.bon_nr;
  k.bon = zusatz_beleg(k, art, wert, bezeichnung, n);
  k.druckbon = k.text6 = k.bon;
  if (!bon_archivieren(k, k.bon))
    meldung(k, "Der Beleg konnte nicht im Bonarchiv gespeichert werden. Der Eintrag ist gespeichert.",
            utf8(zusatz_titel(art)), Symbol::kritisch);
  if (schreib_bon_nr(k, n + 1))
    k.bon_nr = n + 1;
  else
    meldung(k, "Die Bon-Nummer konnte nicht gespeichert werden (bons/bon.txt). Der Eintrag ist gespeichert.",
            utf8(zusatz_titel(art)), Symbol::kritisch);
  return ZusatzStand::gebucht;
}

ZusatzStand zusatz_an_der_kasse(Kasse& k, ZusatzArt art, std::string& wert, const std::string& bezeichnung) {
  // The voucher replaces the receipt text: an open receipt would lose its lines.
  if (k.bon_offen) {
    meldung(k, "Es ist noch ein Bon offen. Bitte schließen Sie ihn zuerst ab oder brechen Sie ihn ab.",
            utf8(zusatz_titel(art)), Symbol::information);
    return ZusatzStand::abgewiesen;
  }
  ZusatzStand stand = zusatz_uebernehmen(k, art, wert, bezeichnung);
  if (stand == ZusatzStand::gebucht) k.knoepfe.f12 = true;
  return stand;
}

}  // namespace quovana
