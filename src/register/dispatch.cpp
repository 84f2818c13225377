/*
 * Turns key presses, typed characters and touch buttons of the till into changes of the Kasse
 * record. text1_KeyUp is the central dispatch and runs in fixed stages: discount and free entry,
 * keys that leave the till, the Enter code lookup, register keys that open a receipt, reprint,
 * then receipt view and payment. Every touch button ends in text1_KeyUp with the key code it
 * stands for. A typed character first goes through eingeben, which filters it with Text1_KeyPress
 * and Check_NumericKey and edits the focused field at its selection; tippen then raises the key-up
 * with tastencode. Field texts change only through setze_feld, so each change also runs
 * Text1_Change, which keeps the status line and the button states current.
 */
#include "register/dispatch.h"

#include <algorithm>

#include "books/tagessummen.h"
#include "output/bon_abschluss.h"
#include "output/bon_archiv.h"
#include "output/layout.h"
#include "register/korrekturen.h"
#include "register/rechne.h"
#include "register/zahltext.h"

namespace quovana {

// Replaces any receipt text with the head: each non-empty company line centred in 40 columns, then
// a dashed line and an empty line, with the caret at the start.
void bon_kopf_schreiben(Kasse& k) {
  std::string kopf;
  for (const auto& zeile : k.firma)
    if (!zeile.empty()) kopf += zentriert(40, zeile) + crlf;
  kopf += linie_minus + crlf + crlf;
  k.bon = kopf;
  k.bon_caret = 0;
}

namespace {

// The text holds a negative number (the change field turns red, completion refuses).
bool negativ(const std::string& text) {
  // Only the first non-blank character counts: " -0,50" is negative, "5-" and an empty text are
  // not.
  std::string t = trim(text);
  return !t.empty() && t[0] == '-';
}

}  // namespace

void x_abschneiden(Kasse& k) {
  const std::string& t = k.text1[0].text;
  // The upper-case X is searched first and the cut is at the first one found, so "3X" leaves "3";
  // a field without an X stays unchanged.
  auto p = t.find('X');
  if (p == std::string::npos) p = t.find('x');
  if (p != std::string::npos) setze_feld(k, 0, t.substr(0, p));
}

// Index is the field the key came from. Only E, B and C return early in stages 1 to 3, so F4,
// Insert and Enter go on into the register stage.
void text1_KeyUp(Kasse& k, int Index, int KeyCode, int /*Shift*/) {
  // 1. Discount and free entry, then the dispatch goes on.
  if (KeyCode == taste::f4) rabatt(k);
  if (KeyCode == taste::einfg) freie_eingabe(k);

  // 2. Keys that leave the till or clear the entry.
  if (KeyCode == taste::e) {
    einstellungen_knopf(k);
    return;
  }
  if (KeyCode == taste::b) {
    beenden_knopf(k);
    return;
  }
  if (KeyCode == taste::c) {
    zahl_knopf(k, 13);
    return;
  }

  // 3. Enter: code lookup of the price field.
  if (KeyCode == taste::enter) {
    const std::string& preis = k.text1[0].text;
    // Unless only EAN-13 is allowed, a shorter entry is padded with spaces to 13 characters so it
    // reaches the lookup: "4,99" becomes "4,99" and nine spaces. With nur_ean13 set, only an entry
    // of exactly 13 characters is looked up.
    if (!k.nur_ean13 && preis.size() < 13) setze_feld(k, 0, preis + std::string(13 - preis.size(), ' '));
    if (k.text1[0].text.size() == 13) {
      std::string code = k.text1[0].text;
      Daten_suchen(k, code, 1);
    }
  }

  // 4. Every key but F12 opens a receipt and runs the register keys.
  if (KeyCode != taste::f12) {
    // The first key of a sale writes the head once; bon_offen then stays 1 until bon_leeren or the
    // end of the receipt view resets it.
    if (k.bon_offen == 0) {
      bon_kopf_schreiben(k);
      k.bon_offen = 1;
    }
    if (Index == 0) {
      // Every key from the price field clears the change field.
      setze_feld(k, 4, "");
      // X makes the number typed before it the quantity and clears the price field: "3X" puts "3"
      // in field 1. A comma is refused with a message, and the field is selected so the next digit
      // replaces it.
      if (KeyCode == taste::x) {
        x_abschneiden(k);
        if (k.text1[0].text.empty()) return;
        if (k.text1[0].text.find(',') != std::string::npos) {
          meldung(k, "Nur ganze Zahlen als Stückzahl erlaubt.", "Falsche Stückzahl", Symbol::keins);
          alles_markieren(k, 0);
          return;
        }
        std::string menge = k.text1[0].text;
        setze_feld(k, 1, menge);
        setze_feld(k, 0, "");
      }
      if (KeyCode == taste::f9) {
        x_abschneiden(k);
        // In the price field, F9 cancels only when a total is shown.
        if (k.text1[2].text.empty()) return;
      }
    }
    if (KeyCode == taste::f3) {
      // F3 does nothing while its button is disabled; Text1_Change enables it only while field 2
      // holds a total.
      if (!k.knoepfe.f3) return;
      zahlung_beginnen(k);
    }
    // A single unnamed group stops the dispatch before any group key, F1, F9 or F10 can act.
    for (const auto& satz : k.fsatz) {
      if (satz.empty()) {
        meldung(k,
                "Sie haben nicht alle Warengruppen benannt !. Gehen Sie in die Einstellungen und "
                "vergeben Sie für alle Warengruppen eine Bezeichnung.",
                "Fehler", Symbol::kritisch);
        return;
      }
    }
    if (KeyCode == taste::f1) k.wunsch = Kasse::Wunsch::artikelfenster;
    // F5 to F8 map to groups 0 to 3 and to rechne with 5 to 8. F6, for example, gives g = 1 and
    // rechne(k, 6), but only when the entry for group 1 starts with a number above zero.
    if (KeyCode >= taste::f5 && KeyCode <= taste::f8) {
      size_t g = static_cast<size_t>(KeyCode - taste::f5);
      if (fuehrende_zahl(k.fsatz[g]) > 0) rechne(k, static_cast<int>(g) + 5);
    }
    if (KeyCode == 0) rechne(k, 0);
    if (KeyCode == taste::f9) bon_abbruch(k);
    if (KeyCode == taste::f10) pos_storno(k);
  }

  // 5. Reprint of the last receipt.
  if (KeyCode == taste::f12 && !k.druckbon.empty()) {
    letzten_bon_drucken(k);
    return;
  }

  // 6. Receipt view and payment.
  if (KeyCode == taste::f11 && k.knoepfe.ansehen) bon_ansicht(k);
  // In the given-amount field every key recomputes the change. F2 stops here when the cashier
  // declines non-cash payment. F3 completes only when the change is not negative, and the receipt
  // is posted only when bon_abschliessen succeeds.
  if (Index == 3) {
    if (KeyCode == taste::f2 && !unbar_zahlung(k)) return;
    rueckgeld_rechnen(k);
    if (KeyCode == taste::f3 && !negativ(k.text1[4].text)) {
      if (bon_abschliessen(k)) bon_verbuchen(k);
    }
  }
  // The red marking follows the sign of the change after every key that reaches this line.
  k.rueckgeld_rot = negativ(k.text1[4].text);
}

void zahlung_beginnen(Kasse& k) {
  // Payment begins only when at least one text4 entry is non-empty.
  bool verkauft = std::any_of(k.text4.begin(), k.text4.end(), [](const std::string& t) { return !t.empty(); });
  if (!verkauft) return;
  // The first F3 of a receipt proposes the total as the given amount, or leaves the field empty
  // when the total is negative. zahlung_offen keeps later F3 presses from overwriting an amount
  // the cashier has typed.
  if (k.zahlung_offen == 0) {
    setze_feld(k, 3, k.text1[2].text);
    if (fuehrende_zahl(k.text1[2].text) < 0) setze_feld(k, 3, "");
    k.zahlung_offen = 1;
  }
  fokus_auf(k, 3);
  alles_markieren(k, 3);
}

// Returns false only when the cashier declines; the given field is then selected again for a cash
// amount. The given amount is set to the total beforehand, so the change comes to zero.
bool unbar_zahlung(Kasse& k) {
  setze_feld(k, 3, k.text1[2].text);
  alles_markieren(k, 3);
  Wait(k, 59);
  Wait(k, 100);
  if (!frage(k, "Sie haben Unbarzahlung gewählt. Ist das richtig ?\r\n\r\n" + std::string(40, '*'),
             "Scheck/Visa/Master/EC", Knoepfe::ok_abbrechen)) {
    fokus_auf(k, 3);
    alles_markieren(k, 3);
    return false;
  }
  // check takes alles before completion and goes back to "0" when completion fails, so the receipt
  // can still be paid in cash.
  k.check = k.alles;
  rueckgeld_rechnen(k);
  if (bon_abschliessen(k)) {
    bon_verbuchen(k);
    k.knoepfe.unbar = false;
  } else {
    // Not completed: the receipt stays open, and a cash payment of it must not count as card.
    k.check = "0";
  }
  return true;
}

void bon_ansicht(Kasse& k) {
  // Refused while a total above zero is shown.
  if (fuehrende_zahl(k.text1[2].text) > 0) {
    meldung(k, "Erst Bon abschließen !!", "Achtung", Symbol::keins);
    return;
  }
  k.bon.clear();
  k.bon_caret = 0;
  // Toggles by the button caption. "Bons ansehen" shows today's receipts and disables the price,
  // quantity and given fields. "OK" enables them again and sets bon_offen to 0, so the next key
  // writes a fresh head over the viewed text.
  if (k.knoepfe.ansehen_caption == "Bons ansehen") {
    deaktiv(k, 0, 0, 0, 0, 1, 0, 1, 0);
    k.bon = heutige_bons_lesen(k);
    k.knoepfe.ansehen_caption = "OK";
    for (int i : {0, 1, 3}) k.text1[static_cast<size_t>(i)].aktiv = false;
    fokus_auf(k, fokus_bon);
    k.info = w1252(
        "Mit Maus oder Tab+Pfeiltaste Text markieren -- mit ESC-Taste markiertes drucken  |  F11 oder OK = Ende");
  } else if (k.knoepfe.ansehen_caption == "OK") {
    deaktiv(k, 1, 1, 1, 1, 1, 1, 1, 0);
    k.knoepfe.ansehen_caption = "Bons ansehen";
    k.bon_offen = 0;
    for (int i : {0, 1, 3}) k.text1[static_cast<size_t>(i)].aktiv = true;
    fokus_auf(k, 0);
  }
}

void einstellungen_knopf(Kasse& k) {
  display_senden(k, "Programm-Ende");
  k.wunsch = Kasse::Wunsch::einstellungen;
}

void beenden_knopf(Kasse& k) {
  display_senden(k, "Programm-Ende");
  // The day totals are written first; when that fails, the till ends only if the cashier answers
  // yes.
  if (!schreib_abschlussdatei(k) &&
      !frage(k,
             "Die Tagessummen konnten nicht gespeichert werden (daten/abschluss). Trotzdem beenden? Die "
             "Buchungen seit dem letzten Speichern gehen dann verloren.",
             "Fehler beim Speichern", Knoepfe::ja_nein))
    return;
  k.wunsch = Kasse::Wunsch::beenden;
}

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
  // A price together with a quantity other than "1" prompts for the group; an empty price prompts
  // for a price or an X.
  if (menge != "1" && !preis.text.empty()) {
    k.info = "Warengruppe";
  } else if ((fuehrende_zahl(menge) > 0 && preis.text.empty()) || (menge == "1" && preis.text.empty())) {
    k.info = w1252("Einzelpreis oder Stückzahl(X)");
  }
  // Cancel, void and payment are enabled only while a total is shown, and the receipt view only
  // while none is.
  bool summe_da = !k.text1[2].text.empty();
  k.knoepfe.storno = summe_da;
  k.knoepfe.abb = summe_da;
  k.knoepfe.f3 = summe_da;
  k.knoepfe.ansehen = !summe_da;

