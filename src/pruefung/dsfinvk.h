#pragma once
// The tax audit export: the closings of a period from the posting log, as the CSV tables of the
// three modules of the German cash register export (master data, closings, single records) and
// an `index.xml` in the GDPdU format that describes them, with the DTD it names beside it.
//
// The till has no certified security module (TSE). The export says so: tse.csv and
// transactions_tse.csv stay empty, and every transaction carries the note "keine TSE".
//
// Choices where the till's books are smaller than the tables:
//   - BON_ID is the log's sequence number of the event, unique for the till for good. BON_NR is
//     the receipt number; a cancelled receipt, extra income and an expense were given no
//     receipt number by the till and carry 0.
//   - VAT keys: 1 the standard rate (code 1), 2 the reduced rate (code 2), 6 "steuerfrei" for
//     sales at 0 % (code 3: in a small shop stamps, and similar tax-free sales), 5 "nicht
//     steuerbar" for extra income and expenses, which are no turnover.
//   - A cancelled receipt ("AVBelegabbruch") keeps its lines, with UMS_BRUTTO 0 and no payment;
//     it adds nothing to the closing's business cases, just as a voided line (P_STORNO 1).
//   - Amounts are those of the records: transactions_vat.csv holds the VAT lines as the receipt
//     printed them; the net and VAT of a single line (lines_vat.csv, itemamounts.csv,
//     businesscases.csv) are its gross at its rate, rounded to the cent.
//
// Written as the log is read: the events of one closing at a time are held, never the period.
#include <cstdint>
#include <filesystem>
#include <string>

#include "base/dienste.h"

namespace quovana {

// Texts in Windows-1252, as every file of the shop folder holds them.
struct Stammdaten {
  std::string kassen_id;  // empty: the till id of the posting log
  std::string name, strasse, plz, ort;
  std::string land = "DEU";  // ISO 3166 alpha-3
  std::string steuernummer, ust_id;
  std::string waehrung = "EUR";
  std::int32_t satz_normal = 1900, satz_ermaessigt = 700;  // hundredths of a percent
  std::string version;                                     // of this program
};

// Fills name and address (the company lines 15-18 of the settings file: name, street, postcode
// and place), the tax number and the VAT id (daten/steuerdaten) from the shop folder. A file
// that is missing leaves its fields as they are; nothing is written.
void stammdaten_lesen(const std::filesystem::path& laden, Stammdaten& s);

// "DEU" for "DE"; the two letters themselves for a country the table does not know.
std::string land_alpha3(const std::string& kuerzel);

struct Exportumfang {
  std::uint64_t abschluesse = 0, bons = 0, zeilen = 0;
};

// Writes the export of the closings whose day lies from `von` to `bis` into `ziel`, which is
// created when missing and refused when it holds anything. Returns "" or a German reason
// (UTF-8); a fault of the log stops the export.
std::string dsfinvk_schreiben(const std::filesystem::path& laden, const Stammdaten& stamm, const Zeitpunkt& von,
                              const Zeitpunkt& bis, const std::filesystem::path& ziel, Exportumfang& umfang);

// The DTD of the GDPdU description files (version of 1 September 2004), as written beside
// index.xml.
extern const char* const gdpdu_dtd;

}  // namespace quovana
