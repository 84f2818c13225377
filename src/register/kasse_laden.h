#pragma once
// The start-up steps of the till that the sale needs: the folders of the program folder, the
// receipt number and the day totals.
#include "register/kasse.h"

namespace quovana {

// Creates `bons`, the month folder and `daten` where no file can be created in them, then
// reads the receipt number and the day totals file. Runs after `kasse_starten`, which fixes
// month and year.
void kasse_laden(Kasse& k);

}  // namespace quovana
