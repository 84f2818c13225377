#pragma once
// Completion of a paid receipt: drawer, display, the completion block, the next receipt
// number, the archive, the cleared register and the automatic print.
//
// Order of the durable writes, and why. A completed sale touches four files, written in
// this order, each as one durable step (replaced whole or appended in one write):
//   1. bons/bon.txt        the new receipt number             (here)
//   2. today's receipt file the finished receipt text         (here)
//   3. the month's journal the "Umsatz" line                  (bon_verbuchen)
//   4. daten/abschluss     the day totals including the sale  (bon_verbuchen)
// The register in memory changes only after 1 and 2 have succeeded. So:
// - A failed or interrupted step 1 leaves every file as it was; the receipt stays open and
//   can be paid again.
// - A failed step 2 leaves the counter one ahead of the archive. The receipt stays open and
//   the next attempt writes the same number again; if the receipt is dropped instead, that
//   number is skipped. The counter is moved before the archive so that a crash can only ever
//   leave a gap in the numbering, never two stored receipts with the same number.
// - Steps 3 and 4 run once the receipt is stored and numbered; the posting then stands in
//   memory whatever they do. A failure is reported; the day totals file is rewritten whole
//   with the next posting and at the end of the program, so it catches up.
// - A crash between steps 2 and 4 loses at most the posting of the receipt being completed;
//   the receipt itself is in the archive.
#include "register/kasse.h"

namespace quovana {

// Completes the open, paid receipt. false when it was not completed: a negative change, or
// the receipt number or the receipt text could not be stored (reported in German); the
// register is then unchanged and the receipt can be paid again.
bool bon_abschliessen(Kasse& k);

}  // namespace quovana
