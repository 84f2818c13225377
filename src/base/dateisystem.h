#pragma once
// The file system as the posting log reaches it: a small seam, so that tests can put a
// simulated page cache in its place and cut the power at any operation. The real one is
// POSIX; nothing here buffers or syncs on its own. What is durable after a power cut is only
// what a `datensync` (file contents and size) or an `ordner_syncen` (names in a folder)
// made durable.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quovana {

class Dateisystem {
 public:
  virtual ~Dateisystem() = default;

  // An open file, or -1. `anlegen`: a missing file is created (its name is durable only after
  // `ordner_syncen` of its folder).
  virtual int oeffnen(const std::filesystem::path& pfad, bool anlegen) = 0;
  virtual void schliessen(int datei) = 0;
  // Writes `daten` at the end of the file in one step. false on any failure; then the file
  // has its old length again (a short write is cut back).
  [[nodiscard]] virtual bool anhaengen(int datei, std::string_view daten) = 0;
  // Writes `daten` at offset `ab` (pwrite). false on failure.
  [[nodiscard]] virtual bool schreiben_an(int datei, std::uint64_t ab, std::string_view daten) = 0;
  // Cuts the file to `laenge` bytes.
  [[nodiscard]] virtual bool kuerzen(int datei, std::uint64_t laenge) = 0;
  // fdatasync: the file's contents and length are on the disk.
  [[nodiscard]] virtual bool datensync(int datei) = 0;
  virtual std::optional<std::uint64_t> groesse(int datei) = 0;
  // `laenge` bytes from offset `ab` (fewer at the end of the file); nothing on a read error.
  virtual std::optional<std::string> lesen(int datei, std::uint64_t ab, std::uint64_t laenge) = 0;

  // Whole-file and folder operations by name.
  [[nodiscard]] virtual bool umbenennen(const std::filesystem::path& von, const std::filesystem::path& nach) = 0;
  [[nodiscard]] virtual bool loeschen(const std::filesystem::path& pfad) = 0;
  // Creates one folder; true when it exists afterwards (also when it existed before).
  [[nodiscard]] virtual bool ordner_anlegen(const std::filesystem::path& pfad) = 0;
  // Makes the names in the folder durable (fsync of the folder).
  [[nodiscard]] virtual bool ordner_syncen(const std::filesystem::path& pfad) = 0;
  // The names of the regular files in the folder, sorted; nothing when it cannot be read.
  virtual std::optional<std::vector<std::string>> dateien_in(const std::filesystem::path& ordner) = 0;
  virtual bool ordner_vorhanden(const std::filesystem::path& pfad) = 0;

  // The whole file, or nothing when it is missing or cannot be read.
  std::optional<std::string> datei_lesen(const std::filesystem::path& pfad);
};

// The real file system. Calls the test hooks of base/dateien.h (`schritt_fuer_test`,
// `schreibfehler_fuer_test`) as the durable-file functions do, so the kill harness reaches
// the log's steps too.
Dateisystem& posix_dateisystem();

}  // namespace quovana
