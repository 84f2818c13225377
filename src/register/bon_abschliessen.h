#pragma once
// Completion of a paid receipt: drawer, display, the completion block, the next receipt
// number, the archive, the cleared register and the automatic print.
//
// The durable writes, and why. A completed sale touches four files: bons/bon.txt (the new
// receipt number), today's receipt file (the finished receipt text), the month's journal (the
// "Umsatz" line) and daten/abschluss (the day totals including the sale). They go out as one
// recoverable posting (register/buchung.h): its intent is stored durably first, then the four
// writes, and a start after a kill completes an intent left behind. The counter is written
// before the receipt file, so a number is never stored twice. The register in memory changes
// only once the receipt is numbered and stored:
// - A failed intent, counter or receipt file write leaves the receipt open; it can be paid
//   again (the counter may be one ahead: that number is then written again or skipped).
// - A failed journal line or day totals write is reported; the posting stands in memory and
//   the day totals file is rewritten whole with the next posting and at the end of the program.
#include "register/kasse.h"

namespace quovana {

// Completes the open, paid receipt. false when it was not completed: a negative change, or
// the receipt number or the receipt text could not be stored (reported in German); the
// register is then unchanged and the receipt can be paid again.
bool bon_abschliessen(Kasse& k);

}  // namespace quovana
