#pragma once
// The daily closing as the till runs it: the report is built from the overview, then the
// closing sequence of "Nur Speichern" and "Drucken+Speichern".
//
// Order of the durable steps, and why. The report file holds every figure of the period, so
// it is written first; only then are the figures allowed to go:
//   1. ab<date>[+1].txt in the month folder   the report text           (replaced whole)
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
#include <string>

#include "base/geraete.h"
#include "books/abschluss.h"
#include "output/bon_druck.h"

namespace quovana {

enum class AbschlussKnopf { nur_speichern, drucken_speichern };

// How far one closing got.
struct AbschlussLauf {
  std::string datei;  // the report file's name once chosen (with its suffix)
  bool bericht = false, journal = false, nummer = false, gedruckt = false, zusatz = false;
};

enum class AbschlussStand {
  abgelehnt,  // the cashier declined the "+1" question: nothing happened
  fehler,     // a step failed and was reported: every figure is kept
  fertig,     // the closing is complete: the program ends
};

// On activation of the closing window: the month folder, the receipt number read again, the
// two extra lists, the report.
Abschluss abschluss_vorbereiten(Kassendaten& k, Uebersicht& u);

// The closing sequence for the (possibly edited) report `text`. `druck` and `system` print
// the report on the operating-system printer; without them that print is skipped.
AbschlussStand abschluss_durchfuehren(Kassendaten& k, const Abschluss& a, const std::string& text, AbschlussKnopf knopf,
                                      AbschlussLauf& lauf, BonDruck* druck = nullptr, SystemDrucker* system = nullptr);

}  // namespace quovana