  // A quantity containing a comma loses its last character, which is the comma when it has just
  // been typed, and the field is selected.
  if (Index == 1 && k.text1[1].text.find(',') != std::string::npos) {
    std::string t = k.text1[1].text;
    t.pop_back();
    k.text1[1].text = t;
    alles_markieren(k, 1);
  }
  // A quantity above 1 without a price is reset to "1" and the focus goes back to the price field.
  if (Index == 1 && fuehrende_zahl(k.text1[1].text) > 1 && k.text1[0].text.empty()) {
    meldung(k, "Kein Einzelpreis angegeben", "Achtung", Symbol::kritisch);
    setze_feld(k, 1, "1");
    fokus_auf(k, 0);
  }
  // Every change in the given field enables the non-cash button. An amount typed with no total
  // shown is cleared, and gegeben_text keeps a formatted copy.
  if (Index == 3) {
    k.knoepfe.unbar = true;
    if (!k.text1[3].text.empty() && k.text1[2].text.empty()) {
      meldung(k, "Nichts zum bezahlen", "Achtung", Symbol::kritisch);
      setze_feld(k, 3, "");
      fokus_auf(k, 0);
    }
    k.gegeben_text = format_00_text(k.text1[3].text, dez);
  }
}

void Text1_GotFocus(Kasse& k, int Index) {
  if (Index == 0)
    k.info = w1252("Einzelpreis eingeben -- dann Warengruppe   | X = Stückzahl   |   F1=Artikelliste");
  if (Index == 1) k.info = w1252("Stückzahl eingeben !     ");
  if (Index == 3)
    k.info = w1252(
        "Angenommene Geldsumme eingeben !       Abschluß nochmals F3 drücken !         F2 = "
        "Unbarzahlung  EC/Visa/Master usw.");
}

