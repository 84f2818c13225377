/*
 * The administrator check is on while the program folder has no `admin.txt`. Switching it on
 * deletes that file, and switching it off writes an empty one.
 */
#include "settings/admin_pruefung.h"

#include "base/dateien.h"

namespace quovana {

std::filesystem::path admin_datei(const std::filesystem::path& programmordner) {
  return programmordner / "admin.txt";
}

bool admin_pruefung_an(const std::filesystem::path& programmordner) {
  return !datei_vorhanden(admin_datei(programmordner));
}

Ergebnis<> admin_pruefung_setzen(Kassendaten& k, bool an) {
  const auto pfad = admin_datei(k.umg->ordner);
  // The ternary picks a delete or a write. When that step fails, the message states the setting
  // the file still holds.
  if (an ? datei_loeschen(pfad) : datei_schreiben(pfad, "")) return Ergebnis<>::gut();
  return Ergebnis<>::fehler(
      meldung_utf8(an ? "Die Datei admin.txt konnte nicht gelöscht werden. Die Administrator-Überprüfung bleibt "
                        "ausgeschaltet."
                      : "Die Datei admin.txt konnte nicht geschrieben werden. Die Administrator-Überprüfung bleibt "
                        "eingeschaltet.",
                   "Fehler beim Speichern", Symbol::kritisch));
}

}  // namespace quovana
