#pragma once
// The owner PIN, optional and off until it is set: when set, the day closing, the reset of the
// receipt numbers, saving the settings and deleting articles ask for it first. Only an
// Argon2id hash of the PIN is stored (libsodium's own string form, which carries salt and
// cost), in daten/inhaber.pin: one line, CR LF. No file, no PIN. Three wrong PINs in a row
// lock the protected actions for a minute; the count lives as long as the program runs.
#include <chrono>
#include <filesystem>
#include <functional>
#include <string>

#include "base/ergebnis.h"

namespace quovana {

inline constexpr const char* inhaber_pin_datei = "daten/inhaber.pin";
inline constexpr int pin_versuche = 3;
inline constexpr std::chrono::seconds pin_sperrzeit{60};

class InhaberPin {
 public:
  // A clock that only runs forward, so that setting the date back never ends a lock early.
  using Uhr = std::function<std::chrono::steady_clock::time_point()>;
  explicit InhaberPin(
      std::filesystem::path ordner, Uhr uhr = [] { return std::chrono::steady_clock::now(); });

  // Whether a PIN is set (its file exists, readable or not).
  bool gesetzt() const;

  enum class Pruefung { richtig, falsch, gesperrt, defekt };
  // Checks `pin` against the stored hash. While locked nothing is checked; `defekt` when the
  // file holds no hash this program can read.
  Pruefung pruefen(const std::string& pin);
  // Seconds until the lock ends, rounded up; 0 when not locked.
  int sperre_sekunden() const;

  // A valid PIN: 4 to 12 digits.
  static bool gueltig(const std::string& pin);
  // Stores the hash of `pin`; a PIN that is not `gueltig` is refused with a German reason.
  Ergebnis<> setzen(const std::string& pin);
  // Switches the PIN off (deletes its file).
  Ergebnis<> entfernen();

 private:
  std::filesystem::path datei() const { return ordner_ / inhaber_pin_datei; }

  std::filesystem::path ordner_;
  Uhr uhr_;
  int fehlversuche_ = 0;
  std::chrono::steady_clock::time_point gesperrt_bis_{};
};

}  // namespace quovana
