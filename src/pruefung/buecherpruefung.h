#pragma once
// Checks the books of a shop folder against the posting log: the chain of the log, and that
// every journal line, archived receipt, closing report and the receipt counter are exactly the
// bytes the log's records produce. The files are projections of the log, so a byte changed,
// a receipt deleted or a line added in them shows as a difference to the record that wrote
// that place.
//
// A position voided in an open receipt is written to the journal at once and is no posting:
// journal lines with "Storno" as their event may stand between the records' lines.
//
// Books from before the log (a journal month or a receipt file begun before the start record,
// the bytes in front of the first record that wrote to a file) have no record to compare with:
// they are named as "ohne Kette bis <Datum>" and are no fault.
#include <cstdint>
#include <filesystem>
#include <string>

namespace quovana {

struct Pruefbefund {
  bool in_ordnung = false;
  std::uint64_t buchungen = 0;  // the money events of the log (start and checkpoints not counted)
  std::string kette;            // the first 16 hex digits of the last record's hash
  std::string ohne_kette_bis;   // "13.12.2026" when older books exist; "" otherwise
  std::string fehler;           // the first difference, in German (UTF-8)
};

Pruefbefund buecher_pruefen(const std::filesystem::path& laden);

// The answer as the command line and the message box show it (UTF-8, lines ended by "\n"):
//   in Ordnung: 1234 Buchungen, Kette bis 3fa2c4d5e6f70812
//   ohne Kette bis 30.11.2026: Bücher aus der Zeit vor dem Buchungsprotokoll
// or the difference.
std::string pruefbefund_text(const Pruefbefund& b);

}  // namespace quovana
