#pragma once
// The printer settings: the files daten/drucker.txt (fixed printer, left shift, font size,
// font) and DP.txt (own port of the customer display), the fonts offered for printing, and
// the rules of the printer window's controls, kept here so that they work without a window.
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "base/ergebnis.h"
#include "base/geraete.h"
#include "base/kassendaten.h"

namespace quovana {

// The fonts offered for printing, in the order they are tested.
extern const std::array<const char*, 10> nutzbare_schriften;

// Answers whether a font of exactly this name is installed.
using SchriftTest = std::function<bool(const std::string&)>;

// Reads both files into `k.einst.drucker` and returns the usable fonts that are installed
// (the font list of the window). A missing or short file leaves the rest at their values.
std::vector<std::string> druck_einstellung_lesen(Kassendaten& k, const SchriftTest& SystemFontExists);
// Writes both files from `k.einst.drucker`. A failure with its message (naming every file
// that could not be written) when a file could not be written; the old file then stays as it was.
Ergebnis<> druck_einstellung_schreiben(Kassendaten& k);

// The sequential values of a settings text: each ends at a comma or a line end; leading
// blanks are skipped; a value in double quotes is taken without them.
std::vector<std::string> werte_lesen(const std::string& inhalt);
// A value as `werte_lesen` gives it back: quoted only when a comma, a quote or an outer
// blank would otherwise change it.
std::string wert_schreiben(const std::string& wert);

// Enabled states of the printer window's controls; the values live in `k.einst.drucker`.
struct DruckerformZustand {
  bool check4_aktiv = true;
  std::array<bool, 10> option1_aktiv{};  // Com1 … Com8, LPT1, LPT2
  std::array<bool, 8> option2_aktiv{};   // own display port Com1 … Com8
  // Why a port is not offered, when the port said so (a device refused for lack of rights,
  // a port map entry that is no device); Windows-1252, "" otherwise.
  std::array<std::string, 10> option1_grund{};
};

// The port names of the port choices in their order.
extern const std::array<const char*, 10> port_namen;

// Rules run after the control named changed its value (by the cashier or by the program).
void check1_geaendert(Kassendaten& k, DruckerformZustand& z);
void check2_geaendert(Kassendaten& k, DruckerformZustand& z);
void option1_gewaehlt(Kassendaten& k, DruckerformZustand& z, int index);
void check8_geaendert(Kassendaten& k, DruckerformZustand& z, Anschluss& anschluss);
// "Immer den ausgewählten Drucker verwenden" with the printer chosen in the list.
void festen_drucker_waehlen(Kassendaten& k, DruckerformZustand& z, const std::string& gewaehlt);
// Each time the window becomes active.
void druckerform_aktivieren(Kassendaten& k, DruckerformZustand& z, Anschluss& anschluss);
// Enables the port choices whose ports can be opened.
void ports_pruefen(DruckerformZustand& z, Anschluss& anschluss);

// Input rules of the number fields. A key filter returns the character to enter, or 0 when
// the key is dropped.
char verschiebung_taste(char zeichen);  // also the font size field
char vorschub_taste(char zeichen);
std::string verschiebung_korrigieren(const std::string& text);  // after every key release
std::string groesse_korrigieren(const std::string& text);       // on leaving the field
std::string vorschub_korrigieren(const std::string& text);      // on leaving the field

}  // namespace quovana
