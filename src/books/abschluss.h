#pragma once
// The daily closing's figures: the overview of the day totals in currency units, and the
// 40-column closing report with the values the closing block of the journal takes.
#include <array>
#include <string>

#include "base/kassendaten.h"
#include "books/zusatz.h"

namespace quovana {

// What the closing overview shows; the report is built from these texts.
struct Uebersicht {
  std::array<std::string, 7> namen;                                    // the seven group names
  std::array<std::string, 7> betraege = {"", "", "", "", "", "", ""};  // day turnover, "0.00"
  std::string unbar, gesamt, kunden;
};

// Fills the overview from the day totals and the group names; a total that is not a number
// leaves its field as it was. The settings' empty VAT codes become "0" before it, by their
// owner (`leere_mwst_codes_nullen`, settings/einstellungsdatei.h).
void daten_erneuern(const Kassendaten& k, Uebersicht& u);

// The report text and the values its closing block hands to the journal.
struct Abschluss {
  std::string text;
  std::string brutto_a, brutto_b, brutto_ohne;  // "0.00 "
  std::string barbestand;                       // "0.00 "
  std::string unbar, mwst;                      // "0.00"
  Cent brutto = 0, unbar_cent = 0;              // the day's gross (all three rates) and its non-cash part
  BonNr bon_nr = 0;                             // N, the last receipt issued
  // The bytes of Einn.zus and Ausg.zus the report was made from, and why one of them could
  // not be read whole ("" when both could): the closing deletes only what its report shows.
  std::string einnahmen_inhalt, ausgaben_inhalt, zusatz_fehler;
};

// Builds the report for receipt number `bon_nr` (read again from the counter file by the
// caller) from the overview, the settings' VAT codes and the two extra lists.
Abschluss abschluss_erstellen(Kassendaten& k, const Uebersicht& u, BonNr bon_nr, const ZusatzListe& einnahmen,
                              const ZusatzListe& ausgaben);

// "ab" + month-day-year + suffix + ".txt" (ab03-12-2014.txt, ab03-12-2014+1.txt).
std::string abschluss_dateiname(const Zeitpunkt& z, const std::string& zusatz);

}  // namespace quovana
