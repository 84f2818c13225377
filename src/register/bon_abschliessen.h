#pragma once
// Completion of a paid receipt: drawer, display, the completion block, the next receipt
// number, the archive, the cleared register and the automatic print.
//
// The durable write. A completed sale is posted when its record is in the posting log
// (register/buchung.h); the counter, the receipt file, the journal line and the day totals
// follow without syncs of their own. The register in memory changes only once the record is
// stored:
// - A record that cannot be stored leaves the receipt open; it can be paid again.
// - A file that cannot be written after it is reported; the posting stands, and the file is
//   brought up to the log before the next receipt can be completed.
#include "register/kasse.h"

namespace quovana {

// Completes the open, paid receipt. false when it was not completed: a negative change, or
// the receipt number or the receipt text could not be stored (reported in German); the
// register is then unchanged and the receipt can be paid again.
bool bon_abschliessen(Kasse& k);

}  // namespace quovana
