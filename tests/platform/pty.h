#pragma once
// A real pseudo-terminal standing in for a serial port: the till writes to the slave side
// through the port map, the test reads what arrived on the master side.
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <unistd.h>

#include <filesystem>
#include <stdexcept>
#include <string>

#include "base/dateien.h"

namespace quovana::test {

struct Pty {
  int master = -1, slave = -1;
  std::string name;
  Pty() {
    char n[256] = {};
    if (::openpty(&master, &slave, n, nullptr, nullptr) == 0) name = n;
  }
  ~Pty() {
    if (master >= 0) ::close(master);
    if (slave >= 0) ::close(slave);
  }
  Pty(const Pty&) = delete;
  Pty& operator=(const Pty&) = delete;

  // Everything that arrived until nothing more came for `still_ms`.
  std::string lesen(int still_ms = 200) const {
    std::string alles;
    for (;;) {
      pollfd p{master, POLLIN, 0};
      if (::poll(&p, 1, still_ms) <= 0 || !(p.revents & POLLIN)) return alles;
      char b[4096];
      ssize_t n = ::read(master, b, sizeof b);
      if (n <= 0) return alles;
      alles.append(b, static_cast<size_t>(n));
    }
  }
};

// Writes the port map of a program folder.
inline void port_karte(const std::filesystem::path& ordner, const std::string& inhalt) {
  std::filesystem::create_directories(ordner / "daten");
  if (!datei_schreiben(ordner / "daten" / "anschluesse.txt", inhalt)) throw std::runtime_error("port map not written");
}

}  // namespace quovana::test
