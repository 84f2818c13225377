// The posting's intent file daten/buchung: what is taken for an intent is written back byte
// for byte and names only files of the program folder; a start with it never crashes.
#include "fuzz_ordner.h"
#include "register/buchung.h"
#include "register/kasse_laden.h"

using namespace quovana;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* daten, size_t groesse) {
  std::string d(reinterpret_cast<const char*>(daten), groesse);
  auto b = buchung_dekodieren(d);
  if (b && buchung_kodieren(*b) != d) fuzz::verletzt("Absicht nicht byte-gleich");
  if (b && (b->archiv.find("..") != std::string::npos || b->journal.find("..") != std::string::npos))
    fuzz::verletzt("Pfad verlaesst den Programmordner");
  auto& o = fuzz::Ordner::ordner();
  std::filesystem::remove_all(o.pfad / "Journal");
  for (const auto& e : std::filesystem::directory_iterator(o.pfad))
    if (e.path().filename().string().rfind("bons", 0) == 0) std::filesystem::remove_all(e.path());
  std::filesystem::create_directories(o.pfad / "bons");
  Kasse k;
  o.neu(k);
  o.ablegen("daten/buchung", daten, groesse);
  kasse_laden(k);
  return 0;
}
