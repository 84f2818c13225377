#pragma once
// The register: the whole state of the sale in progress, as a plain record. Windows show it
// and forward keys to the operations of src/register; nothing here needs a window.
#include <array>
#include <string>

#include "register/dienste.h"
#include "settings/einstellungen.h"

namespace quovana {

struct ArtikelVerwaltung;

// Key codes the dispatch compares with.
namespace taste {
inline constexpr int enter = 13, einfg = 45, b = 66, c = 67, e = 69, x = 88;
inline constexpr int f1 = 112, f2 = 113, f3 = 114, f4 = 115, f5 = 116, f6 = 117, f7 = 118, f8 = 119;
inline constexpr int f9 = 120, f10 = 121, f11 = 122, f12 = 123;
inline constexpr int rueck = 8;  // backspace as a typed character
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
  std::string ansehen_caption = "Bons ansehen";
};

struct Kasse {
  // Visible entry fields Text1(0..4): price, quantity, total, given amount, change.
  std::array<Feld, 5> text1{};
  int fokus = 0;  // 0 … 4, or one of the fokus_* values
  bool rueckgeld_rot = false;
  std::string bon;  // the receipt text, 40 columns, CR LF
  int bon_caret = 0;
  std::string info;  // the status line
  Knopfzustand knoepfe;
  std::array<std::string, 4> gruppen_caption = {"Ware 19%", "Ware 7%", "Ware 0%", "Bezeichnung"};
  bool freie_eingabe = false;  // Check2, flag file fe.txt
  bool nur_ean13 = false;      // Check1, flag file ean13.txt

  // Form variables.
  std::string druckbon;
  double bon_nr = 0;
  std::string w, satza, satzb, satzc = "0%";
  double aa = 0, bb = 0;
  std::string com;
  int epson = 0;
  std::array<std::string, 4> oldf{};
  std::array<std::string, 3> oldean{};
  std::string monat, jahr;
  int ean_satz = 0;
  std::string ean_text;
  std::string landname;  // country determined at start-up

  int bon_offen = 0;
  int zahlung_offen = 0;
  double bonsumme = 0;  // cents
  std::string gegeben_text, gegeben_cent, rueckgeld_text;
  int letztes_feld = 0;

  // Hidden data fields.
  std::array<double, 2> text2{0, 0};  // tax contained, 1/10000 cent
  std::array<std::string, 3> text3{};  // last line: unit cents, quantity, group number
  std::array<std::string, 7> text4{};  // receipt turnover per sales group, cents text
  std::array<std::string, 7> text5 = {"0", "0", "0", "0", "0", "0", "0"};  // day turnover per group
  std::string checkstand = "0", text_summ = "0", text_kund = "0";  // day non-cash, total, customers
  std::string check = "0";
  std::string alles;
  std::array<std::string, 4> f{};     // group names F5 … F8, padded to 25
  std::array<std::string, 4> fsatz{};  // f5satz … f8satz
  std::array<std::string, 3> ean = {"EAN1", "EAN2", "EAN3"};
  std::string text6;
  std::array<std::string, 4> firma{};      // company address lines (receipt header)
  std::string zusatzzeile, schlusszeile;  // Label7(5), Label7(4)

  // The working copy of the settings (settings, company data and printer windows).
  Einstellungen einst;

  // What the window layer is asked to do once the current operation has returned: the core
  // shows no window and does not end the program itself.
  enum class Wunsch { keiner, einstellungen, artikelfenster, beenden, freie_eingabe };
  Wunsch wunsch = Wunsch::keiner;

  Umgebung* umg = nullptr;
  // The article window's record, once the window exists (the code lookup fills it in).
  ArtikelVerwaltung* artikel = nullptr;
};

// Prepares a fresh register: button states of the start, month and year, VAT labels and
// factors from the two rates, currency symbol, group names from the settings record.
void kasse_starten(Kasse& k, Umgebung& umg, double satz_a, double satz_b);
// The group fields and captions from the settings record (names padded to 25, codes).
void gruppen_uebernehmen(Kasse& k);

std::string dezimal(const Kasse& k);
// `Text1(i)` := text; raises `Text1_Change(i)` when the text changed, as the field would.
void setze_feld(Kasse& k, int index, const std::string& text);
void fokus_auf(Kasse& k, int ziel);
void alles_markieren(Kasse& k, int index);
void meldung(Kasse& k, const std::string& text_utf8, const std::string& titel_utf8, Symbol s);
bool frage(Kasse& k, const std::string& text_utf8, const std::string& titel_utf8, Knoepfe knoepfe);
void Wait(Kasse& k, int ms);
void bon_ans_ende(Kasse& k);
void deaktiv(Kasse& k, int zahlen, int gruppen, int Abbruch, int PStorno, int F3button, int F12button,
             int bansehen, int un_bar);
// The customer display can be reached: switched on, and an own port or the direct printer.
bool display_erreichbar(const Kasse& k);
void display_senden(Kasse& k, const std::string& text);

}  // namespace quovana
