#include "register/kasse.h"

#include "output/layout.h"
#include "register/dispatch.h"
#include "register/zahltext.h"

namespace quovana {

void gruppen_uebernehmen(Kasse& k) {
  for (int i = 0; i < 4; ++i) {
    k.f[i] = textricht(25, k.einst.gruppen_name[i]);
    k.gruppen_caption[i] = trim(k.einst.gruppen_name[i]);
    k.fsatz[i] = k.einst.gruppen_satz[i];
  }
}

void kasse_starten(Kasse& k, Umgebung& umg, double satz_a, double satz_b) {
  k.umg = &umg;
  deaktiv(k, 1, 1, 0, 0, 0, 0, 1, 0);
  Zeitpunkt jetzt = umg.uhr->jetzt();
  k.monat = std::to_string(jetzt.monat);
  k.jahr = std::to_string(jetzt.jahr);
  k.aa = satz_a / (satz_a + 100) * 10000;
  k.bb = satz_b / (satz_b + 100) * 10000;
  k.w = umg.ort->waehrungssymbol();
  k.satza = zahl_text(satz_a) + "%";
  k.satzb = zahl_text(satz_b) + "%";
  k.satzc = "0%";
  k.landname = umg.ort->landname();
  k.bon_offen = 0;
  k.text1[1].text = "1";
  gruppen_uebernehmen(k);
  k.oldf = k.f;
  k.oldean = k.ean;
}

std::string dezimal(const Kasse& k) { return k.umg && k.umg->ort ? k.umg->ort->dezimalzeichen() : ","; }

void setze_feld(Kasse& k, int index, const std::string& text) {
  Feld& feld = k.text1[static_cast<size_t>(index)];
  if (feld.text == text) return;
  feld.text = text;
  int laenge = static_cast<int>(text.size());
  if (feld.sel_start > laenge) feld.sel_start = laenge;
  feld.sel_len = 0;
  Text1_Change(k, index);
}

void fokus_auf(Kasse& k, int ziel) {
  if (ziel >= 0 && ziel <= 4 && !k.text1[static_cast<size_t>(ziel)].aktiv) return;
  if (k.fokus == ziel) return;
  int alt = k.fokus;
  k.fokus = ziel;
  if (alt >= 0 && alt <= 4) Text1_LostFocus(k, alt);
  if (ziel >= 0 && ziel <= 4) Text1_GotFocus(k, ziel);
}

void alles_markieren(Kasse& k, int index) {
  Feld& feld = k.text1[static_cast<size_t>(index)];
  feld.sel_start = 0;
  feld.sel_len = static_cast<int>(feld.text.size());
}

void meldung(Kasse& k, const std::string& text_utf8, const std::string& titel_utf8, Symbol s) {
  if (k.umg && k.umg->dialoge) k.umg->dialoge->meldung(w1252(text_utf8), w1252(titel_utf8), s);
}

bool frage(Kasse& k, const std::string& text_utf8, const std::string& titel_utf8, Knoepfe knoepfe) {
  if (!k.umg || !k.umg->dialoge) return false;
  return k.umg->dialoge->frage(w1252(text_utf8), w1252(titel_utf8), knoepfe, Symbol::keins);
}

void Wait(Kasse& k, int ms) {
  if (k.umg && k.umg->dialoge) k.umg->dialoge->warte(ms);
}

void bon_ans_ende(Kasse& k) {
  if (!k.bon.empty()) k.bon_caret = static_cast<int>(k.bon.size());
}

void deaktiv(Kasse& k, int zahlen, int gruppen, int Abbruch, int PStorno, int F3button, int F12button,
             int bansehen, int un_bar) {
  auto& b = k.knoepfe;
  b.abb = b.storno = b.f3 = b.f12 = b.ansehen = true;
  if (zahlen == 0 || zahlen == 1) b.zahl.fill(zahlen == 1);
  if (gruppen == 0 || gruppen == 1) b.gruppe.fill(gruppen == 1);
  if (F3button == 0 || F3button == 1) b.f3 = F3button == 1;
  if (Abbruch == 0) b.abb = false;
  if (PStorno == 0) b.storno = false;
  if (F12button == 0) b.f12 = false;
  if (bansehen == 0) b.ansehen = false;
  if (un_bar == 0 || un_bar == 1) b.unbar = un_bar == 1;
}

bool display_erreichbar(const Kasse& k) {
  const auto& d = k.einst.drucker;
  return d.display && (d.display_eigener_port || k.epson == 1);
}

void display_senden(Kasse& k, const std::string& text) {
  if (k.umg && k.umg->display) k.umg->display->display_ausgabe(text);
}

}  // namespace quovana
