// Opens one port of a program folder and says what happened: "offen", or the reason the till
// would show (UTF-8). The rights test runs it as another user.
//   anschluss_oeffnen ORDNER PORT
#include <cstdio>

#include "base/zahltext.h"
#include "platform/anschluss.h"

int main(int argc, char** argv) {
  if (argc != 3) return 2;
  quovana::PosixAnschluss port{argv[1]};
  quovana::Ergebnis<> offen = port.oeffnen(argv[2]);
  if (offen) {
    std::puts("offen");
    return 0;
  }
  std::puts(quovana::utf8(offen.grund()).c_str());
  return 1;
}
