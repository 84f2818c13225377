/*
 * Basic operations on the register record. kasse_starten sets the start state; setze_feld and
 * fokus_auf change fields and focus and raise the change and focus events; knoepfe_setzen selects
 * one of the button pictures. Questions are not waited for: fragen stores at most one pending
 * Rueckfrage, danach chains later work behind its answer, antwort_geben carries the answer out,
 * and rueckmeldungen_abgeben loops over messages and questions until neither is left.
 */
#include "register/kasse.h"

#include "base/festkomma.h"
#include "base/layout.h"
#include "base/zahltext.h"
#include "register/feldereignisse.h"

namespace quovana {

void kasse_starten(Kasse& k, Umgebung& umg, Satz satz_a, Satz satz_b) {
  // Only the address of the environment is kept, so it must outlive the register.
  k.umg = &umg;
  knoepfe_setzen(k, Knopfbild::start);
  Zeitpunkt jetzt = umg.uhr->jetzt();
  k.monat = std::to_string(jetzt.monat);
  k.jahr = std::to_string(jetzt.jahr);
  k.mwst_satz = {satz_a, satz_b};
  k.w = umg.ort->waehrungssymbol();
  // Hundredths of a percent print like cents: " 19%", " 5.5%".
  k.satza = zahl_text_cent(satz_a) + "%";
  k.satzb = zahl_text_cent(satz_b) + "%";
  k.satzc = "0%";
  k.landname = umg.ort->landname();
  k.bon_offen = 0;
  k.text1[1].text = "1";
  gruppen_uebernehmen(k);
  k.oldf = k.f;
  k.oldean = k.ean;
}

void setze_feld(Kasse& k, int index, const std::string& text) {
  Feld& feld = k.text1[static_cast<size_t>(index)];
  // An unchanged text raises no change event. Otherwise the selection collapses and the caret is
  // clamped to the new length.
  if (feld.text == text) return;
  feld.text = text;
  int laenge = static_cast<int>(text.size());
  if (feld.sel_start > laenge) feld.sel_start = laenge;
  feld.sel_len = 0;
  Text1_Change(k, index);
}

void fokus_auf(Kasse& k, int ziel) {
  // A disabled entry field refuses the focus. LostFocus of the old field runs before GotFocus, so
  // letztes_feld already names the field left; targets outside 0 to 4 raise no events.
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

void bon_ans_ende(Kasse& k) {
  if (!k.bon.empty()) k.bon_caret = static_cast<int>(k.bon.size());
}

namespace {

// One button picture, as switches per button group: 1 enables, 0 disables, any other value
// leaves the group as it is (payment and non-cash); the last three groups are enabled unless 0.
void deaktiv(Kasse& k, int zahlen, int gruppen, int Abbruch, int PStorno, int F3button, int F12button, int bansehen,
             int un_bar) {
  auto& b = k.knoepfe;
  // These five buttons are enabled first, so a picture that does not switch one off leaves it
  // enabled.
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

}  // namespace

bool negativ(const std::string& text) {
  std::string t = trim(text);
  return !t.empty() && t[0] == '-';
}

void knoepfe_setzen(Kasse& k, Knopfbild bild) {
  switch (bild) {
    case Knopfbild::start:
      deaktiv(k, 1, 1, 0, 0, 0, 0, 1, 0);
      break;
    case Knopfbild::bon_offen:
      deaktiv(k, 1, 1, 1, 1, 1, 1, 1, 0);
      break;
    case Knopfbild::nach_bon:
      deaktiv(k, 1, 1, 0, 0, 0, 1, 1, 0);
      break;
    case Knopfbild::artikelliste:
      deaktiv(k, 1, 1, 0, 0, 1, 1, 0, 0);
      break;
    case Knopfbild::bon_ansicht:
      deaktiv(k, 0, 0, 0, 0, 1, 0, 1, 0);
      break;
    case Knopfbild::nur_ansicht:
      deaktiv(k, 0, 0, 0, 0, 0, 0, 1, 0);
      break;
  }
}

std::string ansehen_beschriftung(const Kasse& k) { return k.bon_ansicht_offen ? "OK" : "Bons ansehen"; }

bool bon_mit_zeilen(const Kasse& k) { return k.bon_offen == 1 && k.letzte_zeile.einzel.has_value(); }

void fragen(Kasse& k, const std::string& text_utf8, const std::string& titel_utf8, Knoepfe knoepfe,
            std::function<void(Kasse&, bool ja)> antwort) {
  if (!k.umg || !k.umg->dialoge) {
    antwort(k, false);
    return;
  }
  // The texts are converted to Windows-1252 for the window; a question already pending is
  // replaced.
  k.rueckfrage = Rueckfrage{{w1252(text_utf8), w1252(titel_utf8), Symbol::keins}, knoepfe, std::move(antwort)};
}

void danach(Kasse& k, std::function<void(Kasse&)> weiter) {
  if (!k.rueckfrage) {
    weiter(k);
    return;
  }
  auto vorher = std::move(k.rueckfrage->antwort);
  // The pending answer is wrapped, so weiter runs after it. If that answer puts a new question,
  // the recursive danach waits for that one too.
  k.rueckfrage->antwort = [vorher = std::move(vorher), weiter = std::move(weiter)](Kasse& k, bool ja) {
    vorher(k, ja);
    danach(k, weiter);
  };
}

void antwort_geben(Kasse& k, bool ja) {
  if (!k.rueckfrage) return;
  auto antwort = std::move(k.rueckfrage->antwort);
  // The question is removed before its answer runs, so the answer may put a new one.
  k.rueckfrage.reset();
  antwort(k, ja);
}

void rueckmeldungen_abgeben(Kasse& k, const std::function<void(const Meldung&)>& zeigen,
                            const std::function<bool(const Rueckfrage&)>& entscheiden) {
  for (;;) {
    std::vector<Meldung> meldungen;
    // Messages are swapped out before they are shown, so those added while showing or answering
    // are picked up in the next pass.
    meldungen.swap(k.meldungen);
    for (const Meldung& m : meldungen) zeigen(m);
    if (!k.rueckfrage) {
      if (k.meldungen.empty()) return;
      continue;
    }
    antwort_geben(k, entscheiden(*k.rueckfrage));
  }
}

void bon_leeren(Kasse& k) {
  // Each setze_feld raises its change event, so the buttons switch to the state with no total.
  setze_feld(k, 0, "");
  setze_feld(k, 1, "1");
  setze_feld(k, 2, "");
  setze_feld(k, 3, "");
  k.letzte_zeile.einzel.reset();
  k.mwst_brutto = {0, 0};
  k.bon_offen = 0;
  k.bonsumme = 0;
  k.zahlung_offen = 0;
  k.zeilen.clear();
  fokus_auf(k, 0);
}

}  // namespace quovana
