// Today's receipt file and the month's journal as the receipt view and the numbering read
// them: the view ends every line with CR LF, a paged view stays within its bound.
#include "books/journal.h"
#include "fuzz_ordner.h"
#include "output/bon_archiv.h"

using namespace quovana;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* daten, size_t groesse) {
  auto& o = fuzz::Ordner::ordner();
  Kasse k;
  o.neu(k);
  auto archiv = std::filesystem::relative(heutige_bondatei(k), o.pfad);
  auto journal = std::filesystem::relative(journal_datei(k), o.pfad);
  o.ablegen(archiv, daten, groesse);
  o.ablegen(journal, daten, groesse);
  std::string ganz = heutige_bons_lesen(k);
  if (!ganz.empty() && ganz.substr(ganz.size() - 2) != "\r\n") fuzz::verletzt("Ansicht ohne Zeilenende");
  std::string teil = heutige_bons_lesen(k, 64);
  if (teil.size() > 64 * 2 + 100) fuzz::verletzt("geblaetterte Ansicht zu gross");
  const BonNr a = hoechste_bon_nr_im_archiv(k), j = hoechste_bon_nr_im_journal(k);
  if (a < 0 || j < 0) fuzz::verletzt("negative hoechste Bon-Nr.");
  if (a > hoechste_bon_nr || j > hoechste_bon_nr) fuzz::verletzt("hoechste Bon-Nr. ueber der Grenze");
  return 0;
}
