#pragma once
// Going through the whole posting log of a shop folder, month file after month file, in
// order: each file checked by the log's own reader (checksums, sequence, chain) and against
// the file before it, the first file against the start of the log. Only one month file is in
// memory at a time, so a year of records costs no more memory than its busiest month.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "books/buchungsprotokoll.h"

namespace quovana {

struct ProtokollLauf {
  std::string kasse;                // the till id of the month files' headers
  ProtokollStand stand;             // after the last record
  std::optional<Zeitpunkt> anfang;  // the time of the start record
  std::uint64_t saetze = 0;
};

// Calls `je_satz` for every record (the month file's name "daten/protokoll/2026-12.log" beside
// it); `je_satz` returns false to stop. A shop folder without a log is no fault (`saetze` 0).
// Returns "" or the first fault in German (UTF-8), with the file and the record.
std::string protokoll_durchlaufen(const std::filesystem::path& laden,
                                  const std::function<bool(const Ereignis&, const std::string&)>& je_satz,
                                  ProtokollLauf& aus);

// "2026-12-13", "13.12.2026", "2026-12-13T18:05:12"
std::string iso_tag(const Zeitpunkt& z);
std::string deutscher_tag(const Zeitpunkt& z);
std::string iso_zeit(const Zeitpunkt& z);
// Compares the days only.
int tag_vergleich(const Zeitpunkt& a, const Zeitpunkt& b);

}  // namespace quovana
