#include "register/zusatz_buchen.h"

#include "base/festkomma.h"
#include "base/zahltext.h"
#include "books/journal.h"
#include "output/bon_archiv.h"
#include "register/protokoll_buchen.h"
#include "register/protokoll_nachholen.h"

namespace quovana {

ZusatzStand zusatz_uebernehmen(Kassendaten& k, ZusatzArt art, std::string& wert, const std::string& bezeichnung) {
  const std::string dez = dezimal(k);
  wert = format_00_text(wert, dez);
  const std::string datei = art == ZusatzArt::einnahmen ? "Einn.zus" : "Ausg.zus";
  // A record still missing in the files is written first (a closing empties the lists).
  if (!buchen_moeglich(k)) return ZusatzStand::fehler;
  // A file the closing could not take whole gets no further entry: it would be booked in the
  // journal and missing from the report.
  const ZusatzListe bisher = zusatz_einlesen(k, art);
  if (!bisher.fehler.empty()) {
    melden(k,
            "Der Eintrag wird nicht gespeichert: " + bisher.fehler + " Bitte lassen Sie die Datei " + datei +
                " prüfen und korrigieren.",
            utf8(zusatz_titel(art)), Symbol::kritisch);
    return ZusatzStand::fehler;
  }
  auto nr = freie_nummer(k, art);
  if (!nr) return ZusatzStand::voll;
  // An amount that is no number would spoil the closing's sums, and one of zero books nothing:
  // both are refused like an empty one.
  const auto betrag = lokale_cent(wert, dez);
  if (wert.empty() || bezeichnung.empty() || !betrag || *betrag == 0) {
    if (k.umg && k.umg->dialoge) k.umg->dialoge->piep();
    return ZusatzStand::abgewiesen;
  }
  const std::string titel = utf8(zusatz_titel(art));
  // The closing could not add up a larger one: it would stop at this entry.
  if (*betrag >= zusatz_hoechstbetrag_cent || *betrag <= -zusatz_hoechstbetrag_cent) {
    melden(k, "Maximalbetrag überschritten  (" + cent_format_00(zusatz_hoechstbetrag_cent - 1, dez) + ")", titel,
           Symbol::kritisch);
    return ZusatzStand::abgewiesen;
  }
  // The entry uses up a receipt number: a counter the owner chose to keep takes none.
  if (k.bon_nr_datei_behalten) {
    melden(k, "Die Bon-Nummer konnte nicht gespeichert werden (bons/bon.txt). Es wurde nichts gebucht.", titel,
            Symbol::kritisch);
    return ZusatzStand::fehler;
  }
  // One record holds the whole entry: its number in the list, the journal line, the voucher
  // and the receipt number it uses up. The voucher shows the number in the counter file.
  Ereignis e;
  e.art = art == ZusatzArt::einnahmen ? Ereignisart::einnahme : Ereignisart::ausgabe;
  e.zeit = k.umg->uhr->jetzt();
  e.betrag = *betrag;
  e.eintrag = *nr;
  e.bezeichnung = bezeichnung;
  Dateistand journal;
  e.journal =
      journal_eintrag(k, journal_zeile(k, zusatz_vorgang(k, art, wert), journal_feldtext(bezeichnung), ""), journal);
  les_bon_nr(k);
  const BonNr n = k.bon_nr;
  e.bon_nr = static_cast<std::int64_t>(n + 1);
  e.text = zusatz_beleg(k, art, wert, bezeichnung, n);
  e.dateien = {dateistand(k, heutige_bondatei(k)), journal, dateistand(k, zusatz_datei(k, art)),
               dateistand(k, bon_nr_datei(k))};
  Ergebnis<> r = protokoll_buchen(k, e);
  if (!r) {
    if (!r.grund().empty()) melden(k, utf8(r.grund()) + " Es wurde nichts gebucht.", titel, Symbol::kritisch);
    return ZusatzStand::fehler;
  }
  std::string fehlt;
  ordner_sicherstellen(heutige_bondatei(k).parent_path());
  ordner_sicherstellen(journal_datei(k).parent_path());
  bool ok = zusatz_speichern(k, art, *nr, zusatz_wert(k, e.betrag), bezeichnung, Sync::spaeter);
  ok = ereignis_in_dateien(k, e, fehlt) && ok;
  ok = schreib_bon_nr(k, n + 1, Sync::spaeter) && ok;
  bon_nr_uebernehmen(k, n + 1);
  k.bon = e.text;
  k.druckbon = k.text6 = k.bon;
  buchung_abgeschlossen(k, e, ok);
  if (!ok)
    melden(k,
            "Der Eintrag ist gebucht, konnte aber nicht vollständig in die Dateien der Kasse geschrieben werden (" +
                utf8(zusatz_datei(k, art).filename().string()) +
                ", Journal, Bonarchiv oder Bon-Nummer). Er wird vor dem nächsten Bon nachgetragen; bitte prüfen "
                "Sie, ob der Datenträger voll ist.",
            titel, Symbol::kritisch);
  return ZusatzStand::gebucht;
}

ZusatzStand zusatz_an_der_kasse(Kasse& k, ZusatzArt art, std::string& wert, const std::string& bezeichnung) {
  // The voucher replaces the receipt text: an open receipt would lose its lines.
  if (k.bon_offen) {
    melden(k, "Es ist noch ein Bon offen. Bitte schließen Sie ihn zuerst ab oder brechen Sie ihn ab.",
            utf8(zusatz_titel(art)), Symbol::information);
    return ZusatzStand::abgewiesen;
  }
  ZusatzStand stand = zusatz_uebernehmen(k, art, wert, bezeichnung);
  if (stand == ZusatzStand::gebucht) k.knoepfe.f12 = true;
  return stand;
}

}  // namespace quovana
