#pragma once
// Durable file access. A file rewritten whole goes through a temporary file in the same
// folder, fsync, rename over the old one and a sync of the folder, so that a crash at any
// instant leaves either the old or the new file. An appended record is one write plus fsync.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace quovana {

// Replaces `pfad` with `inhalt`. false when any step failed; the old file is then untouched.
bool datei_schreiben(const std::filesystem::path& pfad, const std::string& inhalt);
// Appends `inhalt` in one write (creating the file). false on failure; a short write is
// cut back so that no torn record stays behind.
bool datei_anhaengen(const std::filesystem::path& pfad, const std::string& inhalt);
// The whole file, or nothing when it cannot be read. Files larger than `hoechstens` are refused.
std::optional<std::string> datei_lesen(const std::filesystem::path& pfad,
                                       std::uintmax_t hoechstens = 512u * 1024u * 1024u);
// Deletes a file; true when it is gone afterwards.
bool datei_loeschen(const std::filesystem::path& pfad);

// true when the length of the file can be read (not for a folder, not for a missing file).
bool datei_vorhanden(const std::filesystem::path& pfad);
// true when a file can be created in the folder (the test file is removed again).
bool ordner_beschreibbar(const std::filesystem::path& ordner);
// Creates the folder when no file can be created in it. true when it is writable afterwards.
bool ordner_sicherstellen(const std::filesystem::path& ordner);

// Test hook: when set and it returns true for a path, writing (or deleting) that path fails as a full disk
// would. Tests of the write-failure paths use it; the program never sets it.
extern std::function<bool(const std::filesystem::path&)> schreibfehler_fuer_test;

}  // namespace quovana
