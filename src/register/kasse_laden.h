#pragma once
// The start-up steps of the till that the sale needs: the folders of the program folder, the
// receipt number and the day totals.
#include "register/kasse.h"

namespace quovana {

// Creates `bons`, the month folder and `daten` where no file can be created in them, removes
// the temporary files of interrupted rewrites, then reads the receipt number and the day
// totals file. Runs after `kasse_starten`, which fixes month and year. A damaged counter or
// totals file leaves a question pending (`Kasse::rueckfrage`); the till is ready once it is
// answered.
void kasse_laden(Kasse& k);
// Reads the counter file. One that exists but cannot be read, or one that is missing while
// receipts are stored, is reported, with the offer to go on after the highest receipt number in
// every month folder's receipt files and every journal file; when the owner declines, the file
// is kept and no receipt can be completed.
void bon_nr_wiederherstellen(Kasse& k);

// Asks (No is the default); yes posts the reset to the log, writes 0 into the counter file and
// sets `bon_nr` to 0. A record that cannot be stored is reported and the number kept, so that
// the next receipt does not repeat a stored number.
void bon_ruecksetzen(Kasse& k);

}  // namespace quovana
