#pragma once
// The key map of the till: which key stands for which command. The key dispatch
// (`text1_KeyUp`) asks it what a released key means, and the keyboard help window shows the
// keys that carry a label here, so the picture cannot name a key the till does not act on.
#include <optional>
#include <span>

namespace quovana {

// What a key asks the till to do.
enum class Tastenbefehl {
  rabatt,            // F4: percentage discount on the last line
  freie_eingabe,     // Einfg: free entry of a line
  einstellungen,     // E: settings
  beenden,           // B: end the program
  eingabe_loeschen,  // C: clear price and quantity
  code_suchen,       // Enter: code lookup of the price field
  stueckzahl,        // X: the typed number becomes the quantity
  artikelfenster,    // F1: article window
  warengruppe,       // F5 … F8: a line of the key's product group
  artikelzeile,      // no key (code 0): the line of the article found; replays of the corrections
  bon_abbrechen,     // F9: cancel the receipt
  zeile_stornieren,  // F10: void the last line
  unbar_zahlen,      // F2 in the given amount: non-cash payment
  bezahlen,          // F3: start payment; in the given amount complete the receipt
  bon_ansicht,       // F11: enter or leave the view of today's receipts
  letzten_bon,       // F12: print the last receipt again
  minus,             // -: minus sign of a price; the key filter takes it, the dispatch does not
};

struct Tastenbelegung {
  int code;  // the key code as the dispatch receives it on release
  Tastenbefehl befehl;
  // The key's cap on the keyboard picture of the help window; null when the key is not shown
  // there: only keys that stand in for a touch button are (Enter has none, code 0 is no key).
  const char* beschriftung;
};

// Every key the till acts on, in the order the help lists them.
std::span<const Tastenbelegung> tastenbelegung();
// The command of a released key; nothing for a key the dispatch has no command for (digits and
// the decimal separator are typed into the field, other keys are ignored).
std::optional<Tastenbefehl> tastenbefehl(int code);

}  // namespace quovana
