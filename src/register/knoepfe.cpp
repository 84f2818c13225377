#include "register/knoepfe.h"

#include "base/zahltext.h"
#include "books/tagessummen.h"
#include "register/korrekturen.h"
#include "register/tasten.h"

namespace quovana {

// The touch buttons below take the focus when pressed, so `letztes_feld` names the field the
// cashier was typing in when their action runs.

void einstellungen_knopf(Kasse& k) {
  melden(k, display_senden(k, "Programm-Ende"));
  k.wunsch = Kasse::Wunsch::einstellungen;
}

void beenden_knopf(Kasse& k) {
  // Ending over an open receipt: yes cancels it as F9 does and ends, no returns to the sale.
  if (bon_mit_zeilen(k)) {
    fragen(k, beenden_frage, beenden_frage_titel, Knoepfe::ja_nein_vorgabe_nein, [](Kasse& k, bool ja) {
      if (ja) bon_abbrechen_und_beenden(k);
    });
    return;
  }
  melden(k, display_senden(k, "Programm-Ende"));
  if (schreib_abschlussdatei(k)) {
    k.wunsch = Kasse::Wunsch::beenden;
    return;
  }
  fragen(k,
         "Die Tagessummen konnten nicht gespeichert werden (daten/abschluss). Trotzdem beenden? Die "
         "Buchungen seit dem letzten Speichern gehen dann verloren.",
         "Fehler beim Speichern", Knoepfe::ja_nein_vorgabe_nein, [](Kasse& k, bool ja) {
           if (ja) k.wunsch = Kasse::Wunsch::beenden;
         });
}

void bon_abbrechen_und_beenden(Kasse& k) {
  if (bon_mit_zeilen(k) && !bon_abbruch_buchen(k)) return;
  beenden_knopf(k);
}

int aktives_feld(const Kasse& k) {
  // The given amount takes digits only while a payment is open.
  if (k.letztes_feld == 3 && k.zahlung_offen == 1) return 3;
  if (k.letztes_feld == 1) return 1;
  return 0;
}

void zahl_knopf(Kasse& k, int i) {
  fokus_auf(k, fokus_knopf);
  if (i >= 0 && i <= 9) {
    fokus_auf(k, aktives_feld(k));
    tippen(k, static_cast<char>('0' + i));
  } else if (i == 10) {
    fokus_auf(k, aktives_feld(k));
    std::string dez = dezimal(k);
    for (char c : dez) tippen(k, c);
  } else if (i == 11) {
    k.knoepfe.f3 = false;
    fokus_auf(k, 0);
    tippen(k, 'X');
  } else if (i == 12) {
    fokus_auf(k, aktives_feld(k));
    tippen(k, '-');
  } else if (i == 13) {
    fokus_auf(k, aktives_feld(k));
    tippen(k, static_cast<char>(taste::rueck));
    setze_feld(k, 0, "");
    setze_feld(k, 1, "1");
  }
}

void gruppen_knopf(Kasse& k, int i) {
  fokus_auf(k, fokus_knopf);
  text1_KeyUp(k, k.letztes_feld, taste::f5 + i, 0);
  danach(k, bon_ans_ende);
}

void artikel_knopf(Kasse& k) {
  fokus_auf(k, fokus_knopf);
  text1_KeyUp(k, k.letztes_feld, taste::f1, 0);
  danach(k, [](Kasse& k) { knoepfe_setzen(k, Knopfbild::artikelliste); });
}

void f3_knopf(Kasse& k) {
  fokus_auf(k, fokus_knopf);
  fokus_auf(k, 3);
  text1_KeyUp(k, k.letztes_feld, taste::f3, 0);
  danach(k, bon_ans_ende);
}

void unbar_knopf(Kasse& k) {
  fokus_auf(k, fokus_knopf);
  text1_KeyUp(k, k.letztes_feld, taste::f2, 0);
  danach(k, bon_ans_ende);
}

void storno_knopf(Kasse& k) {
  fokus_auf(k, fokus_knopf);
  text1_KeyUp(k, k.letztes_feld, taste::f10, 0);
  danach(k, [](Kasse& k) { Wait(k, 100); });
}

void abb_knopf(Kasse& k) {
  fokus_auf(k, fokus_knopf);
  text1_KeyUp(k, k.letztes_feld, taste::f9, 0);
}

void ansehen_knopf(Kasse& k) {
  fokus_auf(k, fokus_knopf);
  knoepfe_setzen(k, Knopfbild::nur_ansicht);
  text1_KeyUp(k, k.letztes_feld, taste::f11, 0);
  // The view's own button picture: while it is open only its button, once it closed every one.
  danach(k, [](Kasse& k) { knoepfe_setzen(k, k.bon_ansicht_offen ? Knopfbild::nur_ansicht : Knopfbild::bon_offen); });
}

void f12_knopf(Kasse& k) {
  fokus_auf(k, fokus_knopf);
  text1_KeyUp(k, k.letztes_feld, taste::f12, 0);
}

}  // namespace quovana
