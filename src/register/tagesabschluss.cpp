#include "register/tagesabschluss.h"

#include "base/dateien.h"
#include "base/layout.h"
#include "base/zahltext.h"
#include "books/journal.h"
#include "books/tagessummen.h"
#include "books/zusatz.h"
#include "output/auswahl_druck.h"
#include "output/bon_archiv.h"
#include "register/protokoll_buchen.h"
#include "register/protokoll_nachholen.h"
#include "settings/einstellungsdatei.h"

namespace quovana {

namespace {

const char* const titel = "Tagesabschluss";

void fehler(Kassendaten& k, const std::string& was_utf8) {
  melden(k,
          was_utf8 +
              " Der Tagesabschluss ist nicht abgeschlossen: die Tagessummen und die zusätzlichen Einnahmen und "
              "Ausgaben bleiben erhalten. Beheben Sie den Fehler und drücken Sie den Knopf erneut.",
          titel, Symbol::kritisch);
}

void zusatz_unlesbar(Kassendaten& k, const std::string& fehler_utf8) {
  melden(k,
          "Der Tagesabschluss wird nicht durchgeführt: " + fehler_utf8 +
              " Der Bericht würde diesen Eintrag nicht zeigen, der Abschluss würde ihn aber löschen. Bitte lassen "
              "Sie die Datei prüfen und korrigieren. Es wurde nichts verändert.",
          titel, Symbol::kritisch);
}

// The first name "ab<date><suffix>.txt" in `ordner` that no file has: no suffix, then "+1",
// "+2", ... A report is never replaced, also when the clock was set back to a day with
// closings.
std::string freier_berichtname(const std::filesystem::path& ordner, const Zeitpunkt& z) {
  for (int n = 0;; ++n) {
    std::string name = abschluss_dateiname(z, n == 0 ? "" : "+" + std::to_string(n));
    std::error_code f;
    if (!std::filesystem::exists(std::filesystem::symlink_status(ordner / name, f)) && !datei_vorhanden(ordner / name))
      return name;
  }
}

}  // namespace

bool abschluss_moeglich(Kassendaten& k) {
  // The open sale lives only in the register: the closing ends the program and it would be lost.
  if (k.bon_offen || k.zahlung_offen) {
    melden(k,
            "Es ist noch ein Bon offen. Bitte schließen Sie ihn zuerst ab oder brechen Sie ihn ab; erst danach "
            "kann der Tagesabschluss durchgeführt werden.",
            titel, Symbol::information);
    return false;
  }
  for (ZusatzArt art : {ZusatzArt::einnahmen, ZusatzArt::ausgaben}) {
    const ZusatzListe l = zusatz_einlesen(k, art);
    if (!l.fehler.empty()) {
      zusatz_unlesbar(k, l.fehler);
      return false;
    }
  }
  return true;
}

Abschluss abschluss_vorbereiten(Kassendaten& k, Uebersicht& u) {
  // A posting or closing still missing in the files is written first: the report is built
  // from them (a blocked log is reported here and refuses the closing later).
  static_cast<void>(buchen_moeglich(k));
  ordner_sicherstellen(monatsordner(k));
  les_bon_nr(k);
  leere_mwst_codes_nullen(k);
  daten_erneuern(k, u);
  return abschluss_erstellen(k, u, k.bon_nr, zusatz_einlesen(k, ZusatzArt::einnahmen),
                             zusatz_einlesen(k, ZusatzArt::ausgaben));
}

namespace {

// Nothing is given up while a sale is open or while the extra lists are not the ones the
// report shows: they are deleted by the closing.
bool abschluss_zulaessig(Kassendaten& k, const Abschluss& a) {
  if (!abschluss_moeglich(k)) return false;
  if (!a.zusatz_fehler.empty()) {
    zusatz_unlesbar(k, a.zusatz_fehler);
    return false;
  }
  if (zusatz_einlesen(k, ZusatzArt::einnahmen).inhalt != a.einnahmen_inhalt ||
      zusatz_einlesen(k, ZusatzArt::ausgaben).inhalt != a.ausgaben_inhalt) {
    melden(k,
            "Die zusätzlichen Einnahmen oder Ausgaben (Einn.zus, Ausg.zus) wurden geändert, seit der Bericht "
            "erstellt wurde. Bitte gehen Sie zurück und öffnen Sie den Abschluss erneut.",
            titel, Symbol::kritisch);
    return false;
  }
  return true;
}

// Step 1: the file name, in the month folder of this moment. A closing of a day that has one
// gets the next free suffix once the owner agreed to that name: until then the question is
// left in `lauf` and false returned.
bool dateiname_waehlen(Kassendaten& k, AbschlussLauf& lauf) {
  const Zeitpunkt z = k.umg->uhr->jetzt();
  const auto ordner = monatsordner(k, z);
  std::string name = freier_berichtname(ordner, z);
  if (name != abschluss_dateiname(z, "") && name != lauf.zugestimmt) {
    const std::string zusatz = name.substr(name.find('+'), name.size() - name.find('+') - 4);
    lauf.frage = meldung_utf8("Die Abschlussdatei mit heutigem Datum besteht bereits ! Damit die Umsätze vom "
                              "Tagesabschluß nicht verloren gehen, erhält die Abschlussdatei den Zusatz '" +
                                  zusatz + "' . Die bisherigen Abschlussdateien bleiben erhalten.",
                              "Vorsicht", Symbol::keins);
    lauf.vorschlag = name;
    return false;
  }
  lauf.ordner = ordner;
  lauf.datei = name;
  return true;
}

}  // namespace

void abschluss_zustimmen(AbschlussLauf& lauf) {
  lauf.zugestimmt = lauf.vorschlag;
  lauf.frage.reset();
}

namespace {

// The closing's record, before any file changes (the button decides the block's receipt text).
Ereignis abschluss_ereignis(Kassendaten& k, const Abschluss& a, const std::string& text, AbschlussKnopf knopf,
                            const AbschlussLauf& lauf, BonNr neu) {
  Ereignis e;
  e.art = Ereignisart::abschluss;
  e.zeit = k.umg->uhr->jetzt();
  e.bon_nr = neu;
  e.text = text + crlf;
  e.bezeichnung = lauf.datei;
  // The day's gross and its non-cash part, as the report shows them.
  e.betrag = a.brutto;
  e.zahlung.unbar = a.unbar_cent;
  Dateistand journal = dateistand(k, journal_datei(k));
  e.journal = journal_abschluss_block(k, a.brutto_a, a.brutto_b, a.brutto_ohne, a.mwst, a.barbestand, a.unbar,
                                      knopf == AbschlussKnopf::nur_speichern ? nummer_text(neu) : "-");
  // A closing that is the month's first event starts its file with the header line.
  if (journal.vorher.value_or(0) == 0) e.journal = journal_kopf(k) + crlf + e.journal;
  e.dateien = {dateistand(k, lauf.ordner / lauf.datei),
               journal,
               dateistand(k, bon_nr_datei(k)),
               dateistand(k, zusatz_datei(k, ZusatzArt::einnahmen)),
               dateistand(k, zusatz_datei(k, ZusatzArt::ausgaben)),
               dateistand(k, abschlussdatei(k))};
  return e;
}

// Steps 2-5: the files of a posted closing. Returns the one that could not be written or
// deleted, empty when all were.
std::string abschluss_dateien(Kassendaten& k, const Ereignis& e, BonNr neu) {
  std::string fehlt;
  if (!ereignis_in_dateien(k, e, fehlt)) return fehlt;
  if (!schreib_bon_nr(k, neu, Sync::spaeter)) return "bons/bon.txt";
  for (ZusatzArt art : {ZusatzArt::einnahmen, ZusatzArt::ausgaben}) {
    auto p = zusatz_datei(k, art);
    if (datei_vorhanden(p) && !datei_loeschen(p)) return p.filename().string();
  }
  if (datei_vorhanden(abschlussdatei(k)) && !datei_loeschen(abschlussdatei(k))) return "daten/abschluss";
  return "";
}

// The closing into the log, then into its files. False (and told) when it is not posted or a
// file is missing.
bool abschluss_buchen(Kassendaten& k, const Abschluss& a, const std::string& text, AbschlussKnopf knopf,
                      AbschlussLauf& lauf, BonNr neu) {
  if (!buchen_moeglich(k)) return false;
  // The log moved the counter on since the report was made (a closing completed from it): the
  // report shows figures that are gone.
  if (k.bon_nr > a.bon_nr) {
    melden(k,
            "Seit der Bericht erstellt wurde, wurde ein Vorgang nachgetragen. Bitte gehen Sie zurück und öffnen "
            "Sie den Abschluss erneut.",
            titel, Symbol::kritisch);
    return false;
  }
  Ereignis e = abschluss_ereignis(k, a, text, knopf, lauf, neu);
  ordner_sicherstellen(lauf.ordner);
  Ergebnis<> r = protokoll_buchen(k, e);
  if (!r) {
    if (!r.grund().empty()) fehler(k, utf8(r.grund()));
    return false;
  }
  lauf.gebucht = true;
  const std::string fehlt = abschluss_dateien(k, e, neu);
  buchung_abgeschlossen(k, e, fehlt.empty());
  if (!fehlt.empty()) {
    melden(k,
            "Der Tagesabschluss ist gebucht, aber " + utf8(fehlt) +
                " konnte nicht geschrieben oder gelöscht werden. Bitte prüfen Sie, ob der Datenträger voll "
                "oder schreibgeschützt ist, und drücken Sie den Knopf erneut. Bis dahin kann kein Bon "
                "abgeschlossen werden; die Tagessummen werden nicht ein zweites Mal gezählt.",
            titel, Symbol::kritisch);
    return false;
  }
  return true;
}

// Step 6: the print, in the mode of the printer settings; once per closing.
void abschluss_drucken(Kassendaten& k, const std::string& text, AbschlussLauf& lauf, BonDruck* druck,
                       SystemDrucker* system) {
  if (lauf.gedruckt) return;
  lauf.gedruckt = true;
  if (k.einst.drucker.modus == Druckermodus::direkt) {
    // As F12 does: the report becomes the last receipt.
    k.druckbon = k.text6 = text;
    if (k.umg->drucker) melden(k, k.umg->drucker->bon_drucken(k.text6));
  } else if (druck && system) {
    melden(k, bericht_drucken_normal(k, *druck, *system, text));
  }
}

}  // namespace

AbschlussStand abschluss_durchfuehren(Kassendaten& k, const Abschluss& a, const std::string& text, AbschlussKnopf knopf,
                                      AbschlussLauf& lauf, BonDruck* druck, SystemDrucker* system) {
  if (!lauf.gebucht && !abschluss_zulaessig(k, a)) return AbschlussStand::fehler;
  if (lauf.datei.empty() && !dateiname_waehlen(k, lauf)) return AbschlussStand::rueckfrage;
  const BonNr neu = a.bon_nr + 1;
  if (!lauf.gebucht) {
    if (!abschluss_buchen(k, a, text, knopf, lauf, neu)) return AbschlussStand::fehler;
  } else if (!buchen_moeglich(k)) {
    // A second press after a failed file: the log completes the closing.
    return AbschlussStand::fehler;
  }
  bon_nr_uebernehmen(k, neu);
  if (knopf == AbschlussKnopf::drucken_speichern) abschluss_drucken(k, text, lauf, druck, system);
  // The closing's files go to the disk now, each on its own; should that fail, the next start
  // finds them from the log.
  static_cast<void>(pruefpunkt_setzen(k));
  tagessummen_nullen(k);
  return AbschlussStand::fertig;
}

}  // namespace quovana
