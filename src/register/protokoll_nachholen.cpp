#include "register/protokoll_nachholen.h"

#include <array>

#include "base/dateien.h"
#include "base/satzleser.h"
#include "base/zahltext.h"
#include "books/tagessummen.h"
#include "books/zusatz.h"
#include "output/bon_archiv.h"

namespace quovana {

namespace {

// A path read back from the log may only name a file of the receipt month folders or of the
// journal, one level below the shop folder.
enum class Ziel { keins, archiv, journal };
Ziel ziel(const std::string& p) {
  const size_t strich = p.find('/');
  if (strich == std::string::npos || p.find('/', strich + 1) != std::string::npos) return Ziel::keins;
  const std::string ordner = p.substr(0, strich), name = p.substr(strich + 1);
  if (name.empty() || name == "." || name == ".." || p.find('\0') != std::string::npos) return Ziel::keins;
  if (ordner == "Journal") return Ziel::journal;
  if (ordner.rfind("bons", 0) == 0 && ordner != "bons") return Ziel::archiv;
  return Ziel::keins;
}

}  // namespace

std::string zusatz_wert(const Kassendaten& k, Cent betrag) {
  return cent_format_00(betrag, dezimal(k));
}

bool ereignis_in_dateien(const Kassendaten& k, const Ereignis& e, std::string& fehlt) {
  for (const auto& d : e.dateien) {
    const Ziel z = ziel(d.pfad);
    if (z == Ziel::keins) continue;
    const auto pfad = k.umg->ordner / d.pfad;
    ordner_sicherstellen(pfad.parent_path());
    bool ok = true;
    if (z == Ziel::journal && !e.journal.empty()) {
      ok = satz_sicherstellen(pfad, d.vorher.value_or(0), e.journal, Sync::spaeter);
    } else if (z == Ziel::archiv && e.art == Ereignisart::abschluss) {
      // The report file is replaced whole; the same bytes again change nothing.
      ok = datei_lesen(pfad) == e.text || datei_schreiben(pfad, e.text, Sync::spaeter);
    } else if (z == Ziel::archiv) {
      ok = satz_sicherstellen(pfad, d.vorher.value_or(0), archiv_satz(e.text), Sync::spaeter);
    }
    if (!ok) {
      fehlt = d.pfad;
      return false;
    }
  }
  return true;
}

namespace {

// What the replay has brought up so far: the day totals from the checkpoint on, the counter the
// records ask for (-1: none), and whether the totals were posted to or cleared by a closing.
struct Nachtrag {
  Kassendaten summen;
  enum class Summen { unberuehrt, gebucht, geloescht } stand = Summen::unberuehrt;
  std::int64_t zaehler = -1;
  bool rueckgesetzt = false;
};

std::string nachtrag_fehler(const Ereignis& e, const std::string& wo) {
  return w1252("Der gebuchte Vorgang Nr. " + std::to_string(e.folge) + " (" + ereignisart_name(e.art) +
               ") konnte nicht in " + utf8(wo) +
               " nachgetragen werden. Bitte prüfen Sie, ob der Datenträger voll oder schreibgeschützt ist; bis "
               "dahin kann kein Bon abgeschlossen werden.");
}

// A sale adds its live lines to the group totals and its non-cash amount, as the till did.
void verkauf_nachtragen(Nachtrag& n, const Ereignis& e) {
  Kassendaten& t = n.summen;
  t.gruppenumsatz.fill(std::nullopt);
  std::array<Cent, 7> gruppen{};
  for (const auto& p : e.posten)
    if (!p.storniert && p.gruppe >= 1 && p.gruppe <= 7) gruppen[p.gruppe - 1u] += p.summe;
  for (size_t i = 0; i < 7; ++i)
    if (gruppen[i] != 0) t.gruppenumsatz[i] = gruppen[i];
  t.unbar = e.zahlung.unbar;
  summen_fortschreiben(t);
  t.gruppenumsatz.fill(std::nullopt);
  t.unbar = 0;
  n.stand = Nachtrag::Summen::gebucht;
  n.zaehler = std::max(n.zaehler, e.bon_nr);
}

// The entry in Einn.zus or Ausg.zus under its number, unless it is there already. Returns the
// list's name when it cannot be written, empty otherwise.
std::string zusatz_nachtragen(Kassendaten& k, Nachtrag& n, const Ereignis& e) {
  const ZusatzArt art = e.art == Ereignisart::einnahme ? ZusatzArt::einnahmen : ZusatzArt::ausgaben;
  // A list a power cut tore while this entry was added is cut back to its length before it:
  // an entry goes at the end, the bytes before it are the old list.
  if (!zusatz_einlesen(k, art).fehler.empty()) {
    const auto liste = zusatz_datei(k, art);
    for (const auto& d : e.dateien) {
      if (k.umg->ordner / d.pfad != liste) continue;
      auto inhalt = datei_lesen(liste);
      if (!d.vorher) {
        static_cast<void>(datei_loeschen(liste));
      } else if (inhalt && inhalt->size() > *d.vorher) {
        static_cast<void>(datei_schreiben(liste, inhalt->substr(0, static_cast<size_t>(*d.vorher)), Sync::spaeter));
      }
    }
  }
  if (e.eintrag >= 1 && e.eintrag <= 100 &&
      !zusatz_speichern(k, art, e.eintrag, zusatz_wert(k, e.betrag), e.bezeichnung, Sync::spaeter))
    return zusatz_datei(k, art).filename().string();
  n.zaehler = std::max(n.zaehler, e.bon_nr);
  return "";
}

// A closing removes both extra lists and clears the day totals. Returns the list that could
// not be removed, empty otherwise.
std::string abschluss_nachtragen(Kassendaten& k, Nachtrag& n, const Ereignis& e) {
  n.zaehler = std::max(n.zaehler, e.bon_nr);
  for (ZusatzArt art : {ZusatzArt::einnahmen, ZusatzArt::ausgaben})
    if (datei_vorhanden(zusatz_datei(k, art)) && !datei_loeschen(zusatz_datei(k, art)))
      return zusatz_datei(k, art).filename().string();
  tagessummen_nullen(n.summen);
  n.stand = Nachtrag::Summen::geloescht;
  return "";
}

// One record into the files. Returns the file it could not be brought into, empty otherwise.
std::string ereignis_nachtragen(Kassendaten& k, Nachtrag& n, const Ereignis& e) {
  std::string fehlt;
  if (!ereignis_in_dateien(k, e, fehlt)) return fehlt;
  switch (e.art) {
    case Ereignisart::verkauf:
    case Ereignisart::kartenverkauf:
      verkauf_nachtragen(n, e);
      break;
    case Ereignisart::einnahme:
    case Ereignisart::ausgabe:
      return zusatz_nachtragen(k, n, e);
    case Ereignisart::bon_storno:
      n.zaehler = std::max(n.zaehler, e.bon_nr);
      break;
    case Ereignisart::abschluss:
      return abschluss_nachtragen(k, n, e);
    case Ereignisart::zaehler_null:
      n.zaehler = 0;
      n.rueckgesetzt = true;
      break;
    case Ereignisart::start:
    case Ereignisart::pruefpunkt:
      break;
  }
  return "";
}

// The counter at least at the highest number of the records (exactly at 0 after a reset).
Ergebnis<> zaehler_nachtragen(Kassendaten& k, const Nachtrag& n) {
  if (n.zaehler < 0) return Ergebnis<>::gut();
  Kassendaten gelesen = k;
  const BonNrStand stand = les_bon_nr(gelesen);
  const BonNr soll = n.zaehler;
  // A reset writes 0 (a missing counter in a shop with receipts reads as a lost one). A counter
  // file that cannot be read is left to the start's question (it may know a higher number than
  // the log, from the time before the log).
  if (stand == BonNrStand::fehlt ||
      (stand == BonNrStand::gelesen && (gelesen.bon_nr < soll || (n.rueckgesetzt && gelesen.bon_nr != soll)))) {
    if (!schreib_bon_nr(k, soll, Sync::spaeter))
      return Ergebnis<>::fehler(w1252("Die Bon-Nummer (bons/bon.txt) konnte nicht nachgetragen werden."));
  }
  bon_nr_uebernehmen(k, soll);
  return Ergebnis<>::gut();
}

// The day totals file as the records leave it, and the totals in memory.
Ergebnis<> summen_nachtragen(Kassendaten& k, const Nachtrag& n) {
  if (n.stand == Nachtrag::Summen::geloescht) {
    if (datei_vorhanden(abschlussdatei(k)) && !datei_loeschen(abschlussdatei(k)))
      return Ergebnis<>::fehler(w1252("Die Tagessummen (daten/abschluss) konnten nicht zurückgesetzt werden."));
  } else if (n.stand == Nachtrag::Summen::gebucht && !k.abschlussdatei_behalten) {
    const std::string soll = abschluss_inhalt(n.summen.tagessummen);
    if (datei_lesen(abschlussdatei(k), 1024 * 1024) != soll && !datei_schreiben(abschlussdatei(k), soll, Sync::spaeter))
      return Ergebnis<>::fehler(w1252("Die Tagessummen (daten/abschluss) konnten nicht nachgetragen werden."));
  }
  tagessummen_uebernehmen(k, n.summen.tagessummen);
  return Ergebnis<>::gut();
}

}  // namespace

Ergebnis<> protokoll_nachholen(Kassendaten& k, const Ereignis& pruefpunkt, const std::vector<Ereignis>& danach) {
  Nachtrag n{k};
  tagessummen_uebernehmen(n.summen, tagessummen_aus(pruefpunkt.text));
  for (const Ereignis& e : danach) {
    const std::string fehlt = ereignis_nachtragen(k, n, e);
    if (!fehlt.empty()) return Ergebnis<>::fehler(nachtrag_fehler(e, fehlt));
  }
  ordner_sicherstellen(bon_nr_datei(k).parent_path());
  ordner_sicherstellen(abschlussdatei(k).parent_path());
  if (Ergebnis<> r = zaehler_nachtragen(k, n); !r) return r;
  return summen_nachtragen(k, n);
}

}  // namespace quovana
