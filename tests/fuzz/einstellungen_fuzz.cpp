// The settings file daten/Quovana.dat as the start reads it, and written back.
#include "fuzz_ordner.h"
#include "settings/einstellungsdatei.h"

using namespace quovana;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* daten, size_t groesse) {
  auto& o = fuzz::Ordner::ordner();
  Kasse k;
  o.neu(k);
  o.ablegen(std::filesystem::relative(einstellungsdatei(o.umg), o.pfad), daten, groesse);
  static_cast<void>(laden(k));  // its messages are for a window
  // What was read is written as 30 lines again, each ended by CR LF.
  std::string text = einstellungen_text(k.einst);
  if (zeilen_teilen(text).size() != static_cast<size_t>(einstellungs_zeilen)) fuzz::verletzt("nicht 30 Zeilen");
  return 0;
}
