#pragma once
// The record format of the intent files (`daten/buchung`, `daten/abschluss_absicht`): a
// first line naming the kind, then fields "name length" CR LF, that many bytes and CR LF, then
// the closing line. A length field tells a torn file from a whole one, whatever the bytes.
#include <optional>
#include <string>

namespace quovana {

// A whole number as the intent files write it: no sign, no blank, no leading zero.
std::string absicht_zahl(double wert);
// Such a number read back; anything else is refused.
std::optional<double> absicht_ganze_zahl(const std::string& t);
// Appends one field.
void absicht_feld(std::string& aus, const std::string& name, const std::string& wert);

// Reads the lines and fields in order; after the first mismatch `gut` is false for good.
struct AbsichtsLeser {
  const std::string& t;
  size_t pos = 0;
  bool gut = true;
  std::string zeile();
  std::string feld(const std::string& name);
};

}  // namespace quovana
