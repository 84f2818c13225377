#include "register/tasten.h"

#include <algorithm>

#include "base/festkomma.h"
#include "base/layout.h"
#include "base/zahltext.h"
#include "books/tagessummen.h"
#include "output/bon_abschluss.h"
#include "output/bon_archiv.h"
#include "register/artikel_buchen.h"
#include "register/bon_abschliessen.h"
#include "register/feldereignisse.h"
#include "register/knoepfe.h"
#include "register/korrekturen.h"
#include "register/rechne.h"
#include "register/tastenbelegung.h"

namespace quovana {

void bon_kopf_schreiben(Kasse& k) {
  std::string kopf;
  for (const auto& zeile : k.firma)
    if (!zeile.empty()) kopf += zentriert(40, zeile) + crlf;
  kopf += linie_minus + crlf + crlf;
  k.bon = kopf;
  k.bon_caret = 0;
}

void x_abschneiden(Kasse& k) {
  const std::string& t = k.text1[0].text;
  auto p = t.find('X');
  if (p == std::string::npos) p = t.find('x');
  if (p != std::string::npos) setze_feld(k, 0, t.substr(0, p));
}

namespace {

using B = Tastenbefehl;

// Step 2: keys that leave the till or clear the entry. True when the key was one of them.
bool verlassen_oder_leeren(Kasse& k, std::optional<B> befehl) {
  if (befehl == B::einstellungen) {
    einstellungen_knopf(k);
    return true;
  }
  if (befehl == B::beenden) {
    beenden_knopf(k);
    return true;
  }
  if (befehl == B::eingabe_loeschen) {
    zahl_knopf(k, 13);
    return true;
  }
  return false;
}

// Step 3: Enter looks up the code in the price field, padded to 13 places unless only EAN-13
// codes are accepted.
void code_suchen(Kasse& k) {
  const std::string& preis = k.text1[0].text;
  if (!k.nur_ean13 && preis.size() < 13) setze_feld(k, 0, preis + std::string(13 - preis.size(), ' '));
  if (k.text1[0].text.size() == 13) {
    std::string code = k.text1[0].text;
    Daten_suchen(k, code, 1);
  }
}

// The keys of the price field: X moves the typed number into the quantity, the cancel key
// needs a total. False when the key ends there.
bool preisfeld_taste(Kasse& k, std::optional<B> befehl) {
  setze_feld(k, 4, "");
  if (befehl == B::stueckzahl) {
    x_abschneiden(k);
    if (k.text1[0].text.empty()) return false;
    if (k.text1[0].text.find_first_of(",.") != std::string::npos) {
      melden(k, "Nur ganze Zahlen als Stückzahl erlaubt.", "Falsche Stückzahl", Symbol::keins);
      alles_markieren(k, 0);
      return false;
    }
    std::string menge = k.text1[0].text;
    setze_feld(k, 1, menge);
    setze_feld(k, 0, "");
  }
  if (befehl == B::bon_abbrechen) {
    x_abschneiden(k);
    if (k.text1[2].text.empty()) return false;
  }
  return true;
}

// Every group needs its VAT code before anything is booked; says so when one is missing.
bool warengruppen_vollstaendig(Kasse& k) {
  for (const auto& satz : k.fsatz) {
    if (satz.empty()) {
      melden(k,
              "Sie haben nicht alle Warengruppen benannt !. Gehen Sie in die Einstellungen und "
              "vergeben Sie für alle Warengruppen eine Bezeichnung.",
              "Fehler", Symbol::kritisch);
      return false;
    }
  }
  return true;
}

// Step 4: every key but F12 opens a receipt and runs the register keys. False when the key
// ends there.
bool registertasten(Kasse& k, int Index, int KeyCode, std::optional<B> befehl) {
  if (k.bon_offen == 0) {
    bon_kopf_schreiben(k);
    k.bon_offen = 1;
  }
  if (Index == 0 && !preisfeld_taste(k, befehl)) return false;
  if (befehl == B::bezahlen) {
    if (!k.knoepfe.f3) return false;
    zahlung_beginnen(k);
  }
  if (!warengruppen_vollstaendig(k)) return false;
  if (befehl == B::artikelfenster) k.wunsch = Kasse::Wunsch::artikelfenster;
  if (befehl == B::warengruppe) {
    size_t g = static_cast<size_t>(KeyCode - taste::f5);
    if (fuehrende_zahl(k.fsatz[g]) > 0) rechne(k, static_cast<int>(g) + 5);
  }
  if (befehl == B::artikelzeile) rechne(k, 0);
  if (befehl == B::bon_abbrechen) bon_abbruch(k);
  if (befehl == B::zeile_stornieren) pos_storno(k);
  return true;
}

// Step 6, in the given field: the change, and the payment that completes the receipt. False
// when a card payment did not go through.
bool gegeben_taste(Kasse& k, std::optional<B> befehl) {
  if (befehl == B::unbar_zahlen) {
    unbar_zahlung(k);
    return false;
  }
  rueckgeld_rechnen(k);
  if (befehl == B::bezahlen && !negativ(k.text1[4].text) && bon_mit_zeilen(k)) {
    if (bon_abschliessen(k)) {
      knoepfe_setzen(k, Knopfbild::nach_bon);
    }
  }
  return true;
}

// Steps 5 and 6 of the key dispatch.
void nach_registertasten(Kasse& k, int Index, std::optional<B> befehl);

}  // namespace

void text1_KeyUp(Kasse& k, int Index, int KeyCode, int /*Shift*/) {
  const std::optional<B> befehl = tastenbefehl(KeyCode);
  // 1. Discount and free entry, then the dispatch goes on.
  if (befehl == B::rabatt) rabatt(k);
  if (befehl == B::freie_eingabe) freie_eingabe(k);

  // 2. Keys that leave the till or clear the entry.
  if (verlassen_oder_leeren(k, befehl)) return;

  // 3. Enter: code lookup of the price field.
  // An empty price field holds no code: padded to 13 blanks it would look up (and book) an
  // article stored without one.
  if (befehl == B::code_suchen && !trim(k.text1[0].text).empty()) code_suchen(k);

  // 4. Every key but F12 opens a receipt and runs the register keys.
  if (befehl != B::letzten_bon && !registertasten(k, Index, KeyCode, befehl)) return;
  // F9 asks before it cancels: the rest of the key follows the answer.
  danach(k, [Index, befehl](Kasse& k) { nach_registertasten(k, Index, befehl); });
}

namespace {

// Steps 5 and 6.
void nach_registertasten(Kasse& k, int Index, std::optional<B> befehl) {
  // 5. Reprint of the last receipt.
  if (befehl == B::letzten_bon && !k.druckbon.empty()) {
    melden(k, letzten_bon_drucken(k));
    return;
  }

  // 6. Receipt view and payment.
  if (befehl == B::bon_ansicht && k.knoepfe.ansehen) bon_ansicht(k);
  if (Index == 3 && !gegeben_taste(k, befehl)) return;
  k.rueckgeld_rot = negativ(k.text1[4].text);
}

}  // namespace

void zahlung_beginnen(Kasse& k) {
  bool verkauft =
      std::any_of(k.gruppenumsatz.begin(), k.gruppenumsatz.end(), [](const auto& u) { return u.has_value(); });
  // A receipt without lines (a total of "0,00" after an empty line, say) is not paid either.
  if (!verkauft || !bon_mit_zeilen(k)) return;
  if (k.zahlung_offen == 0) {
    setze_feld(k, 3, k.text1[2].text);
    if (fuehrender_wert(k.text1[2].text, 2).kleiner_null()) setze_feld(k, 3, "");
    k.zahlung_offen = 1;
  }
  fokus_auf(k, 3);
  alles_markieren(k, 3);
}

void unbar_zahlung(Kasse& k) {
  // No line on the receipt: refused like the pay key, before any field changes.
  if (!bon_mit_zeilen(k) || k.text1[2].text.empty()) return;
  setze_feld(k, 3, k.text1[2].text);
  alles_markieren(k, 3);
  Wait(k, 59);
  Wait(k, 100);
  fragen(k, "Sie haben Unbarzahlung gewählt. Ist das richtig ?\r\n\r\n" + std::string(40, '*'),
         "Scheck/Visa/Master/EC", Knoepfe::ok_abbrechen, unbar_bestaetigt);
}

void unbar_bestaetigt(Kasse& k, bool ja) {
  if (!ja) {
    fokus_auf(k, 3);
    alles_markieren(k, 3);
    return;
  }
  k.unbar = k.bonsumme;
  rueckgeld_rechnen(k);
  if (bon_abschliessen(k)) {
    knoepfe_setzen(k, Knopfbild::nach_bon);
    k.knoepfe.unbar = false;
  } else {
    // Not completed: the receipt stays open, and a cash payment of it must not count as card.
    k.unbar = 0;
  }
  // The rest of the key, as after every payment in the given field.
  rueckgeld_rechnen(k);
  k.rueckgeld_rot = negativ(k.text1[4].text);
}

void bon_ansicht(Kasse& k) {
  // An open receipt with a total of zero or below still has lines: leaving the view would clear
  // the screen while those lines stay in the receipt and would be posted with the next one.
  if (fuehrender_wert(k.text1[2].text, 2).groesser_null() || bon_mit_zeilen(k)) {
    melden(k, "Erst Bon abschließen !!", "Achtung", Symbol::keins);
    return;
  }
  k.bon.clear();
  k.bon_caret = 0;
  if (!k.bon_ansicht_offen) {
    knoepfe_setzen(k, Knopfbild::bon_ansicht);
    k.bon = heutige_bons_lesen(k);
    k.bon_ansicht_offen = true;
    for (int i : {0, 1, 3}) k.text1[static_cast<size_t>(i)].aktiv = false;
    fokus_auf(k, fokus_bon);
    k.info =
        w1252("Mit Maus oder Tab+Pfeiltaste Text markieren -- mit ESC-Taste markiertes drucken  |  F11 oder OK = Ende");
  } else {
    knoepfe_setzen(k, Knopfbild::bon_offen);
    k.bon_ansicht_offen = false;
    k.bon_offen = 0;
    for (int i : {0, 1, 3}) k.text1[static_cast<size_t>(i)].aktiv = true;
    fokus_auf(k, 0);
  }
}

void Check_NumericKey(int& KeyAscii, bool bAllowDecimal, bool bAllowNegative, const Feld* oText) {
  if ((KeyAscii >= '0' && KeyAscii <= '9') || KeyAscii == taste::rueck || KeyAscii == taste::enter) return;
  if (KeyAscii == ',' || KeyAscii == '.') {
    if (!bAllowDecimal) {
      KeyAscii = 0;
      return;
    }
    KeyAscii = ',';
    if (oText && oText->text.find(',') != std::string::npos) KeyAscii = 0;
    return;
  }
  if (KeyAscii == '-') {
    bool ganz_markiert = oText && oText->sel_start == 0 && oText->sel_len == static_cast<int>(oText->text.size());
    bool am_anfang = oText && oText->sel_start == 0;
    if (!(bAllowNegative && oText && (ganz_markiert || am_anfang))) KeyAscii = 0;
    return;
  }
  KeyAscii = 0;
}

void Text1_KeyPress(Kasse& k, int Index, int& KeyAscii) {
  const Feld& feld = k.text1[static_cast<size_t>(Index)];
  Check_NumericKey(KeyAscii, true, true, &feld);
  const std::string dez = dezimal(k);
  bool dezimaltaste = KeyAscii == ',' || KeyAscii == '.';
  if (dezimaltaste && feld.text.find(dez) != std::string::npos) {
    KeyAscii = 0;
    return;
  }
  if (dez == "," && KeyAscii == '.') KeyAscii = ',';
  if (dez == "." && KeyAscii == ',') KeyAscii = '.';
  if (dez != "," && dez != ".") {
    if (dezimaltaste || KeyAscii == taste::enter) KeyAscii = 0;
  }
}

int tastencode(char zeichen) {
  if (zeichen >= 'a' && zeichen <= 'z') return zeichen - 32;
  if (zeichen == ',') return 188;
  if (zeichen == '.') return 190;
  if (zeichen == '-') return taste::minus;
  return static_cast<unsigned char>(zeichen);
}

bool feld_beschreibbar(const Kasse& k, int index) {
  if (index < 0 || index > 4 || !k.text1[static_cast<size_t>(index)].aktiv) return false;
  // The total and the change are results; the given amount is typed only while paying.
  if (index == 2 || index == 4) return false;
  return index != 3 || k.zahlung_offen == 1;
}

bool eingeben(Kasse& k, char zeichen) {
  int index = k.fokus;
  if (!feld_beschreibbar(k, index)) return false;
  int key = static_cast<unsigned char>(zeichen);
  Text1_KeyPress(k, index, key);
  if (key == 0) return false;
  if (key == taste::enter) return true;
  Feld& feld = k.text1[static_cast<size_t>(index)];
  std::string t = feld.text;
  int laenge = static_cast<int>(t.size());
  size_t a = static_cast<size_t>(std::clamp(feld.sel_start, 0, laenge));
  size_t n = static_cast<size_t>(std::clamp(feld.sel_len, 0, laenge - static_cast<int>(a)));
  if (key == taste::rueck) {
    if (n > 0) {
      t.erase(a, n);
    } else if (a > 0) {
      t.erase(a - 1, 1);
      --a;
    }
  } else {
    static const size_t grenzen[5] = {13, 6, 10, 1000, 1000};
    if (t.size() - n + 1 > grenzen[index]) return false;
    t.replace(a, n, 1, static_cast<char>(key));
    ++a;
  }
  setze_feld(k, index, t);
  Feld& neu = k.text1[static_cast<size_t>(index)];
  if (neu.text == t) {
    neu.sel_start = static_cast<int>(a);
    neu.sel_len = 0;
  }
  return true;
}

void tippen(Kasse& k, char zeichen) {
  int index = k.fokus;
  if (index < 0 || index > 4 || !k.text1[static_cast<size_t>(index)].aktiv) return;
  eingeben(k, zeichen);
  text1_KeyUp(k, index, tastencode(zeichen), 0);
}

}  // namespace quovana
