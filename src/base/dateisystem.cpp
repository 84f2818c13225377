/*
 * Implements the file-system seam on POSIX calls. Each open file is a raw descriptor whose path is
 * kept in a mutex-guarded map, so the test hooks that decide by path can be asked on writes,
 * truncation and syncs. A mutating step first reports itself through `schritt_fuer_test`, and most
 * such steps can then be failed by `schreibfehler_fuer_test` before the real call runs. Appending
 * is built from size, positional write and truncation, and reads and writes loop until done,
 * retrying on EINTR. `posix_dateisystem` hands out one shared instance that is never destroyed.
 */
#include "base/dateisystem.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <map>
#include <mutex>

#include "base/dateien.h"

namespace quovana {

// Opens without creating and reads as many bytes from offset 0 as fstat reports. A failed size or
// read leaves nothing, and the descriptor is closed in either case.
std::optional<std::string> Dateisystem::datei_lesen(const std::filesystem::path& pfad) {
  int d = oeffnen(pfad, false);
  if (d < 0) return std::nullopt;
  std::optional<std::string> inhalt;
  if (auto g = groesse(d)) inhalt = lesen(d, 0, *g);
  schliessen(d);
  return inhalt;
}

namespace {

void schritt(Schritt art, const std::filesystem::path& pfad) {
  if (schritt_fuer_test) schritt_fuer_test(art, pfad);
}

bool schreibfehler(const std::filesystem::path& pfad) {
  return schreibfehler_fuer_test && schreibfehler_fuer_test(pfad);
}

class PosixDateisystem final : public Dateisystem {
 public:
  int oeffnen(const std::filesystem::path& pfad, bool anlegen) override {
    // An injected write failure blocks only opens that may create; plain opens are never failed by
    // the hook.
    if (anlegen && schreibfehler(pfad)) return -1;
    // O_NONBLOCK: a named pipe in place of the file must not hold the till in open().
    int fd = ::open(pfad.c_str(), O_RDWR | O_CLOEXEC | O_NONBLOCK | (anlegen ? O_CREAT : 0), 0644);
    if (fd < 0) return -1;
    struct stat st;
    // Anything but a regular file (a folder, a pipe, a device) is refused after opening, so the
    // descriptor is closed again.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
      ::close(fd);
      return -1;
    }
    std::lock_guard<std::mutex> sperre(m_);
    pfade_[fd] = pfad;
    return fd;
  }

  // The entry is erased before close: once closed, the number can be handed out by another open,
  // whose fresh path entry a later erase would remove.
  void schliessen(int datei) override {
    {
      std::lock_guard<std::mutex> sperre(m_);
      pfade_.erase(datei);
    }
    ::close(datei);
  }

  bool anhaengen(int datei, std::string_view daten) override {
    // The offset is the current size, not the descriptor's position. A 120-byte file gets the data
    // written at 120, and on failure it is cut back to 120.
    auto alt = groesse(datei);
    if (!alt) return false;
    if (schreiben_an(datei, *alt, daten)) return true;
    // No torn record stays behind a failed append.
    static_cast<void>(kuerzen(datei, *alt));
    return false;
  }

  bool schreiben_an(int datei, std::uint64_t ab, std::string_view daten) override {
    const auto p = pfad(datei);
    schritt(Schritt::schreiben, p);
    // The step is reported before the injected failure is checked, so the harness sees even a
    // write that then fails.
    if (schreibfehler(p)) return false;
    size_t geschrieben = 0;
    while (geschrieben < daten.size()) {
      ssize_t n =
          ::pwrite(datei, daten.data() + geschrieben, daten.size() - geschrieben, static_cast<off_t>(ab + geschrieben));
      if (n < 0 && errno == EINTR) continue;
      // A write of zero bytes counts as a failure, so the loop cannot spin. Bytes already written
      // stay in the file.
      if (n <= 0) return false;
      geschrieben += static_cast<size_t>(n);
    }
    return true;
  }

  bool kuerzen(int datei, std::uint64_t laenge) override {
    schritt(Schritt::kuerzen, pfad(datei));
    return ::ftruncate(datei, static_cast<off_t>(laenge)) == 0;
  }

