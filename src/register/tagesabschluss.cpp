#include "register/tagesabschluss.h"

#include "base/dateien.h"
#include "base/layout.h"
#include "base/zahltext.h"
#include "books/journal.h"
#include "books/tagessummen.h"
#include "books/zusatz.h"
#include "output/auswahl_druck.h"
#include "output/bon_archiv.h"
#include "register/absichtsdatei.h"

namespace quovana {

namespace {

const char* const titel = "Tagesabschluss";

void fehler(Kassendaten& k, const std::string& was_utf8) {
  meldung(k,
          was_utf8 +
              " Der Tagesabschluss ist nicht abgeschlossen: die Tagessummen und die zusätzlichen Einnahmen und "
              "Ausgaben bleiben erhalten. Beheben Sie den Fehler und drücken Sie den Knopf erneut.",
          titel, Symbol::kritisch);
}

const std::string kennung = "Quovana-Abschluss 1";
const std::string schluss = "Ende";

// A stored path may only name a file in a month folder of receipts or in the journal folder:
// the intent is read back from the disk and must not lead anywhere else.
bool pfad_erlaubt(const std::string& p, bool bericht) {
  size_t strich = p.find('/');
  if (strich == std::string::npos || p.find('/', strich + 1) != std::string::npos) return false;
  std::string ordner = p.substr(0, strich), name = p.substr(strich + 1);
  if (name.empty() || name == "." || name == ".." || name.find('\0') != std::string::npos) return false;
  return bericht ? ordner.rfind("bons", 0) == 0 && ordner != "bons" : ordner == "Journal";
}

// Deletes the two extra lists and the day totals; true when all three are gone.
bool loeschen_sicherstellen(Kassendaten& k, bool summen) {
  for (ZusatzArt art : {ZusatzArt::einnahmen, ZusatzArt::ausgaben}) {
    auto p = zusatz_datei(k, art);
    if (datei_vorhanden(p) && !datei_loeschen(p)) return false;
  }
  return !summen || !datei_vorhanden(abschlussdatei(k)) || datei_loeschen(abschlussdatei(k));
}

void zusatz_unlesbar(Kassendaten& k, const std::string& fehler_utf8) {
  meldung(k,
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
    if (!std::filesystem::exists(std::filesystem::symlink_status(ordner / name, f))) return name;
  }
}

// The record after a closing: every day total at zero.
void summen_nullen(Kassendaten& k) {
  for (auto& t : k.text5) t = "0";
  k.checkstand = k.text_summ = k.text_kund = "0";
}

}  // namespace

std::filesystem::path abschluss_absicht_datei(const Kassendaten& k) {
  return k.umg->ordner / "daten" / "abschluss_absicht";
}

std::string abschluss_absicht_kodieren(const AbschlussAbsicht& a) {
  std::string t = kennung + crlf;
  absicht_feld(t, "bericht", a.bericht);
  absicht_feld(t, "bericht_text", a.bericht_text);
  absicht_feld(t, "journal", a.journal);
  absicht_feld(t, "journal_vorher", absicht_zahl(static_cast<double>(a.journal_vorher)));
  absicht_feld(t, "journal_block", a.journal_block);
  absicht_feld(t, "nr", absicht_zahl(a.nr));
  return t + schluss + crlf;
}

std::optional<AbschlussAbsicht> abschluss_absicht_dekodieren(const std::string& daten) {
  AbsichtsLeser l{daten};
  if (l.zeile() != kennung || !l.gut) return std::nullopt;
  AbschlussAbsicht a;
  a.bericht = l.feld("bericht");
  a.bericht_text = l.feld("bericht_text");
  a.journal = l.feld("journal");
  auto vorher = absicht_ganze_zahl(l.feld("journal_vorher"));
  a.journal_block = l.feld("journal_block");
  auto nr = absicht_ganze_zahl(l.feld("nr"));
  if (!l.gut || l.zeile() != schluss || l.pos != daten.size() || !vorher || !nr || a.journal_block.empty() ||
      !pfad_erlaubt(a.bericht, true) || !pfad_erlaubt(a.journal, false))
    return std::nullopt;
  a.journal_vorher = static_cast<std::uintmax_t>(*vorher);
  a.nr = *nr;
  return a;
}

bool abschluss_nachholen(Kassendaten& k) {
  const auto pfad = abschluss_absicht_datei(k);
  if (!datei_vorhanden(pfad)) return true;
  auto inhalt = datei_lesen(pfad, 64 * 1024 * 1024);
  auto a = inhalt ? abschluss_absicht_dekodieren(*inhalt) : std::nullopt;
  // The intent is written whole through a temporary file: anything else in its place was never
  // written by a closing, and acting on it could delete the day's figures.
  if (!a) {
    meldung(k,
            "Die Datei daten/abschluss_absicht eines unterbrochenen Tagesabschlusses ist beschädigt oder unbekannt. "
            "Sie wird nicht ausgeführt und bleibt erhalten. Bitte prüfen Sie Journal, Abschlussbericht und "
            "Tagessummen und entfernen Sie die Datei danach.",
            titel, Symbol::kritisch);
    return false;
  }
  const auto& ordner = k.umg->ordner;
  const auto journal = ordner / a->journal;
  // What the journal holds from the closing's place on: nothing or a torn beginning of the block
  // (the closing goes on), the block (done), the block and more (the closing was completed
  // and the till went on: nothing may be deleted any more), or other bytes.
  auto groesse = datei_groesse(journal);
  std::string rest;
  bool fremd = groesse.value_or(0) < a->journal_vorher;
  if (!fremd && groesse.value_or(0) > a->journal_vorher) {
    auto j = datei_lesen(journal);
    fremd = !j || j->size() < a->journal_vorher;
    if (!fremd) rest = j->substr(static_cast<size_t>(a->journal_vorher));
  }
  if (!fremd && rest.size() > a->journal_block.size() && rest.rfind(a->journal_block, 0) == 0)
    return datei_loeschen(pfad);
  if (fremd || a->journal_block.rfind(rest, 0) != 0) {
    meldung(k,
            "Der unterbrochene Tagesabschluss (daten/abschluss_absicht) passt nicht zum Journal (" + utf8(a->journal) +
                ") und wird nicht ausgeführt. Die Datei bleibt erhalten. Bitte prüfen Sie Journal, Abschlussbericht "
                "und Tagessummen und entfernen Sie die Datei danach.",
            titel, Symbol::kritisch);
    return false;
  }
  const auto bericht = ordner / a->bericht;
  ordner_sicherstellen(bericht.parent_path());
  ordner_sicherstellen(journal.parent_path());
  bool ok = (datei_lesen(bericht) == a->bericht_text || datei_schreiben(bericht, a->bericht_text)) &&
            satz_sicherstellen(journal, a->journal_vorher, a->journal_block);
  if (ok) {
    // The counter is only moved forward: a higher number stays.
    auto nr = datei_lesen(bon_nr_datei(k), 1024 * 1024);
    bool weiter =
        nr && absicht_ganze_zahl(trim(nr->substr(0, nr->find_first_of(",\r\n")))) && fuehrende_zahl(*nr) >= a->nr;
    ok = (weiter || schreib_bon_nr(k, a->nr)) && loeschen_sicherstellen(k, true);
  }
  reste_entfernen(bericht.parent_path());
  if (ok && datei_loeschen(pfad)) return true;
  meldung(k,
          "Der unterbrochene Tagesabschluss (daten/abschluss_absicht) konnte beim Start nicht vervollständigt "
          "werden. Er wird beim nächsten Start erneut versucht.",
          titel, Symbol::kritisch);
  return false;
}

bool abschluss_moeglich(Kassendaten& k) {
  // The open sale lives only in the register: the closing ends the program and it would be lost.
  if (k.bon_offen || k.zahlung_offen) {
    meldung(k,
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
  ordner_sicherstellen(monatsordner(k));
  les_bon_nr(k);
  daten_erneuern(k, u);
  return abschluss_erstellen(k, u, k.bon_nr, zusatz_einlesen(k, ZusatzArt::einnahmen),
                             zusatz_einlesen(k, ZusatzArt::ausgaben));
}

AbschlussStand abschluss_durchfuehren(Kassendaten& k, const Abschluss& a, const std::string& text, AbschlussKnopf knopf,
                                      AbschlussLauf& lauf, BonDruck* druck, SystemDrucker* system) {
  // Nothing is given up while a sale is open or while the extra lists are not the ones the
  // report shows: they are deleted by the closing.
  if (!lauf.zusatz) {
    if (!abschluss_moeglich(k)) return AbschlussStand::fehler;
    if (!a.zusatz_fehler.empty()) {
      zusatz_unlesbar(k, a.zusatz_fehler);
      return AbschlussStand::fehler;
    }
    if (zusatz_einlesen(k, ZusatzArt::einnahmen).inhalt != a.einnahmen_inhalt ||
        zusatz_einlesen(k, ZusatzArt::ausgaben).inhalt != a.ausgaben_inhalt) {
      meldung(k,
              "Die zusätzlichen Einnahmen oder Ausgaben (Einn.zus, Ausg.zus) wurden geändert, seit der Bericht "
              "erstellt wurde. Bitte gehen Sie zurück und öffnen Sie den Abschluss erneut.",
              titel, Symbol::kritisch);
      return AbschlussStand::fehler;
    }
  }
  // 1. The file name, in the month folder of this moment; a closing of a day that has one gets
  // the next free suffix after a question.
  if (lauf.datei.empty()) {
    const Zeitpunkt z = k.umg->uhr->jetzt();
    const auto ordner = monatsordner(k, z);
    std::string name = freier_berichtname(ordner, z);
    if (name != abschluss_dateiname(z, "")) {
      const std::string zusatz = name.substr(name.find('+'), name.size() - name.find('+') - 4);
      if (!frage(k,
                 "Die Abschlussdatei mit heutigem Datum besteht bereits ! Damit die Umsätze vom Tagesabschluß "
                 "nicht verloren gehen, erhält die Abschlussdatei den Zusatz '" +
                     zusatz + "' . Die bisherigen Abschlussdateien bleiben erhalten.",
                 "Vorsicht", Knoepfe::ja_nein_vorgabe_nein))
        return AbschlussStand::abgelehnt;
    }
    lauf.ordner = ordner;
    lauf.datei = name;
  }
  const auto& ordner = lauf.ordner;
  // The intent, before any step. Until the block is in the journal the closing is described
  // anew at each press (the button decides the block's receipt text); after that it stays.
  const double neu = a.bon_nr + 1;
  if (!lauf.journal || !lauf.absicht) {
    AbschlussAbsicht ab;
    ab.journal = "Journal/" + journal_datei(k).filename().string();
    ab.journal_vorher = datei_groesse(k.umg->ordner / ab.journal).value_or(0);
    ab.journal_block = journal_abschluss_block(k, a.brutto_a, a.brutto_b, a.brutto_ohne, a.mwst, a.barbestand, a.unbar,
                                               knopf == AbschlussKnopf::nur_speichern ? zahl_text(neu) : "-");
    // A closing that is the month's first event starts its file with the header line.
    if (ab.journal_vorher == 0) ab.journal_block = journal_kopf(k) + crlf + ab.journal_block;
    ab.nr = neu;
    lauf.absicht = ab;
  }
  lauf.absicht->bericht = ordner.filename().string() + "/" + lauf.datei;
  lauf.absicht->bericht_text = text + crlf;
  const auto absicht = abschluss_absicht_datei(k);
  if (!ordner_sicherstellen(absicht.parent_path()) ||
      !datei_schreiben(absicht, abschluss_absicht_kodieren(*lauf.absicht))) {
    fehler(k, "Der Tagesabschluss konnte nicht vorbereitet werden (daten/abschluss_absicht).");
    return AbschlussStand::fehler;
  }
  // A closing stopped by a reported failure is not completed at the next start.
  auto abbrechen = [&](const std::string& was_utf8) {
    static_cast<void>(datei_loeschen(absicht));
    fehler(k, was_utf8);
    return AbschlussStand::fehler;
  };
  // 2. The report file, durably, before anything is given up.
  if (!ordner_sicherstellen(ordner) || !datei_schreiben(ordner / lauf.datei, text + crlf)) {
    return abbrechen("Der Abschlussbericht konnte nicht gespeichert werden (" + utf8(ordner.filename().string()) + "/" +
                     utf8(lauf.datei) + ").");
  }
  lauf.bericht = true;
  // 3. The closing block of the journal, at the place the intent names.
  if (!lauf.journal) {
    const auto journal = k.umg->ordner / lauf.absicht->journal;
    ordner_sicherstellen(journal.parent_path());
    if (!satz_sicherstellen(journal, lauf.absicht->journal_vorher, lauf.absicht->journal_block)) {
      return abbrechen(
          "Der Abschluss konnte nicht ins Journal geschrieben werden (Ordner Journal). Der Bericht ist "
          "gespeichert.");
    }
    lauf.journal = true;
  }
  // 4. The closing uses up one receipt number.
  if (!lauf.nummer) {
    if (!schreib_bon_nr(k, neu)) {
      return abbrechen(
          "Die Bon-Nummer konnte nicht gespeichert werden (bons/bon.txt). Bericht und Journal sind "
          "gespeichert.");
    }
    k.bon_nr = neu;
    lauf.nummer = true;
  }
  // 5. The print, in the mode of the printer settings.
  if (knopf == AbschlussKnopf::drucken_speichern && !lauf.gedruckt) {
    lauf.gedruckt = true;
    if (k.einst.drucker.modus == Druckermodus::direkt) {
      // As F12 does: the report becomes the last receipt.
      k.druckbon = k.text6 = text;
      if (k.umg->drucker) k.umg->drucker->bon_drucken(k.text6);
    } else if (druck && system) {
      bericht_drucken_normal(k, *druck, *system, text);
    }
  }
  // 6. The extra income and expenses are in the saved report now.
  if (!lauf.zusatz) {
    if (!loeschen_sicherstellen(k, false)) {
      return abbrechen(
          "Die Dateien der zusätzlichen Einnahmen und Ausgaben (Einn.zus, Ausg.zus) konnten nicht gelöscht "
          "werden. Der Bericht ist gespeichert.");
    }
    lauf.zusatz = true;
  }
  // 7. `ruecksetzen`: the day totals go last.
  auto summen = abschlussdatei(k);
  if (datei_vorhanden(summen) && !datei_loeschen(summen)) {
    return abbrechen(
        "Die Tagessummen (daten/abschluss) konnten nicht zurückgesetzt werden. Der Bericht ist gespeichert.");
  }
  // The closing is complete; should the intent stay, the next start finds every step done.
  static_cast<void>(datei_loeschen(absicht));
  summen_nullen(k);
  return AbschlussStand::fertig;
}

}  // namespace quovana
