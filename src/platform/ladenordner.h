#pragma once
// The shop folder: the one folder that holds a shop's files (daten/, bons, the month folders,
// Journal/, button.dll) and becomes the program folder, the working directory every path is
// built from. An installed till is started from a menu or a kiosk session in any directory,
// so the folder is chosen at the start, in this order:
//   1. the folder named on the command line;
//   2. else the current directory when it holds daten/Quovana.dat (a shop started in place);
//   3. else the user's data folder $XDG_DATA_HOME/quovana (~/.local/share/quovana), created
//      at the first start.
#include <filesystem>
#include <optional>
#include <string>

namespace quovana {

enum class LadenHerkunft { argument, aktueller_ordner, benutzerdaten };

struct LadenWahl {
  std::filesystem::path ordner;
  LadenHerkunft herkunft = LadenHerkunft::benutzerdaten;
};

// The user's data folder of the till: $XDG_DATA_HOME/quovana when that is an absolute path,
// else <home>/.local/share/quovana; empty when neither is known. Arguments may be null.
std::filesystem::path benutzer_ladenordner(const char* xdg_data_home, const char* home);

// The choice by the rules above. It changes nothing; it only looks whether `aktuell` holds
// daten/Quovana.dat. A relative argument counts from `aktuell`.
LadenWahl laden_ordner_waehlen(const std::optional<std::filesystem::path>& argument,
                               const std::filesystem::path& aktuell, const std::filesystem::path& benutzerordner);

// The press title directory shipped with the program at `programm` (the path of the running
// executable): <bin>/../share/quovana/button.dll when installed, <build>/button.dll in the
// build folder. Empty when there is none.
std::filesystem::path mitgelieferte_pressedatei(const std::filesystem::path& programm);

// Makes the chosen folder ready to be the program folder. The user data folder is created
// when it is missing; a folder named on the command line must exist (a typing error must not
// start an empty shop beside the real one). A folder without button.dll gets a copy of
// `pressedatei` (when given), written durably so that a crash never leaves half of it; a
// button.dll already there is never replaced. "" on success, else a German reason (UTF-8).
std::string laden_ordner_einrichten(const LadenWahl& wahl, const std::filesystem::path& pressedatei);

}  // namespace quovana
