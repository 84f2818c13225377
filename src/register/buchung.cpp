#include "register/buchung.h"

#include <array>
#include <cmath>
#include <vector>

#include "base/dateien.h"
#include "base/festkomma.h"
#include "base/layout.h"
#include "base/zahltext.h"
#include "books/journal.h"
#include "books/tagessummen.h"
#include "output/bon_archiv.h"
#include "register/protokoll_buchen.h"

namespace quovana {

namespace {

// Writes the counter unless it already stands at the number or beyond.
bool nummer_sicherstellen(Kassendaten& k, BonNr nr) {
  Kassendaten gelesen = k;
  if (les_bon_nr(gelesen) == BonNrStand::gelesen && gelesen.bon_nr >= nr) return true;
  return schreib_bon_nr(k, nr, Sync::spaeter);
}

// Writes the day totals after the posting, unless the file already holds them or has moved on.
bool summen_sicherstellen(Kassendaten& k, const Buchung& b) {
  if (k.abschlussdatei_behalten) return false;
  auto jetzt = datei_lesen(abschlussdatei(k), 1024 * 1024);
  if (jetzt && *jetzt == b.summen) return true;
  if (jetzt != b.summen_vorher) return true;
  return datei_schreiben(abschlussdatei(k), b.summen, Sync::spaeter);
}

// The sale as the log keeps it: the receipt's lines as the register booked them.
Ereignis verkauf_ereignis(const Kasse& k, BonNr nr, const std::string& fertig) {
  Ereignis e;
  e.zeit = k.umg->uhr->jetzt();
  e.bon_nr = nr;
  e.posten = k.zeilen;
  // The VAT as the receipt prints it: rates A and B with the tax they contain, the rest at 0 %.
  std::array<Cent, 3> brutto{};
  for (size_t i = 0; i < 7; ++i) {
    const double code = i < 4 ? fuehrende_zahl(k.fsatz[i]) : static_cast<double>(i - 3);
    if (code >= 1 && code <= 3) brutto[static_cast<size_t>(code) - 1] += k.gruppenumsatz[i].value_or(0);
  }
  for (size_t c = 0; c < 2; ++c) {
    if (brutto[c] == 0 && k.mwst_brutto[c] == 0) continue;
    const Cent steuer = enthaltene_steuer(k.mwst_brutto[c], k.mwst_satz[c]);
    e.mwst.push_back({k.mwst_satz[c], brutto[c], brutto[c] - steuer, steuer});
  }
  if (brutto[2] != 0) e.mwst.push_back({0, brutto[2], brutto[2], 0});
  e.zahlung.rueckgeld = lokale_cent(trim(k.rueckgeld_text), dezimal(k)).value_or(0);
  e.zahlung.gegeben = k.gegeben;
  e.zahlung.unbar = k.unbar;
  e.art = e.zahlung.unbar != 0 ? Ereignisart::kartenverkauf : Ereignisart::verkauf;
  e.betrag = k.bonsumme;
  e.text = fertig;
  return e;
}

}  // namespace

Buchung buchung_vorbereiten(const Kasse& k, BonNr nr, const std::string& fertig, Kassendaten& nachher) {
  const auto& ordner = k.umg->ordner;
  Buchung b;
  b.nr = nr;
  auto archiv = heutige_bondatei(k);
  b.archiv = archiv.parent_path().filename().string() + "/" + archiv.filename().string();
  b.archiv_vorher = datei_groesse(archiv).value_or(0);
  b.archiv_satz = archiv_satz(fertig);

  nachher = k;
  bon_nr_uebernehmen(nachher, nr);
  summen_fortschreiben(nachher);
  auto journal = journal_datei(k);
  b.journal = "Journal/" + journal.filename().string();
  auto journal_groesse = datei_groesse(ordner / b.journal);
  b.journal_vorher = journal_groesse.value_or(0);
  b.journal_satz = journal_zeile(nachher, "Umsatz", "", "") + crlf;
  // Header and first line go out in one write: a file never holds a header without its event.
  if (journal_groesse.value_or(0) == 0) b.journal_satz = journal_kopf(nachher) + crlf + b.journal_satz;
  nachher.gruppenumsatz.fill(std::nullopt);
  nachher.unbar = 0;
  b.summen_vorher = datei_lesen(abschlussdatei(k), 1024 * 1024);
  b.summen = abschluss_inhalt(nachher.tagessummen);
  b.ereignis = verkauf_ereignis(k, nr, fertig);
  b.ereignis.journal = b.journal_satz;
  b.ereignis.dateien = {{b.archiv, b.archiv_vorher},
                        {b.journal, journal_groesse},
                        dateistand(k, bon_nr_datei(k)),
                        dateistand(k, abschlussdatei(k))};
  return b;
}

BuchungsErgebnis buchung_ausfuehren(Kassendaten& k, Buchung& b) {
  const auto& ordner = k.umg->ordner;
  BuchungsErgebnis r;
  // A counter the owner chose to keep takes no number: nothing may be posted.
  if (k.bon_nr_datei_behalten) {
    r.grund = w1252("Die Bon-Nummer konnte nicht gespeichert werden (bons/bon.txt).");
    return r;
  }
  // The commit point: once the record is in the log, the receipt is posted.
  Ergebnis<> log = protokoll_buchen(k, b.ereignis);
  if (!log) {
    r.grund = log.grund();
    return r;
  }
  r.gebucht = true;
  bool nummer_ok = nummer_sicherstellen(k, b.nr);
  ordner_sicherstellen((ordner / b.archiv).parent_path());
  bool archiv_ok = satz_sicherstellen(ordner / b.archiv, b.archiv_vorher, b.archiv_satz, Sync::spaeter);
  ordner_sicherstellen((ordner / b.journal).parent_path());
  r.journal_ok = satz_sicherstellen(ordner / b.journal, b.journal_vorher, b.journal_satz, Sync::spaeter);
  r.summen_ok = summen_sicherstellen(k, b);
  // A totals file the owner chose to keep is not written by the replay either.
  r.dateien_ok = nummer_ok && archiv_ok && r.journal_ok && (r.summen_ok || k.abschlussdatei_behalten);
  buchung_abgeschlossen(k, b.ereignis, r.dateien_ok);
  return r;
}

}  // namespace quovana
