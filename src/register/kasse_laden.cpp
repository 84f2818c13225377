#include "register/kasse_laden.h"

#include "base/dateien.h"
#include "books/tagessummen.h"
#include "output/bon_archiv.h"

namespace quovana {

void kasse_laden(Kasse& k) {
  // A folder that cannot be created shows no message here: the writes into it report it.
  ordner_sicherstellen(k.umg->ordner / "bons");
  ordner_sicherstellen(monatsordner(k));
  ordner_sicherstellen(k.umg->ordner / "daten");
  k.bon_offen = 0;
  les_bon_nr(k);
  les_abschlussdatei(k);
}

}  // namespace quovana
