#pragma once
// Receipt printing in both modes, the cash drawer and the cutter. The direct receipt printer
// gets its byte stream over a port; the operating-system printer gets text lines and, for the
// drawer and the cut, a raw job of the same command bytes.
#include <string>

#include "base/dienste.h"
#include "base/geraete.h"
#include "base/kassendaten.h"

namespace quovana {

// A print job's outcome as the cashier's message box ("Druckerfehler").
Ergebnis<> druckfehler(const Ergebnis<>& ergebnis);
// The first failure of a job's steps is the one the cashier is told.
void erster_fehler(Ergebnis<>& bisher, Ergebnis<> schritt);

class BonDruck : public BonDrucker {
 public:
  // The settings are read from `kasse` at every call: the printer window edits them live.
  BonDruck(Kassendaten& kasse, Anschluss& anschluss, SystemDrucker& system);

  // Prints the lines of `text` (the print copy `Text6`) in the configured mode; nothing while the
  // last receipt `druckbon` is empty.
  Ergebnis<> bon_drucken(const std::string& text) override;
  Ergebnis<> lade_auf() override;
  Ergebnis<> lade_normal() override;
  Ergebnis<> abschneiden_normal();

  // Makes the installed printer with exactly this device name the current one.
  bool drucker_waehlen(const std::string& name);
  // Remembers the current printer and switches to the fixed printer.
  void drucker_umschalten();
  // Back to the printer remembered by `drucker_umschalten`.
  void drucker_zurueck();

 private:
  Ergebnis<> direkt_drucken(const std::string& text);
  Ergebnis<> system_drucken(const std::string& text);
  // Writes `bytes` followed by CR LF; false when the write failed.
  bool zeile(const std::string& bytes);

  Kassendaten& k_;
  Anschluss& port_;
  SystemDrucker& system_;
  std::string gemerkt_;
};

}  // namespace quovana
