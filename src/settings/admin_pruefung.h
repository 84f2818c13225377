#pragma once
// The administrator check of the start: switched off by the file `admin.txt` in the program
// folder, switched from the settings window.
#include <filesystem>

#include "base/ergebnis.h"
#include "base/kassendaten.h"

namespace quovana {

std::filesystem::path admin_datei(const std::filesystem::path& programmordner);
// true while no `admin.txt` in the program folder switches the check off.
bool admin_pruefung_an(const std::filesystem::path& programmordner);
// Switches the check on (removes `admin.txt`) or off (writes it). A failure with its message
// when the file could not be written or removed; the check stays as the file says.
Ergebnis<> admin_pruefung_setzen(Kassendaten& k, bool an);

}  // namespace quovana
