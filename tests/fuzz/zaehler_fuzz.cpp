// The counter file bons/bon.txt: read, the number stays in the bounds the receipts print.
#include "fuzz_ordner.h"
#include "output/bon_archiv.h"

using namespace quovana;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* daten, size_t groesse) {
  auto& o = fuzz::Ordner::ordner();
  Kasse k;
  o.neu(k);
  o.ablegen("bons/bon.txt", daten, groesse);
  k.bon_nr = 5;
  BonNrStand stand = les_bon_nr(k);
  if (stand == BonNrStand::gelesen && !(k.bon_nr >= 0 && k.bon_nr <= hoechste_bon_nr))
    fuzz::verletzt("Bon-Nr. ausserhalb der Grenzen");
  if (stand != BonNrStand::gelesen && k.bon_nr != 5) fuzz::verletzt("ungelesener Zaehler veraendert die Nummer");
  return 0;
}
