#pragma once
// The posting of a completed receipt as one recoverable step. Its four writes (receipt number,
// receipt file, journal line, day totals) are first described in the intent file
// `daten/buchung` and made durable with one fsync; then the four writes go out without their
// own syncs, one syncfs brings them to the disk, and the intent is emptied. A start that finds
// an intent left by a kill completes it: every step recognises that it was already done
// (the record already at its place in the receipt file and the journal, the counter already at
// the number) and is skipped, so repeating a posting never stores it twice.
//
// After a kill at any moment the next start therefore finds either all four files with the
// receipt or none of them, the counter at least at the highest stored number, and no torn
// record (an interrupted append is cut back; rewrites go through temporary files).
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "register/kasse.h"

namespace quovana {

// What a posting writes. Paths are relative to the program folder.
struct Buchung {
  double nr = 0;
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
};

std::filesystem::path buchungsdatei(const Kassendaten& k);
// The bytes of the intent file, and back. A torn or foreign content, or a path that leaves the
// program folder, gives nothing.
std::string buchung_kodieren(const Buchung& b);
std::optional<Buchung> buchung_dekodieren(const std::string& daten);

// How far a posting came. Up to `archiv_fehlt` nothing of the receipt is stored (the counter
// may be ahead); with `gebucht` the receipt is stored and numbered, and the two flags tell
// whether the journal line and the day totals file were written too.
enum class BuchungsStand { gebucht, absicht_fehlt, nummer_fehlt, archiv_fehlt };
struct BuchungsErgebnis {
  BuchungsStand stand = BuchungsStand::gebucht;
  bool journal_ok = true, summen_ok = true;
};

// The posting of the finished receipt `fertig` under number `nr`: the records and the day
// totals after it. `nachher` receives the record with the totals posted.
Buchung buchung_vorbereiten(const Kassendaten& k, double nr, const std::string& fertig, Kassendaten& nachher);
// Runs the posting.
BuchungsErgebnis buchung_ausfuehren(Kassendaten& k, const Buchung& b);
// At start: completes an intent left behind. false when one was found but could not be
// completed (it is kept for the next start and reported).
bool buchung_nachholen(Kassendaten& k);

}  // namespace quovana
