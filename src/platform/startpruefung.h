#pragma once
// The checks before the till window opens: one running till per program folder, write rights
// in the program folder, the screen size, the press title directory in Germany, and the
// country with its two VAT rates from the locale. Each check asks or warns through `Dialoge`
// and says whether the start goes on.
#include <filesystem>
#include <optional>
#include <string>

#include "base/dienste.h"
#include "settings/laender.h"

namespace quovana {

// The lock that makes a till the only one running in its program folder: an advisory lock
// (flock) on the file `quovana.lock`, held from construction until destruction. The system
// drops it with its holder, so a till that was killed or lost its power never blocks the next
// start, whatever the file holds (an empty file from a cut write included). The file is never
// deleted: a deleted file could be locked by two tills at once.
class Einzelstart {
 public:
  explicit Einzelstart(const std::filesystem::path& ordner);
  ~Einzelstart();
  Einzelstart(const Einzelstart&) = delete;
  Einzelstart& operator=(const Einzelstart&) = delete;

  // Whether this till holds the lock.
  bool erhalten() const { return erhalten_; }
  // Without the lock: why, when it is not another running till (the lock file is no regular
  // file, or it cannot be created or opened); Windows-1252. Empty when another till holds it.
  const std::string& grund() const { return grund_; }

 private:
  int fd_ = -1;
  bool erhalten_ = false;
  std::string grund_;
};

// The name of the lock file in the program folder.
inline constexpr const char* sperrdatei_name = "quovana.lock";

// When another till holds the folder: the message "Quovana läuft bereits ! …" and false (the
// start ends); the running till is not touched. A lock file that cannot be used shows its
// `grund` instead, and the start ends as well.
[[nodiscard]] bool einzelstart_pruefen(const Einzelstart& start, Dialoge& dialoge);

// The first of the program folder, its data folders and the files in `daten` that this user
// may not write; nothing when all may be written.
std::optional<std::filesystem::path> nicht_beschreibbar(const std::filesystem::path& ordner);
// The write-rights warning (title "Kein Schreibrechte"), unless `admin.txt` in the program
// folder switches it off. Start-up goes on in any case. Returns whether a warning was shown.
bool schreibrechte_pruefen(const std::filesystem::path& ordner, Dialoge& dialoge);

// The screen is smaller than 1024 x 768 pixels.
bool aufloesung_zu_klein(int breite, int hoehe);
// On a small screen: the question "Auflösung sehr klein"; false when the cashier says No.
[[nodiscard]] bool aufloesung_pruefen(int breite, int hoehe, Dialoge& dialoge);

// In Germany the press title directory `button.dll` must lie in the program folder: otherwise
// the message "Datei fehlt !" and false (the program ends).
[[nodiscard]] bool pressedatei_pruefen(const std::string& landname, const std::filesystem::path& ordner,
                                       Dialoge& dialoge);

// What the start window shows and the till takes over: the locale's country, currency and
// decimal separator, and the country's rates (0 for a country outside the table).
struct Startwerte {
  std::string landname;  // Windows-1252
  std::string waehrung;  // international currency symbol, "EUR"
  std::string dezimal;   // "," or "."
  const Land* land = nullptr;
  Satz asatza = 0;  // VAT rates A and B
  Satz bsatzb = 0;
};
Startwerte startwerte_lesen(const Gebietsschema& ort);
// The VAT line of the start window: " 19 /  7 / 0" (rates as number text with a leading blank).
std::string mwst_saetze_text(const Startwerte& w);

}  // namespace quovana
