#pragma once
// The administrator check of the start: switched off by the file `admin.txt` in the program
// folder, switched from the settings window.
#include <filesystem>

#include "base/kassendaten.h"

namespace quovana {

std::filesystem::path admin_datei(const std::filesystem::path& programmordner);
// true while no `admin.txt` in the program folder switches the check off.
bool admin_pruefung_an(const std::filesystem::path& programmordner);
// Switches the check on (removes `admin.txt`) or off (writes it). false when the file could not
// be written or removed; that is reported, and the check stays as the file says.
[[nodiscard]] bool admin_pruefung_setzen(Kassendaten& k, bool an);

}  // namespace quovana
