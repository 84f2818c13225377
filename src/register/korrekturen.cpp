#include "register/korrekturen.h"

#include "base/festkomma.h"
#include "base/layout.h"
#include "base/zahltext.h"
#include "books/journal.h"
#include "output/bon_archiv.h"
#include "register/protokoll_buchen.h"
#include "register/protokoll_nachholen.h"
#include "register/rechne.h"
#include "register/tasten.h"

namespace quovana {

namespace {

void piep(Kasse& k) {
  if (k.umg && k.umg->dialoge) k.umg->dialoge->piep();
}

// The seven group name fields carry the label of a correcting line while it is booked.
struct GruppenNamen {
  std::array<std::string, 4> f;
  std::array<std::string, 3> ean;
};

GruppenNamen namen_setzen(Kasse& k, const std::string& label) {
  GruppenNamen alt{k.f, k.ean};
  k.f.fill(label);
  k.ean.fill(label);
  return alt;
}

void namen_zurueck(Kasse& k, const GruppenNamen& alt) {
  k.f = alt.f;
  k.ean = alt.ean;
}

// Books the prepared price into the last line's group again: the group keys for 5 … 8, the
// article line for 9 … 11 (with the VAT code the last article line left in `ean_satz`).
void letzte_gruppe_wiederholen(Kasse& k, int index) {
  const int gruppe = k.letzte_zeile.gruppe;
  if (gruppe >= 5 && gruppe <= 8) text1_KeyUp(k, index, taste::f5 + gruppe - 5, 0);
  if (gruppe >= 9 && gruppe <= 11) text1_KeyUp(k, index, 0, 0);
}

const std::string abbruch_marke = "****************Bon-Abbruch*************";

}  // namespace

void rabatt(Kasse& k) {
  const std::string p = k.text1[0].text;
  if (p.empty() || k.text1[2].text.empty()) return;
  const std::string dez = dezimal(k);
  const auto summe = lokaler_wert(k.text1[2].text, dez, 2);
  if (!(summe ? *summe : fuehrender_wert(k.text1[2].text, 2)).groesser_null()) {
    setze_feld(k, 0, "");
    piep(k);
    return;
  }
  const std::string label = p + " % Rabatt";
  GruppenNamen alt = namen_setzen(k, label);
  k.ean_text = label;
  // The percentage to twelve decimals, the amount off exact and then rounded to the cent.
  const Festkomma prozent = fuehrender_wert(text_ersetzen(p, ",", "."), rabatt_stellen);
  const Breit einheit = Breit{100} * rabatt_einheit;
  const Breit anteil = Breit{k.letzte_zeile.einzel.value_or(0)} * prozent.gerundet();
  // More than 100 % would pay the customer for the line.
  if (anteil < 0 || prozent.zu_gross || Breit{prozent.gerundet()} > Breit{hoechstrabatt} * rabatt_einheit) {
    piep(k);
    setze_feld(k, 0, "");
  } else {
    setze_feld(k, 0, cent_format_00(-gerundet(anteil, einheit), dez));
    k.zeilenart = Kasse::Zeilenart::rabatt;
    letzte_gruppe_wiederholen(k, 0);
    k.zeilenart = Kasse::Zeilenart::verkauf;
  }
  namen_zurueck(k, alt);
}

void freie_eingabe(Kasse& k) {
  if (k.bon_offen == 0) {
    bon_kopf_schreiben(k);
    k.bon_offen = 1;
  }
  k.wunsch = Kasse::Wunsch::freie_eingabe;
}

bool freie_eingabe_buchen(Kasse& k, const std::string& text, const std::string& preis, int satz) {
  // The price field has no key filter: a price the locale cannot read would book nothing or
  // a wrong amount, so it is refused like an empty one.
  if (text.empty() || preis.empty() || !lokale_cent(preis, dezimal(k))) {
    piep(k);
    return false;
  }
  k.ean_text = text.substr(0, 25);
  setze_feld(k, 0, trim(preis));
  k.ean_satz = satz;
  rechne(k, 0);
  fokus_auf(k, 0);
  return true;
}

void pos_storno(Kasse& k) {
  if (!k.letzte_zeile.einzel) return;
  melden(k, "------------ Position wird storniert -------------", "Position stornieren !", Symbol::keins);
  const std::string betrag = cent_format_00(-*k.letzte_zeile.einzel, dezimal(k));
  // The void is only booked once the journal holds it.
  if (!journal_schreiben(k, "Storno", betrag, "")) {
    melden(k,
            "Der Journaleintrag der Stornierung konnte nicht geschrieben werden (Ordner Journal). Die "
            "Position wurde nicht storniert.",
            "Fehler beim Speichern", Symbol::kritisch);
    return;
  }
  setze_feld(k, 0, betrag);
  GruppenNamen alt = namen_setzen(k, "Storno");
  setze_feld(k, 1, k.letzte_zeile.menge_text);
  k.zeilenart = Kasse::Zeilenart::storno;
  letzte_gruppe_wiederholen(k, 2);
  k.zeilenart = Kasse::Zeilenart::verkauf;
  namen_zurueck(k, alt);
  knoepfe_setzen(k, Knopfbild::bon_offen);
  // A touch button's action runs on its release, so the message box leaves no button
  // pressed; only the pause remains.
  Wait(k, 100);
}

void bon_abbruch(Kasse& k) {
  fokus_auf(k, 0);
  if (!k.letzte_zeile.einzel) {
    setze_feld(k, 3, "");
    k.gruppenumsatz.fill(Cent{0});
    k.zeilen.clear();
    knoepfe_setzen(k, Knopfbild::nach_bon);
    return;
  }
  fragen(k, "Bon abbrechen ??", "Bon-Abbruch", Knoepfe::ok_abbrechen_vorgabe_abbrechen, [](Kasse& k, bool ja) {
    if (ja) static_cast<void>(bon_abbruch_buchen(k));
  });
}

bool bon_abbruch_buchen(Kasse& k) {
  const std::string dez = dezimal(k);
  if (!buchen_moeglich(k)) return false;
  // The cancel is one record of the log: the journal line and the marked receipt for the
  // archive. It stands only once the record is stored; otherwise the receipt stays open.
  Ereignis e;
  e.art = Ereignisart::bon_storno;
  e.zeit = k.umg->uhr->jetzt();
  e.bon_nr = static_cast<std::int64_t>(k.bon_nr);
  e.betrag = k.bonsumme;
  e.posten = k.zeilen;
  Dateistand journal;
  e.journal = journal_eintrag(k, journal_zeile(k, "Abbruch", "-" + cent_format_00(k.bonsumme, dez), ""), journal);
  e.text = abbruch_marke + crlf + k.bon + crlf + abbruch_marke;
  e.dateien = {dateistand(k, heutige_bondatei(k)), journal};
  Ergebnis<> r = protokoll_buchen(k, e);
  if (!r) {
    if (!r.grund().empty())
      melden(k, utf8(r.grund()) + " Der Bon wurde nicht abgebrochen.", "Fehler beim Speichern", Symbol::kritisch);
    return false;
  }
  k.bon = e.text;
  if (display_erreichbar(k)) melden(k, display_senden(k, "****Bon-Abbruch*****" + std::string(20, ' ')));
  std::string fehlt;
  const bool geschrieben = ereignis_in_dateien(k, e, fehlt);
  buchung_abgeschlossen(k, e, geschrieben);

  bon_leeren(k);
  k.gruppenumsatz.fill(Cent{0});
  knoepfe_setzen(k, Knopfbild::nach_bon);
  if (!geschrieben)
    melden(k,
            "Der Bon-Abbruch ist gebucht, konnte aber nicht vollständig geschrieben werden (" + utf8(fehlt) +
                "). Er wird vor dem nächsten Bon nachgetragen; bitte prüfen Sie, ob der Datenträger voll ist.",
            "Fehler beim Speichern", Symbol::kritisch);
  return true;
}

}  // namespace quovana
