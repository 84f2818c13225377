#include "base/dateien.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <random>

namespace quovana {

std::function<bool(const std::filesystem::path&)> schreibfehler_fuer_test;

namespace {

bool alles_schreiben(int fd, const std::string& inhalt) {
  const char* p = inhalt.data();
  size_t rest = inhalt.size();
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

bool ordner_syncen(const std::filesystem::path& ordner) {
  int fd = ::open(ordner.empty() ? "." : ordner.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return false;
  bool ok = ::fsync(fd) == 0 || errno == EINVAL;
  ::close(fd);
  return ok;
}

bool simulierter_fehler(const std::filesystem::path& pfad) {
  return schreibfehler_fuer_test && schreibfehler_fuer_test(pfad);
}

}  // namespace

bool datei_schreiben(const std::filesystem::path& pfad, const std::string& inhalt) {
  if (simulierter_fehler(pfad)) return false;
  std::filesystem::path ordner = pfad.parent_path();
  static thread_local std::mt19937 zufall{std::random_device{}()};
  std::filesystem::path temp = pfad;
  temp += ".tmp" + std::to_string(zufall() % 1000000);
  int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  bool ok = alles_schreiben(fd, inhalt) && ::fsync(fd) == 0;
  ok = (::close(fd) == 0) && ok;
  if (!ok || ::rename(temp.c_str(), pfad.c_str()) != 0) {
    ::unlink(temp.c_str());
    return false;
  }
  ordner_syncen(ordner);
  return true;
}

bool datei_anhaengen(const std::filesystem::path& pfad, const std::string& inhalt) {
  if (simulierter_fehler(pfad)) return false;
  bool neu = !std::filesystem::exists(pfad);
  int fd = ::open(pfad.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  struct stat st {};
  off_t vorher = ::fstat(fd, &st) == 0 ? st.st_size : -1;
  bool ok = alles_schreiben(fd, inhalt) && ::fsync(fd) == 0;
  if (!ok && vorher >= 0) {
    // Cut a torn record back so the file ends where the last complete record ended.
    if (::ftruncate(fd, vorher) == 0) ::fsync(fd);
  }
  ::close(fd);
  if (ok && neu) ordner_syncen(pfad.parent_path());
  return ok;
}

std::optional<std::string> datei_lesen(const std::filesystem::path& pfad, std::uintmax_t hoechstens) {
  int fd = ::open(pfad.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || static_cast<std::uintmax_t>(st.st_size) > hoechstens) {
    ::close(fd);
    return std::nullopt;
  }
  std::string inhalt;
  inhalt.resize(static_cast<size_t>(st.st_size));
  size_t gelesen = 0;
  while (gelesen < inhalt.size()) {
    ssize_t n = ::read(fd, inhalt.data() + gelesen, inhalt.size() - gelesen);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    gelesen += static_cast<size_t>(n);
  }
  inhalt.resize(gelesen);
  ::close(fd);
  return inhalt;
}

bool datei_loeschen(const std::filesystem::path& pfad) {
  if (simulierter_fehler(pfad)) return false;
  std::error_code fehler;
  std::filesystem::remove(pfad, fehler);
  if (fehler) return false;
  ordner_syncen(pfad.parent_path());
  return true;
}

bool datei_vorhanden(const std::filesystem::path& pfad) {
  struct stat st {};
  return ::stat(pfad.c_str(), &st) == 0 && !S_ISDIR(st.st_mode);
}

bool ordner_beschreibbar(const std::filesystem::path& ordner) {
  if (simulierter_fehler(ordner / "test.tmp")) return false;
  std::filesystem::path test = ordner / "test.tmp";
  int fd = ::open(test.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  ::close(fd);
  ::unlink(test.c_str());
  return true;
}

bool ordner_sicherstellen(const std::filesystem::path& ordner) {
  if (ordner_beschreibbar(ordner)) return true;
  std::error_code fehler;
  std::filesystem::create_directories(ordner, fehler);
  return ordner_beschreibbar(ordner);
}

}  // namespace quovana
