#pragma once
// The posting log at the till. Every money event (cash and card sale, receipt cancel, extra
// income and expense, closing, counter reset) is first appended to the log as one record; the
// append's data sync is the one durable write of a posting. Only then are the receipt file,
// the journal, the counter, the day totals, the extra lists and the closing report written,
// without syncs of their own: they are projections of the log, and the start brings them up
// to the log again (register/protokoll_nachholen.h).
//
// Checkpoints. The files written since the last checkpoint are synced one by one (data sync
// of each file, then a sync of each folder that got or lost a name), and a checkpoint record
// says so: at the closing, after a second without input, and at the latest after 50 events.
// The start replays only the records after the last checkpoint.
//
// A pending event blocks. When a projection cannot be written (disk full, read-only folder)
// or the log itself cannot be read or continued (a newer format, damage in the middle, a log
// of another till), no receipt is completed: every completion first tries to bring the files
// up to the log again and shows the German reason while it cannot. Nothing of the log is
// overwritten or dropped.
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "base/dateisystem.h"
#include "base/ergebnis.h"
#include "base/kassendaten.h"
#include "books/buchungsprotokoll.h"

namespace quovana {

inline constexpr int pruefpunkt_spaetestens = 50;

struct Buchungsstand {
  Dateisystem* fs = &posix_dateisystem();
  std::unique_ptr<Buchungsprotokoll> protokoll;
  std::string kasse;
  bool offen = false;                           // the log was read without a fault
  bool nachholen = false;                       // records after the last checkpoint may be missing in the files
  std::string sperre;                           // why nothing can be posted now (Windows-1252), empty when it can
  std::set<std::filesystem::path> ungesichert;  // files written since the last checkpoint
  int seit_pruefpunkt = 0;                      // events since the last checkpoint
};

// The till's state, made (and the log opened) at the first use.
Buchungsstand& buchungsstand(Kassendaten& k);

// At start: opens the log and brings the files up to the records after the last checkpoint.
// A fault is shown and blocks every posting until it is cleared.
void protokoll_starten(Kassendaten& k);

// Before a posting: true when the log is open and the files hold every record. Otherwise it
// tries once more to read the log and bring the files up to it; when that fails too, the reason
// is shown and false returned (nothing may be posted).
bool buchen_moeglich(Kassendaten& k);

// The commit point: appends `e` (time from the clock when unset by the caller is the caller's
// job). On failure nothing is posted and the German reason is returned.
Ergebnis<> protokoll_buchen(Kassendaten& k, Ereignis& e);

// After the files of a committed event were written: `ok` false when one of them failed (the
// event is then brought into the files before the next posting). Notes the event's files for
// the next checkpoint and sets one after `pruefpunkt_spaetestens` events.
void buchung_abgeschlossen(Kassendaten& k, const Ereignis& e, bool ok);

// Brings the files written since the last checkpoint to the disk, each on its own, and appends
// a checkpoint record. Refused while records are not yet in the files.
Ergebnis<> pruefpunkt_setzen(Kassendaten& k);
// For the window's idle timer: a checkpoint when something was posted since the last one.
void pruefpunkt_bei_ruhe(Kassendaten& k);

// A file of the shop folder as a record names it ("Journal/12- 2026.cvs") and its length now.
Dateistand dateistand(const Kassendaten& k, const std::filesystem::path& pfad);

// The journal line `zeile` as an event appends it (CR LF, and the header line first when the
// month file is new or empty); `stand` receives the journal file and its length.
std::string journal_eintrag(const Kassendaten& k, const std::string& zeile, Dateistand& stand);

}  // namespace quovana
