#include "register/schalter.h"

#include "base/dateien.h"

namespace quovana {

namespace {

std::filesystem::path ordner(const Kasse& k) { return k.umg ? k.umg->ordner : std::filesystem::path("."); }

// Failures to write or delete a flag file are not reported: the box shows the wish, and the
// next start reads what the file system holds.
void flagge(const std::filesystem::path& pfad, bool an) {
  if (an)
    static_cast<void>(datei_schreiben(pfad, "1\r\n"));
  else if (datei_vorhanden(pfad))
    static_cast<void>(datei_loeschen(pfad));
}

}  // namespace

void freie_eingabe_schalten(Kasse& k, bool an) {
  k.freie_eingabe = an;
  flagge(ordner(k) / "fe.txt", an);
}

void nur_ean13_schalten(Kasse& k, bool an) {
  k.nur_ean13 = an;
  flagge(ordner(k) / "ean13.txt", an);
}

void schalter_lesen(Kasse& k) {
  k.freie_eingabe = datei_vorhanden(ordner(k) / "fe.txt");
  k.nur_ean13 = datei_vorhanden(ordner(k) / "ean13.txt");
}

}  // namespace quovana
