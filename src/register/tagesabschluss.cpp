#include "register/tagesabschluss.h"

#include "base/dateien.h"
#include "base/layout.h"
#include "base/zahltext.h"
#include "books/journal.h"
#include "books/tagessummen.h"
#include "books/zusatz.h"
#include "output/auswahl_druck.h"
#include "output/bon_archiv.h"

namespace quovana {

namespace {

const char* const titel = "Tagesabschluss";

void fehler(Kassendaten& k, const std::string& was_utf8) {
  meldung(k,
          was_utf8 +
              " Der Tagesabschluss ist nicht abgeschlossen: die Tagessummen und die zusätzlichen Einnahmen und "
              "Ausgaben bleiben erhalten. Beheben Sie den Fehler und drücken Sie den Knopf erneut.",
          titel, Symbol::kritisch);
}

// The record after a closing: every day total at zero.
void summen_nullen(Kassendaten& k) {
  for (auto& t : k.text5) t = "0";
  k.checkstand = k.text_summ = k.text_kund = "0";
}

}  // namespace

Abschluss abschluss_vorbereiten(Kassendaten& k, Uebersicht& u) {
  ordner_sicherstellen(monatsordner(k));
  les_bon_nr(k);
  daten_erneuern(k, u);
  return abschluss_erstellen(k, u, k.bon_nr, zusatz_einlesen(k, ZusatzArt::einnahmen),
                             zusatz_einlesen(k, ZusatzArt::ausgaben));
}

AbschlussStand abschluss_durchfuehren(Kassendaten& k, const Abschluss& a, const std::string& text, AbschlussKnopf knopf,
                                      AbschlussLauf& lauf, BonDruck* druck, SystemDrucker* system) {
  const auto ordner = monatsordner(k);
  // 1. The file name; a second closing of the day goes to the "+1" file after a question.
  if (lauf.datei.empty()) {
    const Zeitpunkt z = k.umg->uhr->jetzt();
    std::string name = abschluss_dateiname(z, "");
    if (datei_vorhanden(ordner / name)) {
      if (!frage(k,
                 "Die Abschlussdatei mit heutigem Datum besteht bereits ! Damit die Umsätze vom Tagesabschluß "
                 "nicht verloren gehen, erhält die Abschlußdatei den Zusatz '+1' . Es ist aber nur ein "
                 "zusätzlicher Abschluß pro Tag  möglich, sollten Sie heute noch einen Abschluß speichern, wird "
                 "der Letzte (mit +1) überschrieben !! ",
                 "Vorsicht", Knoepfe::ja_nein))
        return AbschlussStand::abgelehnt;
      name = abschluss_dateiname(z, "+1");
    }
    lauf.datei = name;
  }
  // 2. The report file, durably, before anything is given up.
  if (!ordner_sicherstellen(ordner) || !datei_schreiben(ordner / lauf.datei, text + crlf)) {
    fehler(k, "Der Abschlussbericht konnte nicht gespeichert werden (" + utf8(ordner.filename().string()) + "/" +
                  utf8(lauf.datei) + ").");
    return AbschlussStand::fehler;
  }
  lauf.bericht = true;
  // 3. The closing block of the journal.
  const double neu = a.bon_nr + 1;
  if (!lauf.journal) {
    std::string bon_text = knopf == AbschlussKnopf::nur_speichern ? zahl_text(neu) : "-";
    if (!journal_abschluss(k, a.brutto_a, a.brutto_b, a.brutto_ohne, a.mwst, a.barbestand, a.unbar, bon_text)) {
      fehler(k,
             "Der Abschluss konnte nicht ins Journal geschrieben werden (Ordner Journal). Der Bericht ist "
             "gespeichert.");
      return AbschlussStand::fehler;
    }
    lauf.journal = true;
  }
  // 4. The closing uses up one receipt number.
  if (!lauf.nummer) {
    if (!schreib_bon_nr(k, neu)) {
      fehler(k,
             "Die Bon-Nummer konnte nicht gespeichert werden (bons/bon.txt). Bericht und Journal sind "
             "gespeichert.");
      return AbschlussStand::fehler;
    }
    k.bon_nr = neu;
    lauf.nummer = true;
  }
  // 5. The print, in the mode of the printer settings.
  if (knopf == AbschlussKnopf::drucken_speichern && !lauf.gedruckt) {
    lauf.gedruckt = true;
    if (k.einst.drucker.direkt) {
      // As F12 does: the report becomes the last receipt.
      k.druckbon = k.text6 = text;
      if (k.umg->drucker) k.umg->drucker->bon_drucken(k.text6, 1);
    } else if (druck && system) {
      bericht_drucken_normal(k, *druck, *system, text);
    }
  }
  // 6. The extra income and expenses are in the saved report now.
  if (!lauf.zusatz) {
    bool weg = true;
    for (ZusatzArt art : {ZusatzArt::einnahmen, ZusatzArt::ausgaben}) {
      auto p = zusatz_datei(k, art);
      if (datei_vorhanden(p) && !datei_loeschen(p)) {
        weg = false;
        break;
      }
    }
    if (!weg) {
      fehler(k,
             "Die Dateien der zusätzlichen Einnahmen und Ausgaben (Einn.zus, Ausg.zus) konnten nicht gelöscht "
             "werden. Der Bericht ist gespeichert.");
      return AbschlussStand::fehler;
    }
    lauf.zusatz = true;
  }
  // 7. `ruecksetzen`: the day totals go last.
  auto summen = abschlussdatei(k);
  if (datei_vorhanden(summen) && !datei_loeschen(summen)) {
    fehler(k, "Die Tagessummen (daten/abschluss) konnten nicht zurückgesetzt werden. Der Bericht ist gespeichert.");
    return AbschlussStand::fehler;
  }
  summen_nullen(k);
  return AbschlussStand::fertig;
}

}  // namespace quovana
