/*
 * Handles the events of the five entry fields. Text1_Change runs after every text change made
 * through setze_feld: it switches price separators to the locale, keeps the status line and the
 * button states in step with the total, and guards the quantity and the given amount. The focus
 * events set the status line and record the field left, which the touch buttons read.
 */
#include "register/feldereignisse.h"

#include <algorithm>

#include "base/zahltext.h"

namespace quovana {

void Text1_Change(Kasse& k, int Index) {
  const std::string dez = dezimal(k);
  Feld& preis = k.text1[0];
  // Scanned or pasted prices follow the locale's separator.
  if (dez == "." && preis.text.find(',') != std::string::npos) {
    preis.text = text_ersetzen(preis.text, ",", ".");
    preis.sel_start = static_cast<int>(preis.text.size());
    preis.sel_len = 0;
  } else if (dez == "," && preis.text.find('.') != std::string::npos) {
    preis.text = text_ersetzen(preis.text, ".", ",");
    preis.sel_start = static_cast<int>(preis.text.size());
    preis.sel_len = 0;
  }
  const std::string& menge = k.text1[1].text;
  if (menge != "1" && !preis.text.empty()) {
    k.info = "Warengruppe";
  } else if ((fuehrende_zahl(menge) > 0 && preis.text.empty()) || (menge == "1" && preis.text.empty())) {
    k.info = w1252("Einzelpreis oder Stückzahl(X)");
  }
  bool summe_da = !k.text1[2].text.empty();
  k.knoepfe.storno = summe_da;
  k.knoepfe.abb = summe_da;
  k.knoepfe.f3 = summe_da;
  k.knoepfe.ansehen = !summe_da;

  // The quantity is a whole number: a decimal separator (typed last, or pasted anywhere) goes,
  // in either notation, so no line can come to fractions of a cent.
  if (Index == 1 && k.text1[1].text.find_first_of(",.") != std::string::npos) {
    std::string t = k.text1[1].text;
    t.erase(std::remove_if(t.begin(), t.end(), [](char c) { return c == ',' || c == '.'; }), t.end());
    k.text1[1].text = t;
    alles_markieren(k, 1);
  }
  // The check runs after the separators are removed, so "1,5" counts as 15.
  if (Index == 1 && fuehrende_zahl(k.text1[1].text) > 1 && k.text1[0].text.empty()) {
    melden(k, "Kein Einzelpreis angegeben", "Achtung", Symbol::kritisch);
    setze_feld(k, 1, "1");
    fokus_auf(k, 0);
  }
  if (Index == 3) {
    k.knoepfe.unbar = true;
    if (!k.text1[3].text.empty() && k.text1[2].text.empty()) {
      melden(k, "Nichts zum bezahlen", "Achtung", Symbol::kritisch);
      setze_feld(k, 3, "");
      fokus_auf(k, 0);
    }
    // The formatted given amount is refreshed on every change of field 3, including when it is
    // cleared.
    k.gegeben_text = format_00_text(k.text1[3].text, dez);
  }
}

void Text1_GotFocus(Kasse& k, int Index) {
  if (Index == 0) k.info = w1252("Einzelpreis eingeben -- dann Warengruppe   | X = Stückzahl   |   F1=Artikelliste");
  if (Index == 1) k.info = w1252("Stückzahl eingeben !     ");
  if (Index == 3)
    k.info = w1252(
        "Angenommene Geldsumme eingeben !       Abschluss nochmals F3 drücken !         F2 = "
        "Unbarzahlung  EC/Visa/Master usw.");
}

void Text1_LostFocus(Kasse& k, int Index) { k.letztes_feld = Index; }

void Text1_Click(Kasse& k, int /*Index*/) { fokus_auf(k, 0); }

}  // namespace quovana
