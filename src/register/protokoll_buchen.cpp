#include "register/protokoll_buchen.h"

#include "base/dateien.h"
#include "base/layout.h"
#include "base/zahltext.h"
#include "books/journal.h"
#include "books/tagessummen.h"
#include "register/protokoll_nachholen.h"
#include "settings/steuerdaten.h"

namespace quovana {

namespace {

const char* const titel = "Buchungsprotokoll";

// Reads the till id and the log. A fault stays in `sperre` and keeps the log closed.
// An earlier version of the till described a posting or a closing in these files before it
// wrote it, and emptied them after. A file with content is a posting that version had not
// finished: this version cannot complete it, and must not post over it.
std::string alte_absicht(const Kassendaten& k) {
  for (const char* name : {"daten/buchung", "daten/abschluss_absicht"})
    if (datei_groesse(k.umg->ordner / name).value_or(0) > 0)
      return w1252(std::string("Die Datei ") + name +
                   " enthält eine Buchung, die eine frühere Version der Kasse nicht abgeschlossen hat. Bitte "
                   "starten Sie einmal die frühere Version, damit sie die Buchung abschließt, und danach wieder "
                   "diese. Bis dahin kann kein Bon abgeschlossen werden.");
  return {};
}

void oeffnen(Kassendaten& k, Buchungsstand& s) {
  s.offen = false;
  if (std::string alt = alte_absicht(k); !alt.empty()) {
    s.sperre = alt;
    return;
  }
  // The till id is read again too: the owner may have put the right one back.
  s.protokoll.reset();
  {
    Steuerdaten d;
    Ergebnis<> r = steuerdaten_lesen(k.umg->ordner, d);
    if (!r) {
      s.sperre = r.grund().empty() ? w1252("Die Kassen-ID (daten/steuerdaten) kann nicht gelesen werden.") : r.grund();
      return;
    }
    s.kasse = d.kassen_id;
    s.protokoll = std::make_unique<Buchungsprotokoll>(*s.fs, k.umg->ordner, s.kasse);
  }
  Ergebnis<> r = s.protokoll->oeffnen();
  if (!r) {
    s.sperre = r.grund();
    return;
  }
  s.offen = true;
  s.nachholen = true;
  s.sperre.clear();
}

// The records after the last checkpoint into the files. `frisch`: the log was just opened, and
// the newest month file as it read it usually holds the checkpoint.
Ergebnis<> nachholen(Kassendaten& k, Buchungsstand& s, bool frisch) {
  Nachholliste l;
  bool gefunden = false;
  if (frisch) {
    const auto& e = s.protokoll->gelesen().ereignisse;
    for (size_t i = e.size(); i-- > 0;) {
      if (e[i].art != Ereignisart::pruefpunkt) continue;
      l.pruefpunkt = e[i];
      l.danach.assign(e.begin() + static_cast<std::ptrdiff_t>(i) + 1, e.end());
      gefunden = true;
      break;
    }
  }
  if (!gefunden) {
    Ergebnis<> r = protokoll_seit_pruefpunkt(*s.fs, k.umg->ordner, s.kasse, l);
    if (!r) return r;
  }
  if (!l.danach.empty()) {
    Ereignis pruefpunkt;
    pruefpunkt.art = Ereignisart::pruefpunkt;
    if (l.pruefpunkt) pruefpunkt = *l.pruefpunkt;
    Ergebnis<> r = protokoll_nachholen(k, pruefpunkt, l.danach);
    if (!r) return r;
    for (const auto& e : l.danach)
      for (const auto& d : e.dateien) s.ungesichert.insert(k.umg->ordner / d.pfad);
    for (const char* eigene : {"bons/bon.txt", "daten/abschluss", "Einn.zus", "Ausg.zus"})
      s.ungesichert.insert(k.umg->ordner / eigene);
  }
  s.nachholen = false;
  // What the replay wrote goes to the disk with the next checkpoint (the idle timer's, at the
  // latest): the start does not wait for it, and until then a new start replays it again.
  s.seit_pruefpunkt += static_cast<int>(l.danach.size());
  return Ergebnis<>::gut();
}

void zeigen(Kassendaten& k, const std::string& grund_w1252) { melden(k, utf8(grund_w1252), titel, Symbol::kritisch); }

}  // namespace

Buchungsstand& buchungsstand(Kassendaten& k) {
  if (!k.umg->buchungen) {
    k.umg->buchungen = std::make_shared<Buchungsstand>();
    oeffnen(k, *k.umg->buchungen);
  }
  return *k.umg->buchungen;
}

void protokoll_starten(Kassendaten& k) {
  // A new start reads everything again; only the file system stays (tests put theirs in).
  auto neu = std::make_shared<Buchungsstand>();
  if (k.umg->buchungen) neu->fs = k.umg->buchungen->fs;
  k.umg->buchungen = neu;
  Buchungsstand& s = *neu;
  oeffnen(k, s);
  if (s.offen) {
    Ergebnis<> r = nachholen(k, s, true);
    if (!r) s.sperre = r.grund();
  }
  if (!s.sperre.empty()) zeigen(k, s.sperre);
}

bool buchen_moeglich(Kassendaten& k) {
  Buchungsstand& s = buchungsstand(k);
  if (!s.offen) oeffnen(k, s);
  if (s.offen && s.nachholen) {
    Ergebnis<> r = nachholen(k, s, false);
    s.sperre = r ? std::string() : r.grund();
  }
  if (s.sperre.empty() && s.offen) return true;
  zeigen(k, s.sperre);
  return false;
}

Ergebnis<> protokoll_buchen(Kassendaten& k, Ereignis& e) {
  if (!buchen_moeglich(k)) return Ergebnis<>::fehler();
  Buchungsstand& s = buchungsstand(k);
  // The first record of a log is a checkpoint: the files as they stand (a shop that kept its
  // books before the log) are the base the start replays on.
  if (s.protokoll->stand().folge == 0) {
    Ergebnis<> r = pruefpunkt_setzen(k);
    if (!r) return r;
  }
  return s.protokoll->anhaengen(e);
}

void buchung_abgeschlossen(Kassendaten& k, const Ereignis& e, bool ok) {
  Buchungsstand& s = buchungsstand(k);
  for (const auto& d : e.dateien) s.ungesichert.insert(k.umg->ordner / d.pfad);
  ++s.seit_pruefpunkt;
  if (!ok) {
    s.nachholen = true;
    return;
  }
  if (s.seit_pruefpunkt >= pruefpunkt_spaetestens) static_cast<void>(pruefpunkt_setzen(k));
}

Ergebnis<> pruefpunkt_setzen(Kassendaten& k) {
  Buchungsstand& s = buchungsstand(k);
  if (!s.offen || s.nachholen || !s.protokoll) return Ergebnis<>::fehler();
  Dateisystem& fs = *s.fs;
  const auto& laden = k.umg->ordner;
  std::set<std::filesystem::path> ordner;
  for (const auto& p : s.ungesichert) {
    int d = fs.oeffnen(p, false);
    if (d >= 0) {
      const bool ok = fs.datensync(d);
      fs.schliessen(d);
      if (!ok) return Ergebnis<>::fehler();
    }
    // The file's folder holds its new name (or lost it); a new month folder is a new name in
    // the shop folder.
    const auto o = p.parent_path();
    ordner.insert(o);
    if (o != laden) ordner.insert(o.parent_path());
  }
  for (const auto& o : ordner)
    if (fs.ordner_vorhanden(o) && !fs.ordner_syncen(o)) return Ergebnis<>::fehler();
  Ereignis e;
  e.art = Ereignisart::pruefpunkt;
  e.zeit = k.umg->uhr->jetzt();
  e.text = datei_lesen(abschlussdatei(k), 1024 * 1024).value_or("");
  Ergebnis<> r = s.protokoll->anhaengen(e);
  if (!r) return r;
  s.ungesichert.clear();
  s.seit_pruefpunkt = 0;
  return Ergebnis<>::gut();
}

void pruefpunkt_bei_ruhe(Kassendaten& k) {
  if (!k.umg || !k.umg->buchungen) return;
  Buchungsstand& s = *k.umg->buchungen;
  if (s.seit_pruefpunkt > 0 || !s.ungesichert.empty()) static_cast<void>(pruefpunkt_setzen(k));
}

Dateistand dateistand(const Kassendaten& k, const std::filesystem::path& pfad) {
  Dateistand d;
  d.pfad = pfad.lexically_relative(k.umg->ordner).generic_string();
  if (auto g = datei_groesse(pfad)) d.vorher = *g;
  return d;
}

std::string journal_eintrag(const Kassendaten& k, const std::string& zeile, Dateistand& stand) {
  stand = dateistand(k, journal_datei(k));
  std::string satz = zeile + crlf;
  // Header and first line go out in one write: a file never holds a header without its event.
  if (stand.vorher.value_or(0) == 0) satz = journal_kopf(k) + crlf + satz;
  return satz;
}

}  // namespace quovana
