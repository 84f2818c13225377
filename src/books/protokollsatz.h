#pragma once
// One record of the posting log: a money event in typed values, and its bytes. The layout is
// described in README ("Das Buchungsprotokoll"); every change of it raises
// `protokoll_version`.
//
// A record on the disk is
//   u32 length of the body | u32 CRC32C of (length field + body) | body
// and the body is
//   u8 kind | u64 sequence | time (u16 year, five u8) | 32 bytes SHA-256 of the previous record |
//   the event's fields (same order for every kind; a kind leaves the fields it does not use empty).
// Numbers are little-endian; texts are u32 length + Windows-1252 bytes.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/dienste.h"
#include "base/werte.h"

namespace quovana {

inline constexpr std::uint16_t protokoll_version = 1;
// A body larger than this is no record of this till (a receipt has at most a few hundred lines).
inline constexpr std::uint32_t protokoll_satz_hoechstens = 4u * 1024u * 1024u;

enum class Ereignisart : std::uint8_t {
  start = 0,          // the first record of a shop folder: till id (`text`), creation time
  verkauf = 1,        // a completed cash sale
  kartenverkauf = 2,  // a completed sale paid (in part) without cash
  bon_storno = 3,     // a receipt cancelled as a whole
  einnahme = 4,       // extra income
  ausgabe = 5,        // extra expense
  abschluss = 6,      // the daily closing; its chain value is the chain head at the closing
  zaehler_null = 7,   // the receipt counter set back to 0
  pruefpunkt = 8,     // the files before this record are durable
};
inline constexpr std::uint8_t ereignisart_hoechste = 8;
// "Verkauf", "Abschluss", … for messages.
const char* ereignisart_name(Ereignisart a);

using Kettenwert = std::array<std::uint8_t, 32>;

// One line of a receipt. `menge` in thousandths (weights); a voided line stays in the record
// with `storniert` set, as it stays on the receipt.
struct Posten {
  std::string text;
  std::uint8_t gruppe = 0;     // sales group 1 … 7
  std::uint8_t mwst_code = 0;  // the VAT code of the group's key (0: none)
  std::int64_t menge = 1000;
  Cent einzelpreis = 0;
  Cent rabatt = 0;
  Cent summe = 0;
  bool storniert = false;
  bool operator==(const Posten&) const = default;
};

// The VAT of one rate as the receipt prints it. `satz` in hundredths of a percent (1900).
struct MwstSumme {
  std::int32_t satz = 0;
  Cent brutto = 0, netto = 0, steuer = 0;
  bool operator==(const MwstSumme&) const = default;
};

struct Zahlung {
  Cent gegeben = 0, rueckgeld = 0, unbar = 0;
  bool operator==(const Zahlung&) const = default;
};

// A file the event changes (path relative to the shop folder) and its length before the
// event; `vorher` empty: the file did not exist. Recovery cuts a torn line back to it.
struct Dateistand {
  std::string pfad;
  std::optional<std::uint64_t> vorher;
  bool operator==(const Dateistand&) const = default;
};

struct Ereignis {
  Ereignisart art = Ereignisart::verkauf;
  std::uint64_t folge = 0;  // set by the log
  Zeitpunkt zeit;
  Kettenwert vorgaenger{};  // set by the log
  // The receipt number; for a closing and a counter reset the counter afterwards.
  std::int64_t bon_nr = 0;
  std::vector<Posten> posten;
  std::vector<MwstSumme> mwst;
  Zahlung zahlung;
  Cent betrag = 0;           // the receipt total; the amount of extra income or an expense
  std::int32_t eintrag = 0;  // the entry number 1 … 100 of extra income or an expense
  // The texts as stored: the receipt or voucher as printed, the closing report; for `start`
  // the till id; for `pruefpunkt` the day totals file at that moment.
  std::string text;
  std::string bezeichnung;  // extra income/expense: the description; closing: the report's file name
  std::string journal;      // the bytes the event appends to the journal
  std::vector<Dateistand> dateien;
  bool operator==(const Ereignis&) const;
};

// CRC32C (Castagnoli) of `daten`, continuing from `crc` (0 to start).
std::uint32_t crc32c(std::string_view daten, std::uint32_t crc = 0);
// SHA-256 of `daten`.
Kettenwert sha256(std::string_view daten);
// The first 16 hex digits, for messages.
std::string kette_kurz(const Kettenwert& k);

// The bytes of a whole record (frame included).
std::string satz_kodieren(const Ereignis& e);

// What a look at the bytes at one place of a log found.
enum class SatzBefund {
  gut,             // a whole record; `laenge` bytes
  unvollstaendig,  // the bytes end before the record does (a torn tail)
  beschaedigt,     // a whole frame whose checksum or body does not fit
};
struct SatzLesung {
  SatzBefund befund = SatzBefund::unvollstaendig;
  std::size_t laenge = 0;  // the frame's length (for `gut` and `beschaedigt`)
  Ereignis ereignis;
};
// Reads the record at the start of `daten`.
SatzLesung satz_dekodieren(std::string_view daten);

// Little-endian helpers the file header shares with the records.
void u16_an(std::string& aus, std::uint16_t w);
void u32_an(std::string& aus, std::uint32_t w);
void u64_an(std::string& aus, std::uint64_t w);
std::uint16_t u16_aus(const char* p);
std::uint32_t u32_aus(const char* p);
std::uint64_t u64_aus(const char* p);

}  // namespace quovana
