/*
 * Implements the durable file operations on POSIX calls: rewrites through a randomly named
 * temporary file, fsync, rename and folder sync, or in place for `Sync::spaeter`; appends cut back
 * on failure; re-runnable appends of a record at a fixed offset; and bounded reads. Most steps
 * that change the disk go through `schritt`, so the test hooks can watch a step, or fail it as a
 * full or broken disk would, after the file is already open. While `umleitung` is set, each public
 * function hands its work to the `ueber` twin on a `Dateisystem`, which follows the same steps.
 */
#include "base/dateien.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <random>

#include "base/dateisystem.h"

namespace quovana {

// All four hooks are empty by default; `schritt` and `alles_schreiben` call them only when set.
std::function<bool(const std::filesystem::path&)> schreibfehler_fuer_test;
std::function<std::optional<std::size_t>(const std::filesystem::path&)> schreibbudget_fuer_test;
std::function<void(Schritt, const std::filesystem::path&)> schritt_fuer_test;
std::function<bool(Schritt, const std::filesystem::path&)> schrittfehler_fuer_test;

namespace {

// Opens a regular file (created when `flags` say so). O_NONBLOCK: a named pipe in place of the
// file must not hold the till in open(); fstat then refuses pipes, devices and folders. -1 when
// the file cannot be opened or is not a regular file.
int regulaer_oeffnen(const std::filesystem::path& pfad, int flags, struct stat& st) {
  int fd = ::open(pfad.c_str(), flags | O_CLOEXEC | O_NONBLOCK, 0644);
  if (fd < 0) return -1;
  // `st` is filled from the descriptor actually opened, so callers use the size of that file, not
  // of a path looked up again.
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return -1;
  }
  return fd;
}

// Fills `inhalt` with the bytes from offset `ab` on; it ends shorter when the file does.
void lesen_ab(int fd, off_t ab, std::string& inhalt) {
  // pread reads at an explicit offset and leaves the file position alone. EINTR is retried, and 0
  // (end of file) or an error stops the loop. Example: a 100-byte buffer on a file that shrank to
  // 60 bytes ends as 60 bytes.
  size_t gelesen = 0;
  while (gelesen < inhalt.size()) {
    ssize_t n = ::pread(fd, inhalt.data() + gelesen, inhalt.size() - gelesen, ab + static_cast<off_t>(gelesen));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    gelesen += static_cast<size_t>(n);
  }
  inhalt.resize(gelesen);
}

// false when a test makes this step fail; it then fails the way the disk would, with the file
// already open, so the clean-up of a half-done write runs as it would on a full or broken disk.
bool schritt(Schritt art, const std::filesystem::path& pfad) {
  // The observer runs before the failure check, so the crash test can end the process before any
  // step, including one that would fail.
  if (schritt_fuer_test) schritt_fuer_test(art, pfad);
  if (schrittfehler_fuer_test && schrittfehler_fuer_test(art, pfad)) {
    errno = EIO;
    return false;
  }
  // An injected `schrittfehler` comes first and sets EIO. The full-disk hook sets ENOSPC and
  // applies only to writing and deleting.
  if ((art == Schritt::schreiben || art == Schritt::loeschen) && schreibfehler_fuer_test &&
      schreibfehler_fuer_test(pfad)) {
    errno = ENOSPC;
    return false;
  }
  return true;
}

// These wrappers return -1 with errno set when the step is refused, like the system calls they
// wrap, so callers test for 0.
int syncen(int fd, const std::filesystem::path& pfad) {
  if (!schritt(Schritt::fsync, pfad)) return -1;
  return ::fsync(fd);
}

int umbenennen(const std::filesystem::path& von, const std::filesystem::path& nach) {
  if (!schritt(Schritt::umbenennen, nach)) return -1;
  return ::rename(von.c_str(), nach.c_str());
}

int kuerzen(int fd, off_t laenge, const std::filesystem::path& pfad) {
  if (!schritt(Schritt::kuerzen, pfad)) return -1;
  return ::ftruncate(fd, laenge);
}

// Loops over partial writes and retries EINTR. Any other error returns false with errno from
// write.
bool roh_schreiben(int fd, const char* p, size_t rest) {
  while (rest > 0) {
    ssize_t n = ::write(fd, p, rest);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    p += n;
    rest -= static_cast<size_t>(n);
  }
  return true;
}

// `ziel` names the file the bytes are meant for (the test hook's budget is asked by that name).
bool alles_schreiben(int fd, const std::string& inhalt, const std::filesystem::path& ziel) {
  if (!schritt(Schritt::schreiben, ziel)) return false;
  if (schreibbudget_fuer_test) {
    // Example: a budget of 10 for a 25-byte content writes the first 10 bytes, sets ENOSPC and
    // fails. When that partial write itself fails, write's errno stays. A budget of 25 or more
    // writes normally.
    if (auto budget = schreibbudget_fuer_test(ziel); budget && *budget < inhalt.size()) {
      if (roh_schreiben(fd, inhalt.data(), *budget)) errno = ENOSPC;
      return false;
    }
  }
  return roh_schreiben(fd, inhalt.data(), inhalt.size());
}

bool ordner_syncen(const std::filesystem::path& ordner) {
  // An empty folder means the current directory, as `parent_path` of a bare file name gives. A
  // file system that refuses fsync on a folder with EINVAL counts as synced.
  int fd = ::open(ordner.empty() ? "." : ordner.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return false;
  bool ok = syncen(fd, ordner) == 0 || errno == EINVAL;
  ::close(fd);
  return ok;
}

}  // namespace

namespace {

// nullptr means the real disk; set through `dateien_umleiten`.
Dateisystem* umleitung = nullptr;

// Declared here because `ueber::reste_entfernen` uses it before its definition below.
bool ist_rest(const std::string& name);

// The same functions over a `Dateisystem` (a test's simulated page cache), step for step.
namespace ueber {

using std::filesystem::path;

bool vorhanden(Dateisystem& fs, const path& p) {
  int d = fs.oeffnen(p, false);
  if (d < 0) return false;
  fs.schliessen(d);
  return true;
}

bool schreiben(Dateisystem& fs, const path& p, const std::string& inhalt, Sync sync) {
  if (sync == Sync::spaeter && vorhanden(fs, p)) {
    int d = fs.oeffnen(p, false);
    auto g = fs.groesse(d);
    bool ok = g && fs.schreiben_an(d, 0, inhalt) && (*g <= inhalt.size() || fs.kuerzen(d, inhalt.size()));
    fs.schliessen(d);
    return ok;
  }
  path temp = p;
  // A fixed suffix of `.tmp` and digits, which `ist_rest` recognises, so `reste_entfernen` clears
  // a leftover. Any leftover of that name is removed first.
  temp += ".tmp000001";
  static_cast<void>(fs.loeschen(temp));
  int d = fs.oeffnen(temp, true);
  if (d < 0) return false;
  bool ok = fs.anhaengen(d, inhalt) && (sync == Sync::spaeter || fs.datensync(d));
  fs.schliessen(d);
  if (!ok || !fs.umbenennen(temp, p)) {
    static_cast<void>(fs.loeschen(temp));
    return false;
  }
  if (sync == Sync::sofort) static_cast<void>(fs.ordner_syncen(p.parent_path()));
  return true;
}

bool anhaengen(Dateisystem& fs, const path& p, const std::string& inhalt) {
  const bool neu = !vorhanden(fs, p);
  int d = fs.oeffnen(p, true);
  if (d < 0) return false;
  // The size before the append is the length a failed append is cut back to.
  const std::uint64_t vorher = fs.groesse(d).value_or(0);
  bool ok = fs.anhaengen(d, inhalt) && fs.datensync(d);
  if (!ok && fs.kuerzen(d, vorher)) static_cast<void>(fs.datensync(d));
  fs.schliessen(d);
  if (!ok && neu) static_cast<void>(fs.loeschen(p));
  if (ok && neu) static_cast<void>(fs.ordner_syncen(p.parent_path()));
  return ok;
}

bool satz(Dateisystem& fs, const path& p, std::uintmax_t ab, const std::string& satz, Sync sync) {
  const bool neu = !vorhanden(fs, p);
  int d = fs.oeffnen(p, true);
  if (d < 0) return false;
  const std::uint64_t groesse = fs.groesse(d).value_or(0);
  std::uint64_t ende = groesse;
  if (groesse > ab) {
    auto da = fs.lesen(d, ab, std::min<std::uint64_t>(groesse - ab, satz.size()));
    if (!da) {
      fs.schliessen(d);
      return false;
    }
    if (*da == satz) {
      fs.schliessen(d);
      return true;
    }
    if (groesse - ab < satz.size() && satz.compare(0, da->size(), *da) == 0) {
      if (!fs.kuerzen(d, ab)) {
        fs.schliessen(d);
        return false;
      }
      ende = ab;
    }
  }
  bool ok = fs.schreiben_an(d, ende, satz) && (sync == Sync::spaeter || fs.datensync(d));
  if (!ok && fs.kuerzen(d, ende) && sync == Sync::sofort) static_cast<void>(fs.datensync(d));
  fs.schliessen(d);
  if (!ok && neu) static_cast<void>(fs.loeschen(p));
  if (ok && neu && sync == Sync::sofort) static_cast<void>(fs.ordner_syncen(p.parent_path()));
  return ok;
}

bool ueberschreiben(Dateisystem& fs, const path& p, const std::string& inhalt, Sync sync) {
  const bool neu = !vorhanden(fs, p);
  int d = fs.oeffnen(p, true);
  if (d < 0) return false;
  bool ok = fs.kuerzen(d, 0) && fs.schreiben_an(d, 0, inhalt) && (sync == Sync::spaeter || fs.datensync(d));
  fs.schliessen(d);
  if (ok && neu && sync == Sync::sofort) static_cast<void>(fs.ordner_syncen(p.parent_path()));
  return ok;
}

std::optional<std::uintmax_t> groesse(Dateisystem& fs, const path& p) {
  int d = fs.oeffnen(p, false);
  if (d < 0) return std::nullopt;
  auto g = fs.groesse(d);
  fs.schliessen(d);
  return g;
}

bool ordner_sicherstellen(Dateisystem& fs, const path& o) {
  if (fs.ordner_vorhanden(o)) return true;
  // Recursion stops at an empty path or the root, which cannot be created.
  if (o.empty() || o == o.parent_path()) return false;
  return ordner_sicherstellen(fs, o.parent_path()) && fs.ordner_anlegen(o);
}

int reste_entfernen(Dateisystem& fs, const path& o) {
  int entfernt = 0;
  for (const auto& n : fs.dateien_in(o).value_or(std::vector<std::string>{}))
    if (ist_rest(n) && fs.loeschen(o / n)) ++entfernt;
  if (entfernt > 0) static_cast<void>(fs.ordner_syncen(o));
  return entfernt;
}

}  // namespace ueber
}  // namespace

void dateien_umleiten(Dateisystem* fs) { umleitung = fs; }

bool datei_schreiben(const std::filesystem::path& pfad, const std::string& inhalt, Sync sync) {
  if (umleitung) return ueber::schreiben(*umleitung, pfad, inhalt, sync);
  // A file the posting log can write again is rewritten in place: a rename over it would make
  // the file system flush its data with the log's next sync, and a posting would wait for
  // every projection it wrote.
  if (sync == Sync::spaeter && datei_vorhanden(pfad)) {
    struct stat st {};
    int fd = regulaer_oeffnen(pfad, O_WRONLY, st);
    if (fd < 0) return false;
    // The size from fstat decides the truncation. Example: old 120 bytes, new 80 → 80 bytes
    // written at offset 0, then cut to 80. Old 50, new 80 → no cut.
    bool ok = alles_schreiben(fd, inhalt, pfad) &&
              (static_cast<std::uintmax_t>(st.st_size) <= inhalt.size() ||
               kuerzen(fd, static_cast<off_t>(inhalt.size()), pfad) == 0);
    // close is evaluated first so it always runs, and its failure also fails the write, since a
    // write error may only show at close.
    ok = (::close(fd) == 0) && ok;
    return ok;
  }
  std::filesystem::path ordner = pfad.parent_path();
  // Seeded once per thread. The suffix is 0 to 999999, and O_EXCL below makes open fail rather
  // than reuse an existing file of that name; the rewrite then returns false with no retry.
  static thread_local std::mt19937 zufall{std::random_device{}()};
  std::filesystem::path temp = pfad;
  temp += ".tmp" + std::to_string(zufall() % 1000000);
  int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  // The write hooks are asked with the target's name, the fsync with the temporary name. With
  // `sofort` the data is on disk before the rename makes the new name point at it.
  bool ok = alles_schreiben(fd, inhalt, pfad) && (sync == Sync::spaeter || syncen(fd, temp) == 0);
  ok = (::close(fd) == 0) && ok;
  // On any failure the temporary file is unlinked; the old file was never touched because the
  // rename did not happen.
  if (!ok || umbenennen(temp, pfad) != 0) {
    ::unlink(temp.c_str());
    return false;
  }
  // Makes the rename itself survive a power cut; its result is not checked.
  if (sync == Sync::sofort) ordner_syncen(ordner);
  return true;
}

bool datei_anhaengen(const std::filesystem::path& pfad, const std::string& inhalt) {
  if (umleitung) return ueber::anhaengen(*umleitung, pfad, inhalt);
  bool neu = !datei_vorhanden(pfad);
  struct stat st {};
  int fd = regulaer_oeffnen(pfad, O_WRONLY | O_CREAT | O_APPEND, st);
  if (fd < 0) return false;
  off_t vorher = st.st_size;
  bool ok = alles_schreiben(fd, inhalt, pfad) && syncen(fd, pfad) == 0;
  if (!ok) {
    // Cut a torn record back so the file ends where the last complete record ended.
    if (kuerzen(fd, vorher, pfad) == 0) syncen(fd, pfad);
  }
  ::close(fd);
  // A file this append created holds nothing worth keeping: no empty file stands for a record.
  if (!ok && neu) ::unlink(pfad.c_str());
  // The directory entry of a file this append created is synced so the file survives a power cut.
  if (ok && neu) ordner_syncen(pfad.parent_path());
  return ok;
}

bool satz_sicherstellen(const std::filesystem::path& pfad, std::uintmax_t ab, const std::string& satz, Sync sync) {
  if (umleitung) return ueber::satz(*umleitung, pfad, ab, satz, sync);
  bool neu = !datei_vorhanden(pfad);
  struct stat st {};
  // O_APPEND makes every write land at the current end, while pread still reads at any offset.
  // That is why cutting the file to `ab` makes the record land exactly at `ab`.
  int fd = regulaer_oeffnen(pfad, O_RDWR | O_CREAT | O_APPEND, st);
  if (fd < 0) return false;
  auto groesse = static_cast<std::uintmax_t>(st.st_size);
  off_t ende = st.st_size;
  // Example: ab 100, a 30-byte record. If the file holds 130 bytes whose 30 from offset 100 equal
  // the record, nothing is written. If it holds 115 bytes matching the record's first 15, it is
  // cut to 100 and the record appended, giving 130. If those 15 bytes differ, the record goes to
  // 115. With 100 bytes or fewer it is simply appended.
  if (groesse > ab) {
    // What stands at `ab`: the whole record (done), its torn beginning (cut back), or other bytes.
    std::string da(static_cast<size_t>(std::min<std::uintmax_t>(groesse - ab, satz.size())), '\0');
    ssize_t n = ::pread(fd, da.data(), da.size(), static_cast<off_t>(ab));
    // A short read fails the call and the file is left as it was.
    if (n != static_cast<ssize_t>(da.size())) {
      ::close(fd);
      return false;
    }
    if (da.size() == satz.size() && da == satz) {
      ::close(fd);
      return true;
    }
    if (groesse - ab < satz.size() && satz.compare(0, da.size(), da) == 0) {
      if (kuerzen(fd, static_cast<off_t>(ab), pfad) != 0) {
        ::close(fd);
        return false;
      }
      ende = static_cast<off_t>(ab);
    }
  }
  bool ok = alles_schreiben(fd, satz, pfad) && (sync == Sync::spaeter || syncen(fd, pfad) == 0);
  // A failed write is cut back to `ende`, either `ab` or the old size, so no partial record stays
  // behind.
  if (!ok && kuerzen(fd, ende, pfad) == 0) syncen(fd, pfad);
  ::close(fd);
  if (!ok && neu) ::unlink(pfad.c_str());
  // With `spaeter` a new file's folder entry waits for `dateisystem_syncen`.
  if (ok && neu && sync == Sync::sofort) ordner_syncen(pfad.parent_path());
  return ok;
}

bool datei_ueberschreiben(const std::filesystem::path& pfad, const std::string& inhalt, Sync sync) {
  if (umleitung) return ueber::ueberschreiben(*umleitung, pfad, inhalt, sync);
  bool neu = !datei_vorhanden(pfad);
  struct stat st {};
  int fd = regulaer_oeffnen(pfad, O_WRONLY | O_CREAT, st);
  if (fd < 0) return false;
  // Truncation comes before the write, so a crash in between leaves an empty file.
  bool ok = kuerzen(fd, 0, pfad) == 0 && alles_schreiben(fd, inhalt, pfad) &&
            (sync == Sync::spaeter || syncen(fd, pfad) == 0);
  ok = (::close(fd) == 0) && ok;
  if (ok && neu && sync == Sync::sofort) ordner_syncen(pfad.parent_path());
  return ok;
}

bool dateisystem_syncen(const std::filesystem::path& ordner) {
  // Under redirection nothing is synced here and the call reports success.
  if (umleitung) return true;
  int fd = ::open(ordner.empty() ? "." : ordner.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return false;
  // The step check comes first, so a test can fail the syncfs without it running.
  bool ok = schritt(Schritt::syncfs, ordner) && ::syncfs(fd) == 0;
  ::close(fd);
  return ok;
}

std::optional<std::uintmax_t> datei_groesse(const std::filesystem::path& pfad) {
  if (umleitung) return ueber::groesse(*umleitung, pfad);
  struct stat st {};
  // stat follows symbolic links; only a regular file gives a size.
  if (::stat(pfad.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
  return static_cast<std::uintmax_t>(st.st_size);
}

std::optional<std::string> datei_lesen(const std::filesystem::path& pfad, std::uintmax_t hoechstens) {
  if (umleitung) {
    auto inhalt = umleitung->datei_lesen(pfad);
    // The redirected read checks the limit only after reading the whole content.
    if (inhalt && inhalt->size() > hoechstens) return std::nullopt;
    return inhalt;
  }
  struct stat st {};
  int fd = regulaer_oeffnen(pfad, O_RDONLY, st);
  if (fd < 0) return std::nullopt;
  // The size comes from fstat at open. A file that grows later is read only up to that size; one
  // that shrinks gives a shorter string.
  if (static_cast<std::uintmax_t>(st.st_size) > hoechstens) {
    ::close(fd);
    return std::nullopt;
  }
  std::string inhalt(static_cast<size_t>(st.st_size), '\0');
  lesen_ab(fd, 0, inhalt);
  ::close(fd);
  return inhalt;
}

std::optional<std::string> datei_ende_lesen(const std::filesystem::path& pfad, std::uintmax_t hoechstens,
                                            bool& gekuerzt) {
  if (umleitung) {
    // `gekuerzt` is reset on every path, so a failed read leaves it false.
    gekuerzt = false;
    auto inhalt = umleitung->datei_lesen(pfad);
    if (inhalt && inhalt->size() > hoechstens) {
      gekuerzt = true;
      inhalt = inhalt->substr(inhalt->size() - static_cast<size_t>(hoechstens));
    }
    return inhalt;
  }
  gekuerzt = false;
  struct stat st {};
  int fd = regulaer_oeffnen(pfad, O_RDONLY, st);
  if (fd < 0) return std::nullopt;
  auto groesse = static_cast<std::uintmax_t>(st.st_size);
  // Example: a 1000-byte file with `hoechstens` 300 → reading starts at 700, 300 bytes come back,
  // and `gekuerzt` is true.
  gekuerzt = groesse > hoechstens;
  off_t ab = gekuerzt ? static_cast<off_t>(groesse - hoechstens) : 0;
  std::string inhalt(static_cast<size_t>(groesse - static_cast<std::uintmax_t>(ab)), '\0');
  lesen_ab(fd, ab, inhalt);
  ::close(fd);
  return inhalt;
}

bool datei_loeschen(const std::filesystem::path& pfad) {
  if (umleitung) {
    if (!umleitung->loeschen(pfad)) return false;
    static_cast<void>(umleitung->ordner_syncen(pfad.parent_path()));
    return true;
  }
  if (!schritt(Schritt::loeschen, pfad)) return false;
  std::error_code fehler;
  // remove reports no error for a missing file, so a file that is already gone counts as deleted.
  std::filesystem::remove(pfad, fehler);
  if (fehler) return false;
  ordner_syncen(pfad.parent_path());
  return true;
}

bool datei_vorhanden(const std::filesystem::path& pfad) {
  if (umleitung) return ueber::vorhanden(*umleitung, pfad);
  struct stat st {};
  // Anything but a folder counts, pipes and devices included, and unlike `datei_groesse` not only
  // regular files. A dangling link gives false.
  return ::stat(pfad.c_str(), &st) == 0 && !S_ISDIR(st.st_mode);
}

bool ordner_beschreibbar(const std::filesystem::path& ordner) {
  if (umleitung) return umleitung->ordner_vorhanden(ordner);
  std::filesystem::path test = ordner / "test.tmp";
  // O_TRUNC reuses a probe left over from earlier. The name "test.tmp" is the one `ist_rest`
  // removes.
  int fd = ::open(test.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  // The probe counts as written only when a write to it would be let through.
  bool ok = schritt(Schritt::schreiben, test);
  ::close(fd);
  ::unlink(test.c_str());
  return ok;
}

namespace {

// Examples: "artikel.csv.tmp004211" → true; "x.tmp" → false (no digits); ".tmp12" → false (nothing
// before ".tmp"); "a.tmp12b" → false.
bool ist_rest(const std::string& name) {
  if (name == "test.tmp") return true;
  size_t p = name.rfind(".tmp");
  if (p == std::string::npos || p == 0 || p + 4 == name.size()) return false;
  for (size_t i = p + 4; i < name.size(); ++i)
    if (name[i] < '0' || name[i] > '9') return false;
  return true;
}

}  // namespace

int reste_entfernen(const std::filesystem::path& ordner) {
  if (umleitung) return ueber::reste_entfernen(*umleitung, ordner);
  int entfernt = 0;
  std::error_code fehler;
  std::filesystem::directory_iterator it(ordner, fehler), ende;
  // The loop stops at the first error reading the folder. Entries are checked by name before type,
  // so only regular files that match are removed, and a single failed removal is skipped.
  for (; !fehler && it != ende; it.increment(fehler)) {
    std::error_code f;
    if (!ist_rest(it->path().filename().string()) || !it->is_regular_file(f)) continue;
    if (std::filesystem::remove(it->path(), f)) ++entfernt;
  }
  // The folder is synced only when something was removed, so the removals last.
  if (entfernt > 0) ordner_syncen(ordner);
  return entfernt;
}

bool ordner_sicherstellen(const std::filesystem::path& ordner) {
  if (umleitung) return ueber::ordner_sicherstellen(*umleitung, ordner);
  // A writable folder is left as it is. An error from create_directories is ignored, because the
  // second probe alone decides the result.
  if (ordner_beschreibbar(ordner)) return true;
  std::error_code fehler;
  std::filesystem::create_directories(ordner, fehler);
  return ordner_beschreibbar(ordner);
}

}  // namespace quovana
