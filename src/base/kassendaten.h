#pragma once
// The values receipts, files and reports are made of: the open receipt, its tax sums and group
// turnover, the day totals, the group names and codes, the company lines and the working copy
// of the configuration. The till (src/register) builds on this record and adds what only the
// till window has: entry fields, focus, button states and the status line. The folders below
// the till read and write this record and nothing of the till's screen.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "base/dienste.h"
#include "base/einstellungen.h"
#include "base/werte.h"

namespace quovana {

// The day totals since the last closing, as daten/abschluss keeps them (books/tagessummen.h
// reads, adds to and writes them): turnover per sales group (F5 … F8, then EAN1 … EAN3; the
// form's Text5), the non-cash part, the whole turnover and the customers, in whole cents.
struct Tagessummen {
  std::array<Cent, 7> gruppe{};
  Cent unbar = 0, gesamt = 0;
  std::int64_t kunden = 0;
  // A group whose value in the file is no number (it counts as the number it begins with) or is
  // beyond any day total (10^15 cents; it counts as 0): the closing overview leaves its field
  // as it was.
  std::array<bool, 7> gruppe_unlesbar{};
  bool operator==(const Tagessummen&) const = default;
};

struct Kassendaten {
  std::string bon;  // the receipt text, 40 columns, CR LF

  // Form variables.
  std::string druckbon;
  BonNr bon_nr = 0;
  std::string w, satza, satzb, satzc = "0%";
  std::string com;
  std::string monat, jahr;
  int ean_satz = 0;
  std::string ean_text;
  std::string landname;  // country determined at start-up

  int bon_offen = 0;
  int zahlung_offen = 0;
  Cent bonsumme = 0;  // the open receipt's total
  // The given amount of the payment as the change was last computed from it (the form kept it
  // as a text of cents); `gegeben_zu_gross` when what was typed lies beyond the highest amount.
  Cent gegeben = 0;
  bool gegeben_zu_gross = false;
  std::string rueckgeld_text;

  // The VAT rates of the codes 1 (a) and 2 (b), and what the open receipt booked at each: its
  // gross, from which the tax contained is computed once (the form kept that tax in Text2).
  std::array<Satz, 2> mwst_satz{};
  std::array<Cent, 2> mwst_brutto{};

  // Hidden data fields.
  // The last line booked, as a discount and a void take it up again (the form's Text3): its
  // unit price (none while the open receipt has no line), its quantity as typed, and its group
  // key (5 … 8 for the group keys, 9 … 11 for the article lines by VAT code; 0 for none).
  struct LetzteZeile {
    std::optional<Cent> einzel;
    std::string menge_text;
    int gruppe = 0;
  };
  LetzteZeile letzte_zeile;
  // The open receipt's turnover per sales group (the form's Text4): F5 … F8, then EAN1 … EAN3.
  // Empty for a group the receipt has not booked; every group 0 after a cancel.
  std::array<std::optional<Cent>, 7> gruppenumsatz{};
  Tagessummen tagessummen;
  Cent unbar = 0;  // the open receipt's non-cash amount (the form's check), 0 for cash
  std::array<std::string, 4> f{};      // group names F5 … F8, padded to 25
  std::array<std::string, 4> fsatz{};  // f5satz … f8satz
  std::array<std::string, 4> gruppen_caption = {"Ware 19%", "Ware 7%", "Ware 0%", "Bezeichnung"};  // group keys
  std::array<std::string, 3> ean = {"EAN1", "EAN2", "EAN3"};
  std::string text6;
  std::array<std::string, 4> firma{};     // company address lines (receipt header)
  std::string zusatzzeile, schlusszeile;  // Label7(5), Label7(4)

  // The working copy of the settings (settings, company data and printer windows).
  Einstellungen einst;

  Umgebung* umg = nullptr;

  // What an operation has to tell the cashier or the owner, in order. The core shows no dialog:
  // the window that ran the operation shows these once it has returned and empties the list.
  std::vector<Meldung> meldungen;

  // A stored file that exists but could not be read, and that the owner chose to keep: it is
  // not overwritten (the writes report a failure instead).
  bool bon_nr_datei_behalten = false, abschlussdatei_behalten = false;
};

std::string dezimal(const Kassendaten& k);
// The group fields and key captions from the settings record (names padded to 25, codes).
void gruppen_uebernehmen(Kassendaten& k);
// Adds a message with UTF-8 texts of the source code to `meldungen`; dropped while no dialogs
// are wired (a run without a screen has nobody to tell).
void melden(Kassendaten& k, const std::string& text_utf8, const std::string& titel_utf8, Symbol s);
// The message of a failed outcome; nothing for success or a failure without a text of its own.
void melden(Kassendaten& k, const Ergebnis<>& ergebnis);
void Wait(Kassendaten& k, int ms);
// The customer display can be reached: switched on, and an own port or the direct printer.
bool display_erreichbar(const Kassendaten& k);
Ergebnis<> display_senden(Kassendaten& k, const std::string& text);

}  // namespace quovana