void Text1_LostFocus(Kasse& k, int Index) { k.letztes_feld = Index; }

void Text1_Click(Kasse& k, int /*Index*/) { fokus_auf(k, 0); }

// Digits, backspace and Enter pass. A separator becomes ',' when decimals are allowed and the
// field holds no comma yet. '-' passes only when negatives are allowed and the selection starts at
// position 0. Every other key becomes 0, meaning it is dropped.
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
    bool ganz_markiert = oText && oText->sel_start == 0 &&
                         oText->sel_len == static_cast<int>(oText->text.size());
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
  // A second separator is refused when the field already holds the locale's separator.
  if (dezimaltaste && feld.text.find(dez) != std::string::npos) {
    KeyAscii = 0;
    return;
  }
  if (dez == "," && KeyAscii == '.') KeyAscii = ',';
  if (dez == "." && KeyAscii == ',') KeyAscii = '.';
  // With a locale separator other than ',' or '.', separators and Enter are dropped.
  if (dez != "," && dez != ".") {
    if (dezimaltaste || KeyAscii == taste::enter) KeyAscii = 0;
  }
}

// Maps a character to the key code text1_KeyUp compares: 'x' gives 88, the code of taste::x; ',',
// '.' and '-' give 188, 190 and 189; anything else gives its byte value, so '\r' gives 13, Enter.
int tastencode(char zeichen) {
  if (zeichen >= 'a' && zeichen <= 'z') return zeichen - 32;
  if (zeichen == ',') return 188;
  if (zeichen == '.') return 190;
  if (zeichen == '-') return 189;
  return static_cast<unsigned char>(zeichen);
}

