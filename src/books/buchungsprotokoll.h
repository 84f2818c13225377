#pragma once
// The posting log: the one source of truth for money. One append-only file per month,
// `daten/protokoll/JJJJ-MM.log`, one record per money event (layout in books/protokollsatz.h
// and README). A posting is durable when its record is appended and `datensync`'d (for a new
// month file: written under a temporary name, synced, renamed, and the folder synced); the
// receipt files, journal, counter and day totals are projections of the log and are written
// afterwards without syncs of their own.
//
// Every record carries its sequence number and the SHA-256 of the record before it; the first
// record of a shop folder is a start record (till id, creation time) that chains to zero. A
// month file's header names the till, the first sequence number and the previous record's
// hash, so each file can be checked alone and against the one before.
//
// What the reader accepts, and what it refuses. A record that ends with the file (a write the
// power cut tore) is a torn tail: it was never committed and is cut when the log is opened.
// Everything else that does not fit is reported in German with the file and the record, and
// the file is left as it is: a newer format version, a damaged record with whole records after
// it, a log of another till, a gap, a record twice, a broken chain. Nothing is skipped.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/dateisystem.h"
#include "base/ergebnis.h"
#include "books/protokollsatz.h"

namespace quovana {

// Where a log goes on: the next record's sequence number and the hash of the last record.
struct ProtokollStand {
  std::uint64_t folge = 0;
  Kettenwert kette{};
  bool operator==(const ProtokollStand&) const = default;
};

// The header of a month file.
std::string protokoll_kopf(const std::string& kasse, const ProtokollStand& anfang);

enum class ProtokollFehler { keiner, kopf, version, fremd, beschaedigt, luecke, doppelt, kette, anschluss };

struct Protokolldatei {
  std::string kasse;
  ProtokollStand anfang;  // from the header
  ProtokollStand stand;   // after the last whole record
  std::vector<Ereignis> ereignisse;
  std::vector<std::uint64_t> enden;  // the byte after each record, for the cut back to a record
  std::uint64_t laenge = 0;          // the end of the last whole record (or of the header)
  bool ende_zerrissen = false;       // bytes after `laenge` are a torn tail
  ProtokollFehler fehler = ProtokollFehler::keiner;
  std::string meldung;  // German (UTF-8 of the source), with the file and the record
};

// Reads the bytes of one month file. `name` is shown in messages ("daten/protokoll/2026-12.log");
// `kasse` is the till id of this shop folder; `vorher`, when given, is where the month before
// ended, and the file must go on from there. With `fehler` set, `ereignisse` holds the records
// before the fault and the file must stay as it is.
Protokolldatei protokoll_lesen(std::string_view daten, const std::string& name, const std::string& kasse,
                               const std::optional<ProtokollStand>& vorher = std::nullopt);

// The records the start has to bring into the files: those after the last checkpoint, read
// from the newest month file back to the one that holds it, each file checked against the one
// after it. Without a checkpoint in the log `pruefpunkt` stays empty and `danach` holds every
// record after the start record. A fault of any file read is returned (Windows-1252).
struct Nachholliste {
  std::optional<Ereignis> pruefpunkt;
  std::vector<Ereignis> danach;
};
Ergebnis<> protokoll_seit_pruefpunkt(Dateisystem& fs, const std::filesystem::path& laden, const std::string& kasse,
                                     Nachholliste& aus);

class Buchungsprotokoll {
 public:
  Buchungsprotokoll(Dateisystem& fs, std::filesystem::path laden, std::string kasse);
  ~Buchungsprotokoll();
  Buchungsprotokoll(const Buchungsprotokoll&) = delete;
  Buchungsprotokoll& operator=(const Buchungsprotokoll&) = delete;

  // "2026-12.log"
  static std::string dateiname(const Zeitpunkt& z);
  std::filesystem::path ordner() const;

  // Reads the newest month file, cuts a torn tail (synced) and knows where the log goes on.
  // A fault of the file is returned (Windows-1252) and every later append refused with it.
  // Where the note "JJJJ-MM.pruefpunkt" names the file's last checkpoint record (written, not
  // synced, after each checkpoint), only the header and the records from that checkpoint on
  // are read and checked; a missing or stale note means the whole file is read.
  Ergebnis<> oeffnen();
  // The newest month file as `oeffnen` read it (for the recovery at start).
  const Protokolldatei& gelesen() const { return gelesen_; }

  // Appends `e`, setting its sequence number and chain value. When this returns success the
  // record is on the disk; on failure nothing of it is (or a torn tail the next open cuts) and
  // the log stands where it stood. The first record of a shop folder brings the start record.
  Ergebnis<> anhaengen(Ereignis& e);

  const ProtokollStand& stand() const { return stand_; }

 private:
  Ergebnis<> neue_monatsdatei(const std::string& name, const std::string& daten);
  void pruefpunkt_merken(std::uint64_t anfang, const Ereignis& e);
  bool ab_pruefpunkt_lesen(const std::string& name);
  Ergebnis<> schreibfehler(const std::string& name) const;

  Dateisystem& fs_;
  std::filesystem::path laden_;
  std::string kasse_;
  Protokolldatei gelesen_;
  std::optional<std::string> gesperrt_;  // the fault that stops every append
  bool offen_ = false;
  int datei_ = -1;
  std::string name_;  // the open month file
  std::uint64_t groesse_ = 0;
  ProtokollStand stand_;
};

}  // namespace quovana
