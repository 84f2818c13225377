/*
 * Writes and reads the fields of the intent files. absicht_feld emits the name with the byte
 * count, then the bytes. AbsichtsLeser::feld reads the same layout back and checks the count
 * against what is left.
 */
#include "register/absichtsdatei.h"

#include "base/layout.h"
#include "base/zahltext.h"

namespace quovana {

std::string absicht_zahl(double wert) { return trim(zahl_text(wert)); }

std::optional<double> absicht_ganze_zahl(const std::string& t) {
  // At most 15 digits and no leading zero, so "0" passes while "007" and "-1" are refused.
  if (t.empty() || t.size() > 15 || t.find_first_not_of("0123456789") != std::string::npos) return std::nullopt;
  if (t.size() > 1 && t[0] == '0') return std::nullopt;
  return fuehrende_zahl(t);
}

void absicht_feld(std::string& aus, const std::string& name, const std::string& wert) {
  aus += name + " " + absicht_zahl(static_cast<double>(wert.size())) + crlf + wert + crlf;
}

std::string AbsichtsLeser::zeile() {
  size_t e = t.find("\r\n", pos);
  if (e == std::string::npos) {
    gut = false;
    return {};
  }
  std::string z = t.substr(pos, e - pos);
  pos = e + 2;
  return z;
}

std::string AbsichtsLeser::feld(const std::string& name) {
  std::string kopf = zeile();
  if (!gut || kopf.rfind(name + " ", 0) != 0) {
    gut = false;
    return {};
  }
  auto laenge = absicht_ganze_zahl(kopf.substr(name.size() + 1));
  // The length must fit in the rest of the text and be followed by CR LF, as in "name 3", "abc",
  // CR LF.
  if (!laenge || *laenge > static_cast<double>(t.size() - pos) || t.size() - pos - static_cast<size_t>(*laenge) < 2 ||
      t.compare(pos + static_cast<size_t>(*laenge), 2, "\r\n") != 0) {
    gut = false;
    return {};
  }
  std::string wert = t.substr(pos, static_cast<size_t>(*laenge));
  pos += wert.size() + 2;
  return wert;
}

}  // namespace quovana