bool eingeben(Kasse& k, char zeichen) {
  int index = k.fokus;
  // Returns false when no enabled entry field has the focus, when the filter drops the key, or
  // when the length limit is reached. Enter is accepted without editing the text.
  if (index < 0 || index > 4 || !k.text1[static_cast<size_t>(index)].aktiv) return false;
  int key = static_cast<unsigned char>(zeichen);
  Text1_KeyPress(k, index, key);
  if (key == 0) return false;
  if (key == taste::enter) return true;
  Feld& feld = k.text1[static_cast<size_t>(index)];
  std::string t = feld.text;
  int laenge = static_cast<int>(t.size());
  // The selection is clamped to the text, so an out-of-range caret cannot make erase or replace
  // throw.
  size_t a = static_cast<size_t>(std::clamp(feld.sel_start, 0, laenge));
  size_t n = static_cast<size_t>(std::clamp(feld.sel_len, 0, laenge - static_cast<int>(a)));
  // Backspace removes the selection or, with no selection, the character before the caret.
  if (key == taste::rueck) {
    if (n > 0) {
      t.erase(a, n);
    } else if (a > 0) {
      t.erase(a - 1, 1);
      --a;
    }
  } else {
    // Length limits per field: price 13, quantity 6, total 10, given amount and change 1000. A
    // 14th character in a full price field with nothing selected is refused.
    static const size_t grenzen[5] = {13, 6, 10, 1000, 1000};
    if (t.size() - n + 1 > grenzen[index]) return false;
    t.replace(a, n, 1, static_cast<char>(key));
    ++a;
  }
  setze_feld(k, index, t);
  Feld& neu = k.text1[static_cast<size_t>(index)];
  // The caret is moved only when Text1_Change left the text as written; when it rewrote the text,
  // the selection it set stays.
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
  // The key-up runs even when eingeben refused the character, so letters the numeric filter drops,
  // such as X, E or B, still reach the dispatch.
  text1_KeyUp(k, index, tastencode(zeichen), 0);
}

