#pragma once
// The day totals: turnover per sales group, non-cash turnover, total and number of customers
// since the last closing, kept in the register record and in the file `daten/abschluss`.
#include <filesystem>

#include "base/kassendaten.h"

namespace quovana {

std::filesystem::path abschlussdatei(const Kassendaten& k);

// Reads the ten values of the file into the record. A missing file leaves the record alone;
// a value the file lacks (empty or short file) is taken as "0".
void les_abschlussdatei(Kassendaten& k);
// Replaces the file with the ten lines of the record. false when it could not be stored; the
// previous file is then untouched and the record in memory still holds every posting.
[[nodiscard]] bool schreib_abschlussdatei(Kassendaten& k);

// Posts the completed receipt: adds its group turnover and non-cash amount to the day totals,
// counts one customer, writes the "Umsatz" journal line, clears the receipt's turnover and
// rewrites the day totals file. A failing journal or file write is reported; the posting in
// memory stands (it is written again with the next posting or at the end of the program).
// false when one of the two writes failed.
bool bon_verbuchen(Kassendaten& k);

}  // namespace quovana
