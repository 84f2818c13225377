#pragma once
// The receipt number file `bons/bon.txt` and the receipt archive: one file per day in the
// month folder, appended to only.
#include <filesystem>
#include <string>

#include "base/dateien.h"
#include "base/kassendaten.h"

namespace quovana {

// "bons" + month + "-" + year (bons3-2014), beside `bons` in the program folder: the folder of
// the month of `z`, or of the clock's present moment. Every write goes to the folder of its own
// date, so a till that runs over midnight at a month's end starts the new month's folder.
std::filesystem::path monatsordner(const Kassendaten& k, const Zeitpunkt& z);
std::filesystem::path monatsordner(const Kassendaten& k);
// "bon" + month-day-year with two-digit month and day + ".txt" (bon03-12-2014.txt).
std::string tagesdatei_name(const Zeitpunkt& z);
// Today's receipt file in the month folder (today by the clock at the moment of the call).
std::filesystem::path heutige_bondatei(const Kassendaten& k);
std::filesystem::path bon_nr_datei(const Kassendaten& k);

// The counter never goes beyond this: nine digits stay exact in every number text.
inline constexpr BonNr hoechste_bon_nr = 999999999;

enum class BonNrStand { fehlt, gelesen, unlesbar };
// Reads the counter file into `bon_nr` (its leading number, after a UTF-8 byte-order mark); a
// missing file leaves it alone. A file that exists but cannot be read, or does not begin with
// a whole number from 0 to `hoechste_bon_nr`, leaves `bon_nr` alone and gives `unlesbar`.
BonNrStand les_bon_nr(Kassendaten& k);
// The last receipt number issued, as the posting log or the owner's answer has it; only this
// folder changes `bon_nr`, the others hand it the number.
void bon_nr_uebernehmen(Kassendaten& k, BonNr nr);
// The highest receipt number stored in the receipt files of every month folder (0 when there
// is none).
BonNr hoechste_bon_nr_im_archiv(const Kassendaten& k);
// Replaces the counter file with " nr " CR LF. false when it could not be stored; the old
// file is then untouched.
// Refused while the owner keeps an unreadable counter file (`bon_nr_datei_behalten`).
[[nodiscard]] bool schreib_bon_nr(Kassendaten& k, BonNr nr, Sync sync = Sync::sofort);
// The counter file's bytes for `nr`.
std::string bon_nr_inhalt(BonNr nr);
// Appends `text` as one stored receipt (text, spacer blocks, end mark) to today's receipt
// file, creating the month folder when needed. The record goes out in one write; false when
// it could not be stored, and then no part of it stays in the file.
bool bon_archivieren(Kassendaten& k, const std::string& text);
// The record `bon_archivieren` appends for `text`.
std::string archiv_satz(const std::string& text);
// Today's receipt file as the till's receipt view shows it: each line followed by CR LF;
// "" when there is none. A file larger than `hoechstens` bytes is shown from the first
// receipt that begins in its last `hoechstens` bytes, under the line `aeltere_bons_hinweis`:
// the view stays quick however long the day was.
inline constexpr std::uintmax_t bon_ansicht_hoechstens = 1024 * 1024;
extern const char* const aeltere_bons_hinweis;
std::string heutige_bons_lesen(const Kassendaten& k, std::uintmax_t hoechstens = bon_ansicht_hoechstens);

}  // namespace quovana
