/*
 * Chooses the shop folder, locates the shipped button.dll and prepares the folder before it
 * becomes the working directory. laden_ordner_waehlen only decides; laden_ordner_einrichten then
 * creates the user data folder if needed, checks that the folder exists, and copies button.dll in
 * when it is absent. Each failure returns a German sentence instead of throwing.
 */
#include "platform/ladenordner.h"

#include <system_error>

#include "base/dateien.h"

#ifndef QUOVANA_DATEN_RELATIV
// This is resolved against the executable's bin folder, so an installed till finds its data beside
// its library folder.
#define QUOVANA_DATEN_RELATIV "../share/quovana"
#endif

namespace quovana {

namespace fs = std::filesystem;

fs::path benutzer_ladenordner(const char* xdg_data_home, const char* home) {
  // A relative XDG_DATA_HOME would depend on where the till was started from: it is not used.
  if (xdg_data_home && fs::path(xdg_data_home).is_absolute()) return fs::path(xdg_data_home) / "quovana";
  // A relative HOME is refused for the same reason as a relative XDG_DATA_HOME.
  if (home && fs::path(home).is_absolute()) return fs::path(home) / ".local" / "share" / "quovana";
  return {};
}

LadenWahl laden_ordner_waehlen(const std::optional<fs::path>& argument, const fs::path& aktuell,
                               const fs::path& benutzerordner) {
  // A relative argument is resolved from the current directory, while an absolute one replaces it.
  // For example, aktuell /home/k with argument ../laden gives /home/laden.
  if (argument) return {(aktuell / *argument).lexically_normal(), LadenHerkunft::argument};
  if (datei_vorhanden(aktuell / "daten" / "Quovana.dat")) return {aktuell, LadenHerkunft::aktueller_ordner};
  // benutzerordner may be empty here; laden_ordner_einrichten turns that into its first error.
  return {benutzerordner, LadenHerkunft::benutzerdaten};
}

fs::path mitgelieferte_pressedatei(const fs::path& programm) {
  const fs::path bin = programm.parent_path();
  // `programm` is the resolved path of the executable, so ".." may be taken lexically.
  for (const fs::path& kandidat : {bin / QUOVANA_DATEN_RELATIV / "button.dll", bin / "button.dll"})
    if (datei_vorhanden(kandidat.lexically_normal())) return kandidat.lexically_normal();
  return {};
}

std::string laden_ordner_einrichten(const LadenWahl& wahl, const fs::path& pressedatei) {
  const fs::path& ordner = wahl.ordner;
  if (ordner.empty())
    return "Kein Ladenordner: weder XDG_DATA_HOME noch HOME nennen einen Ordner. Nennen Sie den Ordner beim "
           "Aufruf: quovana ORDNER";
  std::error_code f;
  if (wahl.herkunft == LadenHerkunft::benutzerdaten) {
    // Only the user data folder is created. A folder named on the command line or the current one
    // must already exist.
    fs::create_directories(ordner, f);
    if (f) return "Der Ladenordner " + ordner.string() + " kann nicht angelegt werden: " + f.message();
  }
  // When the status cannot be read, the folder counts as missing.
  if (!fs::is_directory(ordner, f)) return "Der Ladenordner " + ordner.string() + " existiert nicht.";
  const fs::path ziel = ordner / "button.dll";
  // symlink_status makes even a dangling link named button.dll count as present, so nothing is
  // written through it or over it.
  if (!pressedatei.empty() && !fs::exists(fs::symlink_status(ziel, f))) {
    auto inhalt = datei_lesen(pressedatei);
    if (!inhalt) return "Das Pressetitel-Verzeichnis " + pressedatei.string() + " kann nicht gelesen werden.";
    if (!datei_schreiben(ziel, *inhalt))
      return "Das Pressetitel-Verzeichnis kann nicht nach " + ziel.string() + " kopiert werden.";
  }
  // An empty string is the success value the caller tests for.
  return "";
}

}  // namespace quovana
