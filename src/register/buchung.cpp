#include "register/buchung.h"

#include <vector>

#include "base/dateien.h"
#include "base/layout.h"
#include "base/zahltext.h"
#include "books/journal.h"
#include "books/tagessummen.h"
#include "output/bon_archiv.h"
#include "register/absichtsdatei.h"

namespace quovana {

namespace {

const std::string kennung = "Quovana-Buchung 1";
const std::string schluss = "Ende";

// `t` is `vorn`, then at least one of `mitte`'s characters, then `hinten`.
bool form(const std::string& t, const std::string& vorn, const char* mitte, const std::string& hinten) {
  if (t.size() <= vorn.size() + hinten.size() || t.rfind(vorn, 0) != 0 ||
      t.compare(t.size() - hinten.size(), hinten.size(), hinten) != 0)
    return false;
  return t.substr(vorn.size(), t.size() - vorn.size() - hinten.size()).find_first_not_of(mitte) == std::string::npos;
}

// A stored path may only name a receipt file in a month folder ("bons12-2024/bon12-11-2024.txt")
// or a month file of the journal ("Journal/ 12- 2024.cvs"): the intent file is read back from
// the disk and must not lead anywhere else.
bool pfad_erlaubt(const std::string& p, bool archiv) {
  size_t strich = p.find('/');
  if (strich == std::string::npos) return false;
  std::string ordner = p.substr(0, strich), name = p.substr(strich + 1);
  if (archiv) return form(ordner, "bons", "0123456789-", "") && form(name, "bon", "0123456789-", ".txt");
  return ordner == "Journal" && form(name, "", " 0123456789-", ".cvs");
}

// Writes the counter unless it already stands at the number or beyond.
bool nummer_sicherstellen(Kassendaten& k, double nr, Sync sync) {
  Kassendaten gelesen = k;
  if (les_bon_nr(gelesen) == BonNrStand::gelesen && gelesen.bon_nr >= nr) return true;
  return schreib_bon_nr(k, nr, sync);
}

// Writes the day totals after the posting, unless the file already holds them or has moved on
// (a later write after an intent that was emptied without a sync).
bool summen_sicherstellen(Kassendaten& k, const Buchung& b, const std::optional<std::string>& vorher, Sync sync) {
  if (k.abschlussdatei_behalten) return false;
  auto jetzt = datei_lesen(abschlussdatei(k), 1024 * 1024);
  if (jetzt && *jetzt == b.summen) return true;
  if (jetzt != vorher) return true;
  return datei_schreiben(abschlussdatei(k), b.summen, sync);
}

bool absicht_leeren(const Kassendaten& k, Sync sync) { return datei_ueberschreiben(buchungsdatei(k), "", sync); }

}  // namespace

std::filesystem::path buchungsdatei(const Kassendaten& k) { return k.umg->ordner / "daten" / "buchung"; }

std::string buchung_kodieren(const Buchung& b) {
  std::string t = kennung + crlf;
  absicht_feld(t, "nr", absicht_zahl(b.nr));
  absicht_feld(t, "archiv", b.archiv);
  absicht_feld(t, "archiv_vorher", absicht_zahl(static_cast<double>(b.archiv_vorher)));
  absicht_feld(t, "archiv_satz", b.archiv_satz);
  absicht_feld(t, "journal", b.journal);
  absicht_feld(t, "journal_vorher", absicht_zahl(static_cast<double>(b.journal_vorher)));
  absicht_feld(t, "journal_satz", b.journal_satz);
  absicht_feld(t, "summen_vorher", b.summen_vorher ? "1" + *b.summen_vorher : "0");
  absicht_feld(t, "summen", b.summen);
  return t + schluss + crlf;
}

std::optional<Buchung> buchung_dekodieren(const std::string& daten) {
  AbsichtsLeser l{daten};
  if (l.zeile() != kennung || !l.gut) return std::nullopt;
  Buchung b;
  auto nr = absicht_ganze_zahl(l.feld("nr"));
  b.archiv = l.feld("archiv");
  auto archiv_vorher = absicht_ganze_zahl(l.feld("archiv_vorher"));
  b.archiv_satz = l.feld("archiv_satz");
  b.journal = l.feld("journal");
  auto journal_vorher = absicht_ganze_zahl(l.feld("journal_vorher"));
  b.journal_satz = l.feld("journal_satz");
  std::string vorher = l.feld("summen_vorher");
  b.summen = l.feld("summen");
  if (!l.gut || l.zeile() != schluss || l.pos != daten.size() || !nr || !archiv_vorher || !journal_vorher ||
      vorher.empty() || (vorher[0] != '0' && vorher[0] != '1') || (vorher[0] == '0' && vorher.size() != 1) ||
      !pfad_erlaubt(b.archiv, true) || !pfad_erlaubt(b.journal, false))
    return std::nullopt;
  b.nr = *nr;
  b.archiv_vorher = static_cast<std::uintmax_t>(*archiv_vorher);
  b.journal_vorher = static_cast<std::uintmax_t>(*journal_vorher);
  if (vorher[0] == '1') b.summen_vorher = vorher.substr(1);
  return b;
}

Buchung buchung_vorbereiten(const Kassendaten& k, double nr, const std::string& fertig, Kassendaten& nachher) {
  const auto& ordner = k.umg->ordner;
  Buchung b;
  b.nr = nr;
  auto archiv = heutige_bondatei(k);
  b.archiv = archiv.parent_path().filename().string() + "/" + archiv.filename().string();
  b.archiv_vorher = datei_groesse(archiv).value_or(0);
  b.archiv_satz = archiv_satz(fertig);

  nachher = k;
  nachher.bon_nr = nr;
  summen_fortschreiben(nachher);
  auto journal = journal_datei(k);
  b.journal = "Journal/" + journal.filename().string();
  auto journal_groesse = datei_groesse(ordner / b.journal);
  b.journal_vorher = journal_groesse.value_or(0);
  b.journal_satz = journal_zeile(nachher, "Umsatz", "", "") + crlf;
  // Header and first line go out in one write: a file never holds a header without its event.
  if (journal_groesse.value_or(0) == 0) b.journal_satz = journal_kopf(nachher) + crlf + b.journal_satz;
  for (auto& t : nachher.text4) t.clear();
  nachher.check = "0";
  b.summen_vorher = datei_lesen(abschlussdatei(k), 1024 * 1024);
  b.summen = abschluss_inhalt(nachher);
  return b;
}

BuchungsErgebnis buchung_ausfuehren(Kassendaten& k, const Buchung& b) {
  const auto& ordner = k.umg->ordner;
  // The intent is the only write synced on its own: once it is on the disk, the posting is.
  const std::string absicht = buchung_kodieren(b);
  // The folder may have gone since the start; bring it back once before giving up.
  if (!datei_ueberschreiben(buchungsdatei(k), absicht) &&
      (!ordner_sicherstellen(buchungsdatei(k).parent_path()) || !datei_ueberschreiben(buchungsdatei(k), absicht))) {
    static_cast<void>(absicht_leeren(k, Sync::sofort));
    return {BuchungsStand::absicht_fehlt};
  }
  // A posting given up must not be completed by the next start: the intent is emptied at once.
  if (!nummer_sicherstellen(k, b.nr, Sync::spaeter)) {
    static_cast<void>(absicht_leeren(k, Sync::sofort));
    return {BuchungsStand::nummer_fehlt};
  }
  ordner_sicherstellen((ordner / b.archiv).parent_path());
  if (!satz_sicherstellen(ordner / b.archiv, b.archiv_vorher, b.archiv_satz, Sync::spaeter)) {
    static_cast<void>(absicht_leeren(k, Sync::sofort));
    return {BuchungsStand::archiv_fehlt};
  }
  ordner_sicherstellen((ordner / b.journal).parent_path());
  bool journal_ok = satz_sicherstellen(ordner / b.journal, b.journal_vorher, b.journal_satz, Sync::spaeter);
  bool summen_ok = summen_sicherstellen(k, b, b.summen_vorher, Sync::spaeter);
  // Once the four writes are on the disk the intent is done. Emptying it needs no sync of its
  // own: an intent found again repeats nothing that is already there.
  if (dateisystem_syncen(ordner)) static_cast<void>(absicht_leeren(k, Sync::spaeter));
  return {BuchungsStand::gebucht, journal_ok, summen_ok};
}

bool buchung_nachholen(Kassendaten& k) {
  auto pfad = buchungsdatei(k);
  auto inhalt = datei_lesen(pfad, 64 * 1024 * 1024);
  if (!inhalt || inhalt->empty()) return true;
  auto b = buchung_dekodieren(*inhalt);
  // A torn intent was never acted on: its writes only start once it is whole on the disk.
  if (!b) return absicht_leeren(k, Sync::sofort);
  const auto& ordner = k.umg->ordner;
  ordner_sicherstellen((ordner / b->archiv).parent_path());
  ordner_sicherstellen((ordner / b->journal).parent_path());
  bool ok = nummer_sicherstellen(k, b->nr, Sync::sofort) &&
            satz_sicherstellen(ordner / b->archiv, b->archiv_vorher, b->archiv_satz) &&
            satz_sicherstellen(ordner / b->journal, b->journal_vorher, b->journal_satz) &&
            summen_sicherstellen(k, *b, b->summen_vorher, Sync::sofort);
  if (ok) return absicht_leeren(k, Sync::sofort);
  meldung(k,
          "Der zuletzt bezahlte Bon (Nr. " + absicht_zahl(b->nr) +
              ") konnte nach dem Abbruch des Programms nicht vollständig gebucht werden (daten/buchung). Die "
              "Buchung wird beim nächsten Start erneut versucht.",
          "Fehler beim Speichern", Symbol::kritisch);
  return false;
}

}  // namespace quovana