  bool datensync(int datei) override {
    schritt(Schritt::fsync, pfad(datei));
    // Only this step consults the step-failure hook; the other steps use the write-failure hook.
    if (schrittfehler_fuer_test && schrittfehler_fuer_test(Schritt::fsync, pfad(datei))) return false;
    int r;
    do r = ::fdatasync(datei);
    while (r != 0 && errno == EINTR);
    return r == 0;
  }

  std::optional<std::uint64_t> groesse(int datei) override {
    struct stat st;
    if (::fstat(datei, &st) != 0) return std::nullopt;
    return static_cast<std::uint64_t>(st.st_size);
  }

  std::optional<std::string> lesen(int datei, std::uint64_t ab, std::uint64_t laenge) override {
    // The buffer is sized to the request and shrunk to what was read. A read of 0 bytes is end of
    // file, so asking past the end gives a shorter string, not an error.
    std::string inhalt(static_cast<size_t>(laenge), '\0');
    size_t gelesen = 0;
    while (gelesen < inhalt.size()) {
      ssize_t n = ::pread(datei, inhalt.data() + gelesen, inhalt.size() - gelesen, static_cast<off_t>(ab + gelesen));
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) return std::nullopt;
      if (n == 0) break;
      gelesen += static_cast<size_t>(n);
    }
    inhalt.resize(gelesen);
    return inhalt;
  }

  bool umbenennen(const std::filesystem::path& von, const std::filesystem::path& nach) override {
    schritt(Schritt::umbenennen, nach);
    if (schreibfehler(nach)) return false;
    return ::rename(von.c_str(), nach.c_str()) == 0;
  }

  bool loeschen(const std::filesystem::path& pfad) override {
    schritt(Schritt::loeschen, pfad);
    if (schreibfehler(pfad)) return false;
    // A missing file counts as deleted, so deleting twice succeeds.
    return ::unlink(pfad.c_str()) == 0 || errno == ENOENT;
  }

  bool ordner_anlegen(const std::filesystem::path& pfad) override {
    if (ordner_vorhanden(pfad)) return true;
    if (schreibfehler(pfad)) return false;
    // When mkdir fails because the folder appeared meanwhile, the second check still reports
    // success.
    return ::mkdir(pfad.c_str(), 0755) == 0 || ordner_vorhanden(pfad);
  }

  bool ordner_syncen(const std::filesystem::path& pfad) override {
    // The folder itself is opened to fsync its entries; the step is reported only after that open
    // succeeded.
    int fd = ::open(pfad.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    schritt(Schritt::fsync, pfad);
    int r;
    do r = ::fsync(fd);
    while (r != 0 && errno == EINTR);
    ::close(fd);
    return r == 0;
  }

  std::optional<std::vector<std::string>> dateien_in(const std::filesystem::path& ordner) override {
    DIR* d = ::opendir(ordner.c_str());
    if (!d) return std::nullopt;
    std::vector<std::string> namen;
    while (dirent* e = ::readdir(d)) {
      struct stat st;
      // Stat relative to the open folder without following links leaves out symbolic links,
      // subfolders, "." and "..", and any entry whose stat fails.
      if (::fstatat(::dirfd(d), e->d_name, &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(st.st_mode))
        namen.emplace_back(e->d_name);
    }
    ::closedir(d);
    // Sorted by byte value, since readdir gives no defined order.
    std::sort(namen.begin(), namen.end());
    return namen;
  }

  bool ordner_vorhanden(const std::filesystem::path& pfad) override {
    struct stat st;
    return ::stat(pfad.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
  }

 private:
  std::filesystem::path pfad(int datei) {
    std::lock_guard<std::mutex> sperre(m_);
    auto i = pfade_.find(datei);
    // An unknown descriptor yields an empty path, which the hooks then receive.
    return i == pfade_.end() ? std::filesystem::path() : i->second;
  }
  // The names of the open files, for the test hooks that decide by name.
  std::mutex m_;
  std::map<int, std::filesystem::path> pfade_;
};

}  // namespace

Dateisystem& posix_dateisystem() {
  // Never destroyed: a log that is closed while the program ends (a till held by a static
  // object) still closes its file through it.
  static PosixDateisystem* const d = new PosixDateisystem;
  return *d;
}

}  // namespace quovana
