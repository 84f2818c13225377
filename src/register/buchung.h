#pragma once
// The posting of a completed receipt. Its record goes to the posting log first (one durable
// append, register/protokoll_buchen.h): from then on the receipt is posted. Then its four
// writes go out without syncs of their own: the receipt number, the receipt file, the journal
// line and the day totals. Each of them recognises that it is already done (the record
// already at its place in the receipt file and the journal, the counter already at the
// number), so the start's replay of the log never stores a receipt twice.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "books/protokollsatz.h"
#include "register/kasse.h"

namespace quovana {

// What a posting writes. Paths are relative to the program folder.
struct Buchung {
  BonNr nr = 0;
  std::string archiv;  // "bons12-2024/bon12-11-2024.txt"
  std::uintmax_t archiv_vorher = 0;
  std::string archiv_satz;
  std::string journal;  // "Journal/ 12- 2024.cvs"
  std::uintmax_t journal_vorher = 0;
  std::string journal_satz;  // with the header line when the month file is new
  // daten/abschluss before the posting (nothing: there was none) and after it. The totals are
  // only written over the content they were computed from.
  std::optional<std::string> summen_vorher;
  std::string summen;
  Ereignis ereignis;  // the log record
};

// How far a posting came: not at all (the record could not be appended; `grund` says why, or
// is empty when the cashier was already told), or posted; then the flags tell whether every
// file was written (what failed is written again before the next posting).
struct BuchungsErgebnis {
  bool gebucht = false;
  bool dateien_ok = true, journal_ok = true, summen_ok = true;
  std::string grund;
};

// The posting of the finished receipt `fertig` under number `nr`: the records and the day
// totals after it. `nachher` receives the record with the totals posted.
Buchung buchung_vorbereiten(const Kasse& k, BonNr nr, const std::string& fertig, Kassendaten& nachher);
// Runs the posting.
BuchungsErgebnis buchung_ausfuehren(Kassendaten& k, Buchung& b);

}  // namespace quovana
