#pragma once
// Durable file access. A file rewritten whole goes through a temporary file in the same
// folder, fsync, rename over the old one and a sync of the folder, so that a crash at any
// instant leaves either the old or the new file. An appended record is one write plus fsync.
#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace quovana {

class Dateisystem;

// When a write reaches the disk: at once (fsync of the file and, for a new name, of its folder),
// or later, with `dateisystem_syncen` after a group of writes whose intent is already stored.
enum class Sync { sofort, spaeter };

// Replaces `pfad` with `inhalt`. false when any step failed; the old file is then untouched.
// With `Sync::spaeter` an existing file is written over in place (no temporary file, no
// rename): only for files the posting log writes again after a power cut.
[[nodiscard]] bool datei_schreiben(const std::filesystem::path& pfad, const std::string& inhalt,
                                   Sync sync = Sync::sofort);
// Appends `inhalt` in one write (creating the file). false on failure; a short write is
// cut back so that no torn record stays behind, and a file the failed append created is removed.
[[nodiscard]] bool datei_anhaengen(const std::filesystem::path& pfad, const std::string& inhalt);
// Makes the file hold `satz` at offset `ab`, written once: when those bytes are already there
// nothing is written; a torn beginning of the record at the end of the file is cut back and
// the record appended; when the file holds something else from `ab` on, the record goes to its
// end. A new file whose write failed is removed again. This repeats an interrupted append.
[[nodiscard]] bool satz_sicherstellen(const std::filesystem::path& pfad, std::uintmax_t ab, const std::string& satz,
                                      Sync sync = Sync::sofort);
// Writes `inhalt` over the file in place (truncate, one write, fsync unless `spaeter`). Not
// atomic: only for a record whose reader recognises a torn or empty content as none.
[[nodiscard]] bool datei_ueberschreiben(const std::filesystem::path& pfad, const std::string& inhalt,
                                        Sync sync = Sync::sofort);
// Brings every write of the file system that holds `ordner` to the disk (one syncfs).
[[nodiscard]] bool dateisystem_syncen(const std::filesystem::path& ordner);
// The length of a regular file; nothing when there is none.
std::optional<std::uintmax_t> datei_groesse(const std::filesystem::path& pfad);
// The whole file, or nothing when it cannot be read. Files larger than `hoechstens` are refused.
std::optional<std::string> datei_lesen(const std::filesystem::path& pfad,
                                       std::uintmax_t hoechstens = 512u * 1024u * 1024u);
// The last `hoechstens` bytes of a regular file (all of it when it is smaller), or nothing when it
// cannot be read. `gekuerzt` tells whether the beginning was left out.
std::optional<std::string> datei_ende_lesen(const std::filesystem::path& pfad, std::uintmax_t hoechstens,
                                            bool& gekuerzt);
// Deletes a file; true when it is gone afterwards.
[[nodiscard]] bool datei_loeschen(const std::filesystem::path& pfad);

// true when the length of the file can be read (not for a folder, not for a missing file).
// Never throws.
bool datei_vorhanden(const std::filesystem::path& pfad);
// true when a file can be created in the folder (the test file is removed again).
bool ordner_beschreibbar(const std::filesystem::path& ordner);
// Creates the folder when no file can be created in it. true when it is writable afterwards.
bool ordner_sicherstellen(const std::filesystem::path& ordner);

// Removes what interrupted rewrites left in the folder: the temporary files "<name>.tmpNNNNNN"
// (a kill between their creation and the rename) and the probe "test.tmp". Only regular files
// are touched. Returns how many were removed.
int reste_entfernen(const std::filesystem::path& ordner);

// Test hook: with a file system set, every function above works on it instead of the disk (a
// simulated page cache for power-cut tests); nullptr goes back to the disk.
void dateien_umleiten(Dateisystem* fs);
// Test hook: when set and it returns true for a path, writing (or deleting) that path fails as a full
// disk would, after the file was opened (a rewrite has then created its temporary file, an
// append has opened or created its file). Tests of the write-failure paths use it; the program
// never sets it.
extern std::function<bool(const std::filesystem::path&)> schreibfehler_fuer_test;
// Test hook: when set and it returns a number n for a path, a write of that path (the temporary
// file of a rewrite, or the appended record) stores only its first n bytes and then fails as a
// full disk would, after the file was opened: the clean-up of a half-done write then runs.
extern std::function<std::optional<std::size_t>(const std::filesystem::path&)> schreibbudget_fuer_test;
// Test hook: called before every step that changes the disk (write, fsync, rename, truncate,
// unlink, syncfs) with the step's name and path. The crash test ends the process in it.
enum class Schritt { schreiben, fsync, umbenennen, kuerzen, loeschen, syncfs };
extern std::function<void(Schritt, const std::filesystem::path&)> schritt_fuer_test;
// Test hook: when set and it returns true, that step fails (as an I/O error would) instead of
// running. The path is the one `schritt_fuer_test` is given: the temporary file for the fsync of
// a rewrite, the target for its write and rename.
extern std::function<bool(Schritt, const std::filesystem::path&)> schrittfehler_fuer_test;

}  // namespace quovana
