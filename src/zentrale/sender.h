#pragma once
// The sender: a thread of its own that ships every record of the posting log, in order, to
// the central database. It only reads the month files (the till has written and synced each
// record before), so a sale never waits for it. Each record goes once: the key is (till id,
// sequence number); a key the server has with the same hash is left as it is, with another
// hash the sender raises an alarm and stops, and nothing is overwritten. After a restart, a
// network loss or a restarted server it asks the server for the highest sequence number it
// holds of this till, compares that record's hash with the log (the chain makes this cover
// every record before) and goes on after it.
#include <array>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "books/buchungsprotokoll.h"
#include "zentrale/konfig.h"

namespace quovana {

// One record as it lies in the log.
struct Protokollsatz {
  Ereignis ereignis;
  std::string roh;  // the whole record, frame included
  Kettenwert hash;  // SHA-256 of `roh`
};

// Follows the month files of a shop folder from a given sequence number on, reading only
// what is new. Faults of the files are reported, never skipped.
class ProtokollFolger {
 public:
  explicit ProtokollFolger(std::filesystem::path laden) : laden_(std::move(laden)) {}
  // The till id of the month files' headers; "" while there is no month file.
  std::string kasse_lesen(std::string& fehler);
  // The next `lesen` starts at record `folge`; `vorher`, when known, gets the hash of the
  // record before it. "" or why not (German).
  std::string setzen(std::uint64_t folge, std::optional<Kettenwert>& vorher);
  // The whole records written since; at most some megabytes at a time. "" or why not.
  std::string lesen(std::vector<Protokollsatz>& aus);
  // The sequence number after the last whole record seen on the disk.
  std::uint64_t ende() const { return ende_; }
  // Makes the month file the last `lesen` read durable: a record is shipped only when a
  // power cut can no longer take it back.
  void syncen() const;

 private:
  std::vector<std::string> monatsdateien() const;
  std::filesystem::path laden_;
  std::string kasse_;
  std::string datei_;     // the month file being followed
  std::uint64_t ab_ = 0;  // the byte after the last record taken
  ProtokollStand stand_;
  std::uint64_t ende_ = 0;
};

// What the status line shows.
struct SenderStand {
  bool konfiguriert = false;
  bool verbunden = false;
  std::optional<std::uint64_t> zentrale_bis;  // the next sequence number the server lacks
  std::uint64_t lokal_bis = 0;                // the next sequence number of the log
  std::string fehler;                         // the last connection fault (German, masked)
  std::string alarm;                          // a record that differs, a faulty log: shipping stopped
  // Records on the till that the server lacks; nothing while the server was never asked.
  std::optional<std::uint64_t> wartend() const;
};

// "" when everything is sent; else e.g. "Zentrale nicht erreichbar – 12 Buchungen warten".
std::string zentrale_statuszeile(const SenderStand& s);

struct SenderEinstellung {
  std::filesystem::path laden;
  ZentraleKonfig konfig;
  std::string name, anschrift;  // for the row of the till in `kassen` (UTF-8)
  // VAT rate in hundredths of a percent by VAT code 0 … 3 (a line keeps only its code).
  std::array<std::int32_t, 4> ust_saetze{0, 1900, 700, 0};
  std::chrono::milliseconds takt{1000};  // how often the log is looked at
  std::size_t stapel = 2000;             // records per transaction
};

class ZentraleSender {
 public:
  explicit ZentraleSender(SenderEinstellung e);
  ~ZentraleSender();  // stops the thread
  ZentraleSender(const ZentraleSender&) = delete;
  ZentraleSender& operator=(const ZentraleSender&) = delete;

  SenderStand stand() const;
  // Looks at the log at once (after a posting).
  void anstossen();

 private:
  void laufen();
  bool warten(std::chrono::milliseconds dauer);  // false: stop
  void melden(const std::function<void(SenderStand&)>& aenderung);
  // The thread's own state between two looks at the log (sender.cpp).
  struct Lauf;
  // Connects, sets up the schema and the till's row, and finds where the server stands.
  // False when there is no usable connection (or an alarm stopped the sending).
  bool verbinden(Lauf& l);
  // Ships what the log has and the server lacks. False when the owner asked to stop.
  bool nachsenden(Lauf& l);
  // One transaction of records `a` … `b` - 1 of `neu`. False when it did not commit.
  bool stapel_senden(Lauf& l, const std::vector<Protokollsatz>& neu, std::size_t a, std::size_t b);
  void getrennt(Lauf& l, const std::string& grund);
  void alarm(Lauf& l, const std::string& grund);

  SenderEinstellung e_;
  mutable std::mutex m_;
  std::condition_variable cv_;
  bool halt_ = false;
  bool anstoss_ = false;
  SenderStand stand_;
  std::thread faden_;
};

// The rows of one record in COPY's text format, appended to the four buffers (tables
// buchungen, positionen, ust_summen, abschluesse). `z_nr` counts the closings of the till.
struct Kopierzeilen {
  std::string buchungen, positionen, ust_summen, abschluesse;
};
void zeilen_anhaengen(Kopierzeilen& z, const std::string& kasse, const Protokollsatz& s,
                      const std::array<std::int32_t, 4>& ust_saetze, std::int64_t& z_nr);

// "verkauf", "abbruch", … : the value of `buchungen.art`.
const char* art_name(Ereignisart a);
// Cents as the text of a numeric: "-12.05".
std::string betrag_text(std::int64_t cent, int stellen = 2);

}  // namespace quovana
