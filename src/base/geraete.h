#pragma once
// The devices the till drives, as the core sees them: a port that is opened, written and
// closed by name within one operation, and an operating-system printer that prints text lines
// with a position and a font per line or takes a raw job of printer command bytes.
// src/platform implements them for real; tests use pseudo-terminals, a private print
// scheduler or fakes.
#include <string>
#include <string_view>
#include <vector>

#include "base/ergebnis.h"

namespace quovana {

// A serial or parallel port by its name "Com1" … "Com8", "LPT1", "LPT2" (any case). The line
// settings 9600 baud, no parity, 8 data bits, 1 stop bit are applied by the implementation.
class Anschluss {
 public:
  virtual ~Anschluss() = default;
  // A failure when the port cannot be opened; its reason says why when the port was refused on
  // purpose (for example because the port map names something that is not a device), and is
  // empty for an ordinary failure.
  virtual Ergebnis<> oeffnen(const std::string& name) = 0;
  // Writes the bytes exactly as given. A failure when not all of them could be written.
  virtual Ergebnis<> schreiben(std::string_view bytes) = 0;
  virtual void schliessen() = 0;
};

// One printed line of an operating-system print job.
struct DruckZeile {
  double links_mm = 0;  // horizontal position from the left edge of the page
  std::string schriftart;
  double groesse = 8;  // points
  bool fett = false;
  bool kursiv = false;
  std::string text;  // Windows-1252; a CR LF inside advances one more line
};

// The operating system's printers. A job is opened by the first line and ended by
// `auftrag_beenden`; a raw job carries printer command bytes unchanged to the same queue.
class SystemDrucker {
 public:
  virtual ~SystemDrucker() = default;
  // Device names of the installed printers in the system's order.
  virtual std::vector<std::string> drucker() const = 0;
  // The current printer: the system default until another is chosen; "" when there is none.
  virtual std::string aktueller() const = 0;
  virtual void setze_aktuellen(const std::string& name) = 0;
  virtual void zeile_drucken(const DruckZeile& zeile) = 0;
  // Ends the open job (nothing happens when none is open).
  virtual Ergebnis<> auftrag_beenden() = 0;
  // A raw job of command bytes on the current printer.
  virtual Ergebnis<> roh_drucken(const std::string& bytes) = 0;
};

}  // namespace quovana
