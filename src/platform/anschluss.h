#pragma once
// The ports "Com1" … "Com8", "LPT1", "LPT2" on POSIX devices. By default they are
// /dev/ttyS0 … /dev/ttyS7 and /dev/lp0, /dev/lp1; the port map file daten/anschluesse.txt in
// the program folder may name another device per port, one "Name=Gerät" per line, for
// example "Com1=/dev/ttyUSB0". Only character devices are ever opened, so a settings file
// can never make the till write into an ordinary file. A terminal gets 9600 baud, no parity,
// 8 data bits, 1 stop bit, raw output.
#include <filesystem>
#include <string>

#include "base/geraete.h"

namespace quovana {

class PosixAnschluss : public Anschluss {
 public:
  explicit PosixAnschluss(std::filesystem::path ordner) : ordner_(std::move(ordner)) {}
  ~PosixAnschluss() override;
  PosixAnschluss(const PosixAnschluss&) = delete;
  PosixAnschluss& operator=(const PosixAnschluss&) = delete;

  Ergebnis<> oeffnen(const std::string& name) override;
  Ergebnis<> schreiben(std::string_view bytes) override;
  void schliessen() override;

  // The device a port name stands for: the port map first, then the default; "" for a name
  // that is no port.
  std::string geraet(const std::string& name) const;

 private:
  std::filesystem::path ordner_;
  int fd_ = -1;
};

}  // namespace quovana
