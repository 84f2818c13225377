#pragma once
// Printing a marked text from the receipt box or the viewer (`auswahl_drucken`), and the
// closing report on the operating-system printer.
#include <string>

#include "base/geraete.h"
#include "base/kassendaten.h"
#include "output/bon_druck.h"

namespace quovana {

// Who prints a marked text: the till's receipt box or the viewer of the settings window.
enum class AuswahlQuelle { bonfeld, ansicht };

// The fixed line the receipt-box print on the direct printer ends with (before five blanks).
extern const char* const auswahl_schlusszeile;

// Prints `text` in the configured printer mode. Without direct printing: the lines on the
// operating-system printer, no feeds, no cut. Direct printing from the viewer: as a receipt,
// after which the last receipt is unchanged; from the receipt box: the text unchanged between
// font A and feed and cut, on the port. A failure carries the cashier's message.
Ergebnis<> auswahl_drucken(Kassendaten& k, BonDruck& druck, SystemDrucker& system, Anschluss& port, const std::string& text,
                     AuswahlQuelle quelle);

// The closing report on the operating-system printer: fixed printer, drawer pulse, the lines,
// four small feed lines, the cut. A failure carries the cashier's message.
Ergebnis<> bericht_drucken_normal(Kassendaten& k, BonDruck& druck, SystemDrucker& system, const std::string& text);

}  // namespace quovana
