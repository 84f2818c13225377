#pragma once
// The start's recovery from the posting log: the records after the last checkpoint are
// brought into the receipt files, the journal, the counter and the day totals. Each step
// recognises whether its effect is already there, so a record is never applied twice:
//   - archive and journal: the record's bytes at the before-size the record names
//     (`satz_sicherstellen`: already there, nothing; a torn beginning at the end is cut back to
//     the before-size and the bytes appended);
//   - counter: moved forward to the record's number (back to 0 only by a counter reset);
//   - day totals: rebuilt from the checkpoint's totals and the records after it, and written
//     when the file differs;
//   - closing: the report file, the journal block and the counter as above, then the extra
//     income and expense lists and the day totals deleted.
// The files are written without syncs of their own; the caller marks them durable with the
// next checkpoint.
#include <string>
#include <vector>

#include "base/ergebnis.h"
#include "base/kassendaten.h"
#include "books/protokollsatz.h"

namespace quovana {

// The amount of extra income or an expense as Einn.zus and Ausg.zus hold it ("12,50").
std::string zusatz_wert(const Kassendaten& k, Cent betrag);

// Brings the event's receipt file record (or closing report) and journal bytes into the files
// its `dateien` name, each only when it is not there yet, without syncs. false with the
// failed file's name in `fehlt`.
bool ereignis_in_dateien(const Kassendaten& k, const Ereignis& e, std::string& fehlt);

// `pruefpunkt` is the last checkpoint record (its `text` the day totals file at that moment),
// `danach` the records after it in order. On success `k` holds the counter and the day totals
// the records produce. A step that cannot be written stops the replay with a German reason;
// nothing is given up, and the same call completes it later.
Ergebnis<> protokoll_nachholen(Kassendaten& k, const Ereignis& pruefpunkt, const std::vector<Ereignis>& danach);

}  // namespace quovana
