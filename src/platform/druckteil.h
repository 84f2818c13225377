#pragma once
// Operating-system printing as the program part libquovana_druck.so (src/platform/druckteil):
// the till loads it the first time it prints on the print scheduler, lists its printers or
// prints the journal, so a start never maps Qt Print Support and CUPS.
#include <memory>
#include <string>
#include <vector>

#include "base/geraete.h"

namespace quovana {

// What the part exports under the name "quovana_druckteil". `stand` changes with the table.
struct Druckteil {
  int stand;
  SystemDrucker* (*systemdrucker_neu)();
  // The journal as an A4 table (druckteil/tabellendruck.h).
  std::string (*tabelle_drucken)(const std::string& drucker, const std::vector<std::string>& zeilen);
};
inline constexpr int druckteil_stand = 1;
inline constexpr const char* druckteil_datei = "libquovana_druck.so";

// The system printer; the part is loaded at the first call. When it cannot be loaded the till
// sees no printers, and every job ends with the reason.
std::unique_ptr<SystemDrucker> systemdrucker_bei_bedarf();

// `tabelle_drucken` of the part: "" on success, else a German reason in Windows-1252.
std::string journal_tabelle_drucken(const std::string& drucker, const std::vector<std::string>& zeilen);

}  // namespace quovana
