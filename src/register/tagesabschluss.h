#pragma once
// The daily closing as the till runs it: the report is built from the overview, then the
// closing sequence of "Nur Speichern" and "Drucken+Speichern".
//
// Order of the durable steps, and why. The report file holds every figure of the period, so
// it is written first; only then are the figures allowed to go:
//   1. ab<date>[+n].txt in the month folder   the report text           (a new file)
//   2. the month's journal                   the closing block          (one append)
//   3. bons/bon.txt                           N + 1                      (replaced whole)
//   4. the print of "Drucken+Speichern"      (not checked; a failure does not stop the closing)
//   5. Einn.zus, Ausg.zus                     deleted
//   6. daten/abschluss                        deleted; the program ends
// A failed step is reported in German and stops the sequence; nothing after it happens and
// the day totals, the extra lists and the register stay as they were. `AbschlussLauf` keeps
// which steps are done while the closing window stays open, so a second press after a failure
// goes on at the failed step: the journal block is not appended twice, the number not used
// twice, the report file is the same one (replacing it again changes nothing). Every step
// can be told done from the files: the report file exists, the journal ends with the block,
// the counter holds N + 1, the files are gone.
//
// A kill between the steps would leave the report and the journal block written while the
// day totals remain, and the next closing would count the day twice. So before step 1 the
// whole closing is described in the intent file `daten/abschluss_absicht` (synced), and the
// intent is deleted after step 6. A start that finds an intent completes the closing, each
// step skipped when it is already done; the print is not repeated. A closing stopped by a
// reported failure drops its intent: the window goes on from `AbschlussLauf`, and a closing
// the cashier left unfinished is not completed behind their back.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "base/geraete.h"
#include "books/abschluss.h"
#include "output/bon_druck.h"

namespace quovana {

enum class AbschlussKnopf { nur_speichern, drucken_speichern };

// What a closing writes and deletes. Paths are relative to the program folder. The files to
// delete (Einn.zus, Ausg.zus, daten/abschluss) have fixed names and are not stored.
struct AbschlussAbsicht {
  std::string bericht;       // "bons12-2024/ab12-11-2024.txt"
  std::string bericht_text;  // the file's bytes
  std::string journal;       // "Journal/ 12- 2024.cvs"
  std::uintmax_t journal_vorher = 0;
  std::string journal_block;
  double nr = 0;  // the counter after the closing
};

std::filesystem::path abschluss_absicht_datei(const Kassendaten& k);
// The bytes of the intent file, and back. A torn or foreign content, or a path that leaves
// the program folder, gives nothing.
std::string abschluss_absicht_kodieren(const AbschlussAbsicht& a);
std::optional<AbschlussAbsicht> abschluss_absicht_dekodieren(const std::string& daten);

// At start, before the counter and the day totals are read: completes a closing a kill
// interrupted. false when an intent was found but not completed (reported; it is kept).
bool abschluss_nachholen(Kassendaten& k);

// How far one closing got.
struct AbschlussLauf {
  std::filesystem::path ordner;             // the month folder of the moment the name was chosen
  std::string datei;                        // the report file's name once chosen (with its suffix)
  std::optional<AbschlussAbsicht> absicht;  // fixed once the block is in the journal
  bool bericht = false, journal = false, nummer = false, gedruckt = false, zusatz = false;
};

enum class AbschlussStand {
  abgelehnt,  // the cashier declined the question about a further report of the day: nothing happened
  fehler,     // a step failed and was reported: every figure is kept
  fertig,     // the closing is complete: the program ends
};

// Whether a closing may start now; when not, the reason was shown: a receipt or a payment is
// open (the closing ends the program and the sale would be lost), or Einn.zus or Ausg.zus holds
// something the report cannot show (the closing would delete it unreported).
bool abschluss_moeglich(Kassendaten& k);

// On activation of the closing window: the month folder, the receipt number read again, the
// two extra lists, the report.
Abschluss abschluss_vorbereiten(Kassendaten& k, Uebersicht& u);

// The closing sequence for the (possibly edited) report `text`. `druck` and `system` print
// the report on the operating-system printer; without them that print is skipped.
AbschlussStand abschluss_durchfuehren(Kassendaten& k, const Abschluss& a, const std::string& text, AbschlussKnopf knopf,
                                      AbschlussLauf& lauf, BonDruck* druck = nullptr, SystemDrucker* system = nullptr);

}  // namespace quovana
