// The printer settings daten/drucker.txt and the display port file DP.txt (the input up to the
// first zero byte is the one, the rest the other).
#include <cstring>

#include "fuzz_ordner.h"
#include "settings/druckereinstellungen.h"

using namespace quovana;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* daten, size_t groesse) {
  auto& o = fuzz::Ordner::ordner();
  Kasse k;
  o.neu(k);
  const void* null = std::memchr(daten, 0, groesse);
  size_t teil = null ? static_cast<size_t>(static_cast<const uint8_t*>(null) - daten) : groesse;
  o.ablegen("daten/drucker.txt", daten, teil);
  o.ablegen("DP.txt", daten + teil, groesse - teil);
  druck_einstellung_lesen(k, [](const std::string&) { return true; });
  const auto& d = k.einst.drucker;
  if (d.display_port < -1 || d.display_port > 7) fuzz::verletzt("Display-Port ausserhalb Com1..Com8");
  return 0;
}
