// Runs one sender for a shop folder until it is killed: the test kills it while it sends.
//   zentrale_sender_lauf LADENORDNER VERBINDUNG
#include <unistd.h>

#include "zentrale/sender.h"

int main(int argc, char** argv) {
  if (argc != 3) return 2;
  quovana::SenderEinstellung e;
  e.laden = argv[1];
  e.konfig.verbindung = argv[2];
  e.takt = std::chrono::milliseconds(10);
  e.stapel = 20;
  quovana::ZentraleSender sender(e);
  for (;;) ::pause();
}
