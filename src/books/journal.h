#pragma once
// The audit journal: one semicolon-separated file per calendar month in `Journal`, appended
// to only. Every event that changes money in the till adds a line; a closing adds a block.
#include <filesystem>
#include <string>

#include "base/kassendaten.h"

namespace quovana {

// " 3- 2014.cvs" for March 2014: month and year in signed-number form.
std::string journal_dateiname(const Zeitpunkt& z);
std::filesystem::path journal_datei(const Kassendaten& k);
// The first line of a month file that an event starts.
std::string journal_kopf(const Kassendaten& k);
// One event line (without CR LF) as it stands at this moment: the open receipt's turnover per
// VAT code, cash and non-cash day turnover, then the three event texts and an empty field.
std::string journal_zeile(const Kassendaten& k, const std::string& vorgang, const std::string& text2,
                          const std::string& text3);

// Appends one event line to the current month's file, creating the folder and the file (with
// its header line) when needed. false when the line could not be stored; a new file whose
// first write failed is removed again, so that its header is written by the next event.
[[nodiscard]] bool journal_schreiben(Kassendaten& k, const std::string& vorgang, const std::string& text2,
                                     const std::string& text3);
// The highest receipt number in all month files of the journal (0 when there is none); numbers
// of more than nine digits are not taken for receipt numbers.
BonNr hoechste_bon_nr_im_journal(const Kassendaten& k);
// The six-line closing block as it stands at this moment (values already formatted as the
// closing shows them).
std::string journal_abschluss_block(const Kassendaten& k, const std::string& brutto_a, const std::string& brutto_b,
                                    const std::string& brutto_ohne, const std::string& mwst, const std::string& bar,
                                    const std::string& unbar, const std::string& bon_text);
// Appends the six-line closing block (values already formatted as the closing shows them); a
// month file it starts gets the header line first.
[[nodiscard]] bool journal_abschluss(Kassendaten& k, const std::string& brutto_a, const std::string& brutto_b,
                                     const std::string& brutto_ohne, const std::string& mwst, const std::string& bar,
                                     const std::string& unbar, const std::string& bon_text);

}  // namespace quovana
