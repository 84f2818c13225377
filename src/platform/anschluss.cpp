/*
 * Opens a named port (Com1 to Com8, LPT1, LPT2) as a write-only POSIX character device and writes
 * raw bytes to it. `geraet` resolves the name, first through the port map in the program folder
 * and then through a fixed default. `oeffnen` then checks that the target is a character device,
 * opens it, switches it back to blocking and, for a terminal, sets the line. `schreiben` needs a
 * successful `oeffnen` first, because both share the descriptor `fd_`; `schliessen` and the
 * destructor release it.
 */
#include "platform/anschluss.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>

#include "base/dateien.h"
#include "base/zahltext.h"
#include "platform/geraeterechte.h"

namespace quovana {

namespace {

// Lower-cases through unsigned char, so Windows-1252 bytes above 127 do not reach `tolower` as
// negative values.
std::string klein(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

std::string standard_geraet(const std::string& name) {
  std::string n = klein(name);
  // Port names match case-insensitively, and the digit maps one lower: "COM1" gives '1' - 1 = '0',
  // so /dev/ttyS0; "com9" and "com10" match nothing.
  if (n.size() == 4 && n.compare(0, 3, "com") == 0 && n[3] >= '1' && n[3] <= '8')
    return "/dev/ttyS" + std::string(1, static_cast<char>(n[3] - 1));
  if (n.size() == 4 && n.compare(0, 3, "lpt") == 0 && (n[3] == '1' || n[3] == '2'))
    return "/dev/lp" + std::string(1, static_cast<char>(n[3] - 1));
  return "";
}

bool zeichengeraet(int fd) {
  struct stat st {};
  return ::fstat(fd, &st) == 0 && S_ISCHR(st.st_mode);
}

// 9600 baud, no parity, 8 data bits, 1 stop bit; raw, so the bytes arrive exactly as sent.
void leitung_einstellen(int fd) {
  // If the current settings cannot be read the line stays as it is; CSIZE must be cleared before
  // CS8 is set because it is a bit mask, and CLOCAL ignores the modem lines.
  termios t{};
  if (::tcgetattr(fd, &t) != 0) return;
  ::cfmakeraw(&t);
  t.c_cflag &= ~static_cast<tcflag_t>(PARENB | CSTOPB | CSIZE | CRTSCTS);
  t.c_cflag |= CS8 | CLOCAL | CREAD;
  t.c_iflag &= ~static_cast<tcflag_t>(IXON | IXOFF | IXANY);
  ::cfsetispeed(&t, B9600);
  ::cfsetospeed(&t, B9600);
  ::tcsetattr(fd, TCSANOW, &t);
}

}  // namespace

PosixAnschluss::~PosixAnschluss() { schliessen(); }

std::string PosixAnschluss::geraet(const std::string& name) const {
  std::string standard = standard_geraet(name);
  if (standard.empty()) return "";
  // The map is read only for a valid port name, so it can redirect a port but never add one; the
  // file is read on every call.
  if (auto inhalt = datei_lesen(ordner_ / "daten" / "anschluesse.txt", 64 * 1024)) {
    size_t pos = 0;
    while (pos < inhalt->size()) {
      size_t ende = inhalt->find('\n', pos);
      if (ende == std::string::npos) ende = inhalt->size();
      std::string zeile = inhalt->substr(pos, ende - pos);
      // The last line needs no trailing newline, since `ende` then equals the size and the loop
      // ends after it.
      pos = ende + 1;
      if (!zeile.empty() && zeile.back() == '\r') zeile.pop_back();
      size_t gleich = zeile.find('=');
      if (gleich == std::string::npos) continue;
      // Key and name compare trimmed and case-insensitively, and the first matching line wins: "
      // com1 = /dev/ttyUSB0 " answers "Com1" with "/dev/ttyUSB0".
      if (klein(trim(zeile.substr(0, gleich))) == klein(name)) return trim(zeile.substr(gleich + 1));
    }
  }
  return standard;
}

Ergebnis<> PosixAnschluss::oeffnen(const std::string& name) {
  // Any earlier descriptor is closed first, so a failed open leaves the port closed.
  schliessen();
  std::string pfad = geraet(name);
  if (pfad.empty()) return Ergebnis<>::fehler();
  struct stat st {};
  // `stat` follows symbolic links, so a link to a serial device counts as the device itself.
  if (::stat(pfad.c_str(), &st) != 0) return Ergebnis<>::fehler();
  if (!S_ISCHR(st.st_mode)) {
    return Ergebnis<>::fehler(w1252("Der Anschluss " + utf8(name) + " ist in daten/anschluesse.txt mit " + utf8(pfad) +
                                    " verbunden. Das ist kein Gerät (Zeichengerät) und wird nicht geöffnet."));
  }
  // Non-blocking open so that a serial line without carrier does not hang the till; the
  // writes themselves block until the device has taken the bytes.
  int fd = ::open(pfad.c_str(), O_WRONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    // A device refused for lack of rights is no switched-off printer: say which group opens it.
    if (errno == EACCES || errno == EPERM) return Ergebnis<>::fehler(rechte_fehlen(name, pfad, st));
    return Ergebnis<>::fehler();
  }
  // The descriptor is checked again with `fstat`, because the path may refer to something else by
  // the time `open` runs.
  if (!zeichengeraet(fd)) {  // replaced between the test and the open
    ::close(fd);
    return Ergebnis<>::fehler();
  }
  int flags = ::fcntl(fd, F_GETFL);
  // Blocking is restored so that `schreiben` waits for the device; if the flags cannot be read,
  // the descriptor stays non-blocking.
  if (flags >= 0) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
  if (::isatty(fd)) leitung_einstellen(fd);
  fd_ = fd;
  return Ergebnis<>::gut();
}

Ergebnis<> PosixAnschluss::schreiben(std::string_view bytes) {
  if (fd_ < 0) return Ergebnis<>::fehler();
  while (!bytes.empty()) {
    ssize_t n = ::write(fd_, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return Ergebnis<>::fehler();
    }
    // A partial write only advances the view, and the loop resends the rest; an interrupted write
    // is retried unchanged.
    bytes.remove_prefix(static_cast<size_t>(n));
  }
  return Ergebnis<>::gut();
}

void PosixAnschluss::schliessen() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

}  // namespace quovana