int aktives_feld(const Kasse& k) {
  // Touch digits go to the given-amount or quantity field when that was the field last left;
  // otherwise they go to the price field.
  if (k.letztes_feld == 3) return 3;
  if (k.letztes_feld == 1) return 1;
  return 0;
}

void zahl_knopf(Kasse& k, int i) {
  // Taking the button focus first raises LostFocus, so letztes_feld names the cashier's field
  // before aktives_feld reads it. i = 10 types the locale separator, 11 an X into the price field,
  // 12 a minus, and 13 clears the entry and resets the quantity to "1".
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
  // Group button i raises F5 + i from the last field: i = 0 books group 0. The receipt caret then
  // moves to the end.
  text1_KeyUp(k, k.letztes_feld, taste::f5 + i, 0);
  bon_ans_ende(k);
}

}  // namespace quovana

namespace quovana {

// The touch buttons below take the focus when pressed, so `letztes_feld` names the field the
// cashier was typing in when their action runs.

void artikel_knopf(Kasse& k) {
  fokus_auf(k, fokus_knopf);
  text1_KeyUp(k, k.letztes_feld, taste::f1, 0);
  deaktiv(k, 1, 1, 0, 0, 1, 1, 0, 0);
}

void f3_knopf(Kasse& k) {
  fokus_auf(k, fokus_knopf);
  // Moving from the button to field 3 raises no LostFocus, because the button is not an entry
  // field, so Index is still the field left before the press.
  fokus_auf(k, 3);
  text1_KeyUp(k, k.letztes_feld, taste::f3, 0);
  bon_ans_ende(k);
}

void unbar_knopf(Kasse& k) {
  fokus_auf(k, fokus_knopf);
  text1_KeyUp(k, k.letztes_feld, taste::f2, 0);
  bon_ans_ende(k);
}

void storno_knopf(Kasse& k) {
  fokus_auf(k, fokus_knopf);
  text1_KeyUp(k, k.letztes_feld, taste::f10, 0);
  Wait(k, 100);
}

void abb_knopf(Kasse& k) {
  fokus_auf(k, fokus_knopf);
  text1_KeyUp(k, k.letztes_feld, taste::f9, 0);
}

void ansehen_knopf(Kasse& k) {
  fokus_auf(k, fokus_knopf);
  // Everything but the view button is disabled first; F11 then toggles the view through
  // bon_ansicht only while the view button is enabled, and the caption is set here again
  // afterwards.
  deaktiv(k, 0, 0, 0, 0, 0, 0, 1, 0);
  std::string caption = k.knoepfe.ansehen_caption;
  if (caption == "Bons ansehen") {
    text1_KeyUp(k, k.letztes_feld, taste::f11, 0);
    deaktiv(k, 0, 0, 0, 0, 0, 0, 1, 0);
    k.knoepfe.ansehen_caption = "OK";
  } else if (caption == "OK") {
    text1_KeyUp(k, k.letztes_feld, taste::f11, 0);
    deaktiv(k, 1, 1, 1, 1, 1, 1, 1, 0);
    k.knoepfe.ansehen_caption = "Bons ansehen";
  }
}

void f12_knopf(Kasse& k) {
  fokus_auf(k, fokus_knopf);
  text1_KeyUp(k, k.letztes_feld, taste::f12, 0);
}

}  // namespace quovana
