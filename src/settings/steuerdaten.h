#pragma once
// The till's identity for the tax export and the central database, kept beside the company data
// in `daten/steuerdaten` (the settings file keeps its lines as they are). Three lines, CR LF,
// Windows-1252 like every file of the shop folder:
//   Kassen-ID=<up to 50 characters>
//   Steuernummer=<text>
//   USt-IdNr.=<text>
// The till id is made once, the first time it is asked for, from the machine id
// (/etc/machine-id, or random bytes where there is none) and a few random digits, and stored at once: every record of
// the posting log names it, so it must never change under a running shop.
#include <filesystem>
#include <string>

#include "base/ergebnis.h"

namespace quovana {

inline constexpr const char* steuerdaten_datei = "daten/steuerdaten";
inline constexpr std::size_t kassen_id_hoechstens = 50;

struct Steuerdaten {
  std::string kassen_id;
  std::string steuernummer;
  std::string ust_id;
  bool operator==(const Steuerdaten&) const = default;
};

// Reads the file of the shop folder `laden`. Without a file (or without a till id in it) a till
// id is made and the file written; `aus` then holds it. A file that cannot be read or written
// is a failure with the German reason; `aus` is then left as it was.
Ergebnis<> steuerdaten_lesen(const std::filesystem::path& laden, Steuerdaten& aus);
// Stores `d`. Refused with a German reason when the till id is empty, longer than 50 characters
// or holds a control character, or when the file cannot be written.
Ergebnis<> steuerdaten_speichern(const std::filesystem::path& laden, const Steuerdaten& d);
// "Kasse-", the 32 hex digits of the machine id, "-" and 6 random hex digits.
std::string kassen_id_erzeugen();

}  // namespace quovana
