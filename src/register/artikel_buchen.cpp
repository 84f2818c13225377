#include "register/artikel_buchen.h"

#include "articles/artikelsuche.h"
#include "articles/artikelverwaltung.h"
#include "register/rechne.h"
#include "register/tasten.h"

namespace quovana {

void Daten_suchen(Kasse& k, const std::string& code, int herkunft) {
  if (k.artikel) k.artikel->herkunft = herkunft;
  const std::filesystem::path ordner = k.umg ? k.umg->ordner : std::filesystem::path(".");
  Fund fund = artikel_finden(ordner, code, dezimal(k));
  switch (fund.art) {
    case Fund::Art::presse_ohne_preis:
      // Without four price digits no price can be formed; booking whatever stood in the
      // entry field would sell the paper at a wrong price.
      melden(k, "Dieser Pressecode enthält keinen Preis (Stellen 9 bis 12 müssen Ziffern sein).", "Pressecode",
              Symbol::kritisch);
      alles_markieren(k, 0);
      return;
    case Fund::Art::gefunden:
      k.ean_text = fund.text;
      setze_feld(k, 0, fund.preis);
      if (fund.satz) k.ean_satz = *fund.satz;
      rechne(k, 0);
      return;
    case Fund::Art::unbekannt:
      if (k.artikel) artikel_vorbelegen(*k.artikel, k, code);
      k.wunsch = Kasse::Wunsch::artikelfenster;
      alles_markieren(k, 0);
      return;
  }
}

void artikel_wunsch_bedienen(Kasse& k) {
  if (!k.artikel || !k.artikel->buchen) return;
  ArtikelVerwaltung& a = *k.artikel;
  ArtikelVerwaltung::Buchungswunsch w = std::move(*a.buchen);
  a.buchen.reset();
  if (w.als_eingabe) {
    // As if the cashier typed the saved code into the price field and pressed Enter.
    setze_feld(k, 0, w.code);
    fokus_auf(k, 0);
    text1_KeyUp(k, 0, taste::enter, 0);
    a.herkunft = 0;
    return;
  }
  if (!w.code.empty()) {
    Daten_suchen(k, w.code, 0);
    a.sichtbar = false;
  }
  if (w.fokus_zur_kasse) fokus_auf(k, 0);
}

}  // namespace quovana
