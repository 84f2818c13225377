#pragma once
// The register: the whole state of the sale in progress, as a plain record. Windows show it
// and forward keys to the operations of src/register; nothing here needs a window.
#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "base/kassendaten.h"
#include "books/protokollsatz.h"

namespace quovana {

struct ArtikelVerwaltung;

// Key codes the dispatch compares with.
namespace taste {
inline constexpr int enter = 13, einfg = 45, b = 66, c = 67, e = 69, x = 88;
inline constexpr int f1 = 112, f2 = 113, f3 = 114, f4 = 115, f5 = 116, f6 = 117, f7 = 118, f8 = 119;
inline constexpr int f9 = 120, f10 = 121, f11 = 122, f12 = 123;
inline constexpr int rueck = 8;  // backspace as a typed character
inline constexpr int minus = 189;  // the minus key of the main block, on release
}  // namespace taste

// Focus targets besides the entry fields 0 … 4.
inline constexpr int fokus_bon = 10;    // the receipt box
inline constexpr int fokus_knopf = 11;  // a touch button
inline constexpr int fokus_fremd = 12;  // another window

// One entry field `Text1(i)`: its text, the selection (caret at `sel_start` when `sel_len` is 0)
// and whether it is enabled.
struct Feld {
  std::string text;
  int sel_start = 0;
  int sel_len = 0;
  bool aktiv = true;
};

// Enabled states of the touch buttons and the caption of `ansehen`.
struct Knopfzustand {
  std::array<bool, 14> zahl{};
  std::array<bool, 5> gruppe{};  // Warengrupped3(0..4)
  bool abb = false, storno = false, f3 = false, f12 = false, ansehen = true, unbar = false;
};

// The button pictures of the till, each the enabled states of one moment of a sale.
enum class Knopfbild {
  start,         // the till has started: digits and groups, the receipt view
  bon_offen,     // a line was booked or corrected: every button
  nach_bon,      // a receipt was completed or cancelled: digits, groups, reprint, receipt view
  artikelliste,  // the article button was pressed: digits, groups, payment, reprint
  bon_ansicht,   // today's receipts are shown: only payment and the view's own button
  nur_ansicht,   // the view button is being pressed: only the view button
};

struct Kasse;

// A question the register puts to the cashier or the owner. The register does not wait for the
// answer: the operation returns with the question pending, the window asks it and hands the
// answer to `antwort_geben`, which carries out what the answer decides (and what the operation
// had left to do after the question).
struct Rueckfrage {
  Meldung frage;  // Windows-1252, as every message
  Knoepfe knoepfe = Knoepfe::ja_nein;
  std::function<void(Kasse&, bool ja)> antwort;
};

struct Kasse : Kassendaten {
  // Visible entry fields Text1(0..4): price, quantity, total, given amount, change.
  std::array<Feld, 5> text1{};
  int fokus = 0;  // 0 … 4, or one of the fokus_* values
  bool rueckgeld_rot = false;
  int bon_caret = 0;
  std::string info;  // the status line
  Knopfzustand knoepfe;
  bool freie_eingabe = false;  // Check2, flag file fe.txt
  bool nur_ean13 = false;      // Check1, flag file ean13.txt
  std::array<std::string, 4> oldf{};
  std::array<std::string, 3> oldean{};
  std::string gegeben_text;
  int letztes_feld = 0;
  bool bon_ansicht_offen = false;  // the receipt box shows today's receipts instead of the sale

  // The lines of the open receipt as its log record keeps them: group, VAT code, quantity,
  // unit price, discount and line total. A voided line stays with `storniert` set; the live
  // lines of a group always add up to its turnover in `gruppenumsatz`. Emptied with the receipt.
  std::vector<Posten> zeilen;
  // A discount and a void are booked through the group keys like a sale; this says which of
  // the three the line being booked is.
  enum class Zeilenart { verkauf, rabatt, storno };
  Zeilenart zeilenart = Zeilenart::verkauf;

  // What the window layer is asked to do once the current operation has returned: the core
  // shows no window and does not end the program itself.
  enum class Wunsch { keiner, einstellungen, artikelfenster, beenden, freie_eingabe };
  Wunsch wunsch = Wunsch::keiner;
  // The question the current operation is waiting on (see `fragen`); at most one at a time.
  std::optional<Rueckfrage> rueckfrage;

  // The article window's record, once the window exists (the code lookup fills it in).
  ArtikelVerwaltung* artikel = nullptr;
};

// Prepares a fresh register: button states of the start, month and year, VAT labels and
// rates (hundredths of a percent) from the two rates, currency symbol, group names from the settings record.
void kasse_starten(Kasse& k, Umgebung& umg, Satz satz_a, Satz satz_b);

// `Text1(i)` := text; raises `Text1_Change(i)` when the text changed, as the field would.
void setze_feld(Kasse& k, int index, const std::string& text);
void fokus_auf(Kasse& k, int ziel);
void alles_markieren(Kasse& k, int index);
void bon_ans_ende(Kasse& k);
// The text of an entry field holds a negative number (the change field turns red, completion
// refuses).
bool negativ(const std::string& text);
// Sets the enabled states of the touch buttons to the picture of a moment of the sale.
void knoepfe_setzen(Kasse& k, Knopfbild bild);
// The caption of the receipt view button: "OK" while the view is open.
std::string ansehen_beschriftung(const Kasse& k);
// A receipt with booked lines is open: ending the program now would drop it without a trace.
bool bon_mit_zeilen(const Kasse& k);
// Puts a question (UTF-8 texts of the source code) for the window to ask; `antwort` runs with the
// answer. While no dialogs are wired it counts as declined at once, as nobody could say yes.
void fragen(Kasse& k, const std::string& text_utf8, const std::string& titel_utf8, Knoepfe knoepfe,
            std::function<void(Kasse&, bool ja)> antwort);
// Runs `weiter` now or, while a question is pending, once its answer has been carried out: what
// an operation does after a step that may ask.
void danach(Kasse& k, std::function<void(Kasse&)> weiter);
// Carries out the answer to the pending question (nothing when none is pending).
void antwort_geben(Kasse& k, bool ja);
// What a window does after every operation of the register: each message to `zeigen`, in order,
// then the pending question to `entscheiden` and its answer to `antwort_geben`, until nothing is
// left (an answer may tell or ask again).
void rueckmeldungen_abgeben(Kasse& k, const std::function<void(const Meldung&)>& zeigen,
                            const std::function<bool(const Rueckfrage&)>& entscheiden);

// Empties the register for the next receipt: entry fields, last line, tax sums and totals of
// the open receipt, the focus back to the price field. The receipt text stays in view.
void bon_leeren(Kasse& k);

}  // namespace quovana
