/*
 * Reads, creates and stores the till's identity file in the shop folder, a name=value text with CR
 * LF line ends. Reading falls back to making a new till id and writes it at once. The new id comes
 * from the machine id, or from random bytes, plus six random hex digits. Saving checks the fields
 * before writing. Both paths write through the same encoder, so a saved file reads back to the
 * same three values.
 */
#include "settings/steuerdaten.h"

#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <cctype>
#include <cstdio>

#include "base/dateien.h"
#include "base/zahltext.h"

namespace quovana {
namespace {

// True for any byte below 0x20 or for DEL. Bytes of 0x80 and above, the Windows-1252 letters, pass
// because c is unsigned.
bool hat_steuerzeichen(const std::string& t) {
  for (unsigned char c : t)
    if (c < 0x20 || c == 0x7f) return true;
  return false;
}

// Gives two lowercase hex digits for each of the 16 bytes of the buffer, 32 digits in all.
std::string zufall_hex() {
  std::array<unsigned char, 16> b{};
  const int fd = ::open("/dev/urandom", O_RDONLY | O_CLOEXEC);
  if (fd >= 0) {
    [[maybe_unused]] const auto n = ::read(fd, b.data(), b.size());
    ::close(fd);
  }
  std::string aus;
  char h[3];
  for (unsigned char c : b) {
    // h holds two digits plus the terminator, so %02x of one byte always fits.
    std::snprintf(h, sizeof h, "%02x", c);
    aus += h;
  }
  return aus;
}

// Values are written as they are; a value holding CR or LF would split into extra lines. Saving
// refuses control characters for this reason.
std::string kodieren(const Steuerdaten& d) {
  return "Kassen-ID=" + d.kassen_id + "\r\nSteuernummer=" + d.steuernummer + "\r\nUSt-IdNr.=" + d.ust_id + "\r\n";
}

}  // namespace

std::string kassen_id_erzeugen() {
  std::string hex;
  // At most 4096 bytes are read, and only their hex digits are kept, lower-cased; the trailing
  // newline and anything else drop out.
  if (auto m = datei_lesen("/etc/machine-id", 4096)) {
    for (char c : *m)
      if (std::isxdigit(static_cast<unsigned char>(c)))
        hex += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  // Fewer than 32 digits (no file, or short or odd content) means 32 random digits instead. The
  // result has 6 + 32 + 1 + 6 = 45 characters, within the 50-character limit.
  if (hex.size() < 32) hex = zufall_hex();
  // A few random digits keep two shop folders on one machine (or two machines cloned from one
  // image) apart: the central database tells the tills by this id.
  return "Kasse-" + hex.substr(0, 32) + "-" + zufall_hex().substr(0, 6);
}

Ergebnis<> steuerdaten_lesen(const std::filesystem::path& laden, Steuerdaten& aus) {
  const auto pfad = laden / steuerdaten_datei;
  Steuerdaten d;
  if (datei_vorhanden(pfad)) {
    // The read is capped at 64 KiB. A failed read is an error before any id is made.
    auto inhalt = datei_lesen(pfad, 64 * 1024);
    if (!inhalt) return Ergebnis<>::fehler(w1252("Die Datei daten/steuerdaten kann nicht gelesen werden."));
    std::size_t pos = 0;
    // Splits on LF, and a last line without LF runs to the end of the text. A CR before the LF is
    // dropped and lines without '=' are skipped. Unknown names are ignored and a repeated name
    // keeps its last value. Only the first '=' splits, so a value may itself contain '='.
    while (pos < inhalt->size()) {
      auto ende = inhalt->find('\n', pos);
      if (ende == std::string::npos) ende = inhalt->size();
      std::string zeile = inhalt->substr(pos, ende - pos);
      pos = ende + 1;
      if (!zeile.empty() && zeile.back() == '\r') zeile.pop_back();
      const auto gleich = zeile.find('=');
      if (gleich == std::string::npos) continue;
      const std::string name = zeile.substr(0, gleich), wert = zeile.substr(gleich + 1);
      if (name == "Kassen-ID")
        d.kassen_id = wert;
      else if (name == "Steuernummer")
        d.steuernummer = wert;
      else if (name == "USt-IdNr.")
        d.ust_id = wert;
    }
    // A file with an empty or missing Kassen-ID is handled like no file. A new id is made, and the
    // tax number and VAT id read from it are written back with it.
    if (!d.kassen_id.empty()) {
      aus = d;
      return Ergebnis<>::gut();
    }
  }
  d.kassen_id = kassen_id_erzeugen();
  // daten/ is created first so the write can succeed in a fresh shop folder. aus is assigned only
  // after a successful write.
  if (!ordner_sicherstellen(laden / "daten") || !datei_schreiben(pfad, kodieren(d)))
    return Ergebnis<>::fehler(w1252("Die Kassen-ID kann nicht in daten/steuerdaten gespeichert werden."));
  aus = d;
  return Ergebnis<>::gut();
}

Ergebnis<> steuerdaten_speichern(const std::filesystem::path& laden, const Steuerdaten& d) {
  // Checks run in order: empty, longer than 50 bytes, then control characters in any field. Only
  // the till id is length-checked.
  if (d.kassen_id.empty()) return Ergebnis<>::fehler(w1252("Die Kassen-ID darf nicht leer sein."));
  if (d.kassen_id.size() > kassen_id_hoechstens)
    return Ergebnis<>::fehler(w1252("Die Kassen-ID darf höchstens 50 Zeichen lang sein."));
  if (hat_steuerzeichen(d.kassen_id) || hat_steuerzeichen(d.steuernummer) || hat_steuerzeichen(d.ust_id))
    return Ergebnis<>::fehler(w1252("Kassen-ID, Steuernummer und USt-IdNr. dürfen keine Steuerzeichen enthalten."));
  if (!ordner_sicherstellen(laden / "daten") || !datei_schreiben(laden / steuerdaten_datei, kodieren(d)))
    return Ergebnis<>::fehler(w1252("Die Datei daten/steuerdaten kann nicht geschrieben werden."));
  return Ergebnis<>::gut();
}

}  // namespace quovana
