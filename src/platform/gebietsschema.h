#pragma once
// The process locale (LC_ALL, LC_NUMERIC, LC_MONETARY, LC_TIME, LC_ADDRESS, LANG), asked anew
// on every call.
#include "base/dienste.h"

namespace quovana {

class ProzessGebietsschema : public Gebietsschema {
 public:
  std::string dezimalzeichen() const override;
  std::string waehrungssymbol() const override;
  std::string landname() const override;
  std::string kurzdatum(const Zeitpunkt& z) const override;
  std::string langzeit(const Zeitpunkt& z) const override;
};

class SystemUhr : public Uhr {
 public:
  Zeitpunkt jetzt() const override;
};

}  // namespace quovana
