#pragma once
// The day totals: turnover per sales group, non-cash turnover, total and number of customers
// since the last closing, kept in the register record and in the file `daten/abschluss`.
#include <filesystem>

#include "base/kassendaten.h"

namespace quovana {

std::filesystem::path abschlussdatei(const Kassendaten& k);

// The ten lines of a totals file: a value the file lacks (empty or short file) is 0, one that is
// no number counts as the number it begins with (see `Tagessummen::gruppe_unlesbar`).
Tagessummen tagessummen_aus(const std::string& inhalt);
// Reads the file into the record's day totals. A missing file leaves the record alone. false when the file exists but
// cannot be read (no permission, larger than 1 MB, no regular file): the record is left alone
// and the till asks the owner whether the next posting may replace it or it is kept
// (`abschlussdatei_behalten`, and then it is not written at all).
bool les_abschlussdatei(Kassendaten& k);
// Replaces the file with the ten lines of the record. false when it could not be stored (or
// is kept, see above); the previous file is then untouched and the record in memory still
// holds every posting.
[[nodiscard]] bool schreib_abschlussdatei(Kassendaten& k);

// The ten lines of the file for the day totals.
std::string abschluss_inhalt(const Tagessummen& t);
// The day totals a posted record or a checkpoint brings, and those after a closing (all 0):
// only this folder changes the record's day totals, the others hand them over.
void tagessummen_uebernehmen(Kassendaten& k, const Tagessummen& t);
void tagessummen_nullen(Kassendaten& k);
// Adds the completed receipt's group turnover and non-cash amount to the day totals and
// counts one customer; the receipt's turnover stays for its journal line. No file is touched.
void summen_fortschreiben(Kassendaten& k);

}  // namespace quovana
