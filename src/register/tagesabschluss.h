#pragma once
// The daily closing as the till runs it: the report is built from the overview, then the
// closing sequence of "Nur Speichern" and "Drucken+Speichern".
//
// The closing is one record of the posting log (register/protokoll_buchen.h): the report
// text, its file name, the journal block and the counter after it. Once the record is stored
// the closing has happened; then its files follow without syncs of their own:
//   1. ab<date>[+n].txt in the month folder   the report text           (a new file)
//   2. the month's journal                   the closing block          (one append)
//   3. bons/bon.txt                           N + 1
//   4. Einn.zus, Ausg.zus                     deleted
//   5. daten/abschluss                        deleted
//   6. the print of "Drucken+Speichern"      (not checked; a failure does not stop the closing)
// and a checkpoint brings them to the disk; the program ends. A record that cannot be stored
// is reported and nothing has changed. A file that cannot be written after it is reported,
// and the closing is completed from the log before anything else can be posted: by the next
// press of the button, by the next posting after "Zurück", or by the next start. So a closed
// day is never counted again and the block's number is never used by a sale.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "base/geraete.h"
#include "books/abschluss.h"
#include "books/protokollsatz.h"
#include "output/bon_druck.h"

namespace quovana {

enum class AbschlussKnopf { nur_speichern, drucken_speichern };

// How far one closing got.
struct AbschlussLauf {
  std::filesystem::path ordner;             // the month folder of the moment the name was chosen
  std::string datei;                        // the report file's name once chosen (with its suffix)
  bool gebucht = false;  // the closing's record is in the log
  bool gedruckt = false;
  // A further report of the day: the question about its suffix for the owner (No is the safe
  // answer), the name it proposes, and the name the owner agreed to.
  std::optional<Meldung> frage;
  static constexpr Knoepfe frage_knoepfe = Knoepfe::ja_nein_vorgabe_nein;
  std::string vorschlag, zugestimmt;
};

enum class AbschlussStand {
  rueckfrage,  // a further report of the day: `lauf.frage` is to be asked; yes is `abschluss_zustimmen`
               // and the closing again, no leaves everything as it is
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
// The owner agreed to the suffix `lauf.frage` proposed.
void abschluss_zustimmen(AbschlussLauf& lauf);

}  // namespace quovana
