#include "books/journal.h"

#include <algorithm>
#include <cmath>

#include "base/festkomma.h"
#include "base/dateien.h"
#include "base/layout.h"
#include "base/zahltext.h"

namespace quovana {

namespace {

std::string datum_text(const Kassendaten& k, const Zeitpunkt& z) {
  return text_ersetzen(k.umg->ort->kurzdatum(z), ".", "-");
}

std::string zeit_text(const Zeitpunkt& z) {
  return zweistellig(z.stunde) + "-" + zweistellig(z.minute) + "-" + zweistellig(z.sekunde);
}

std::string mal_zehn(const std::string& feld) {
  std::string t;
  for (int i = 0; i < 10; ++i) t += feld;
  return t;
}

// Appends to the month file; a file this call created is removed again when the write fails,
// so that no empty file without its header stays behind.
bool anhaengen(const std::filesystem::path& datei, const std::string& satz) {
  ordner_sicherstellen(datei.parent_path());
  bool neu = !datei_vorhanden(datei);
  if (datei_anhaengen(datei, satz)) return true;
  // Should the removal fail too, the file is empty and the next event writes the header.
  if (neu) static_cast<void>(datei_loeschen(datei));
  return false;
}

}  // namespace

std::string journal_dateiname(const Zeitpunkt& z) { return zahl_text(z.monat) + "-" + zahl_text(z.jahr) + ".cvs"; }

std::filesystem::path journal_datei(const Kassendaten& k) {
  return k.umg->ordner / "Journal" / journal_dateiname(k.umg->uhr->jetzt());
}

std::string journal_kopf(const Kassendaten& k) {
  return "Datum;Uhrzeit;Bon-Nr.;Umsatz" + k.satza + ";Umsatz" + k.satzb + ";Umsatz" + k.satzc +
         ";Bar-Bestand;Unbar-Best.;Vorgang; ? ; ? ";
}

std::string journal_zeile(const Kassendaten& k, const std::string& vorgang, const std::string& text2,
                          const std::string& text3) {
  const Zeitpunkt z = k.umg->uhr->jetzt();
  const std::string dez = dezimal(k);
  // The open receipt's turnover by VAT code: product groups by their code, articles by slot.
  std::array<Cent, 3> umsatz{};
  for (size_t i = 0; i < 4; ++i) {
    double code = fuehrende_zahl(k.fsatz[i]);
    for (int c = 1; c <= 3; ++c)
      if (code == c) umsatz[static_cast<size_t>(c - 1)] += k.gruppenumsatz[i].value_or(0);
  }
  for (size_t c = 0; c < 3; ++c) umsatz[c] += k.gruppenumsatz[4 + c].value_or(0);
  // The day totals after this event: cash is the whole turnover without the non-cash part.
  return datum_text(k, z) + ";" + zeit_text(z) + ";" + nummer_text(k.bon_nr) + ";" + cent_format_00(umsatz[0], dez) +
         ";" + cent_format_00(umsatz[1], dez) + ";" + cent_format_00(umsatz[2], dez) + ";" +
         cent_format_00(k.tagessummen.gesamt - k.tagessummen.unbar, dez) + ";" + cent_format_00(k.tagessummen.unbar, dez) + ";" + vorgang +
         " ;" + text2 + ";" + text3 + ";";
}

bool journal_schreiben(Kassendaten& k, const std::string& vorgang, const std::string& text2, const std::string& text3) {
  auto datei = journal_datei(k);
  std::string satz = journal_zeile(k, vorgang, text2, text3) + crlf;
  // Header and first line go out in one write: a file never holds a header without its event.
  if (datei_groesse(datei).value_or(0) == 0) satz = journal_kopf(k) + crlf + satz;
  return anhaengen(datei, satz);
}

namespace {

BonNr hoechste_bon_nr_in(const std::filesystem::path& datei) {
  auto inhalt = datei_lesen(datei);
  if (!inhalt) return 0;
  // The receipt number is the third field of an event line; the header and the closing block
  // hold words there, which read as 0.
  BonNr hoechste = 0;
  const std::string& t = *inhalt;
  for (size_t a = 0; a < t.size();) {
    size_t e = t.find('\n', a);
    if (e == std::string::npos) e = t.size();
    size_t f1 = t.find(';', a);
    size_t f2 = f1 < e ? t.find(';', f1 + 1) : std::string::npos;
    if (f2 < e) {
      size_t f3 = t.find(';', f2 + 1);
      const Festkomma nr = fuehrender_wert(std::string_view(t).substr(f2 + 1, std::min(f3, e) - f2 - 1), 0);
      // Receipt numbers have at most nine digits; anything larger was not written by the till.
      if (nr.groesser_null() && nr.aufgerundet() <= 999999999) hoechste = std::max(hoechste, nr.aufgerundet());
    }
    a = e + 1;
  }
  return hoechste;
}

}  // namespace

BonNr hoechste_bon_nr_im_journal(const Kassendaten& k) {
  // Every month file: the last receipt may lie in an earlier month than the clock's.
  BonNr hoechste = 0;
  std::error_code fehler;
  const auto ordner = k.umg->ordner / "Journal";
  for (std::filesystem::directory_iterator d(ordner, fehler), ende; !fehler && d != ende; d.increment(fehler))
    if (d->path().extension() == ".cvs") hoechste = std::max(hoechste, hoechste_bon_nr_in(d->path()));
  return hoechste;
}

std::string journal_abschluss_block(const Kassendaten& k, const std::string& brutto_a, const std::string& brutto_b,
                                    const std::string& brutto_ohne, const std::string& mwst, const std::string& bar,
                                    const std::string& unbar, const std::string& bon_text) {
  const Zeitpunkt z = k.umg->uhr->jetzt();
  std::string leer = mal_zehn("              ;");
  std::string block = leer + crlf + mal_zehn("--------------;") + crlf + mal_zehn("TAGESABSCHLUSS;") + crlf +
                      " Datum ; Uhrzeit ; Bon-Nr. ;Umsatz" + k.satza + ";Umsatz" + k.satzb + ";Umsatz" + k.satzc +
                      ";Bar-Bestand ;Unbar-Verk.; enth.MWSt ;;" + crlf + datum_text(k, z) + ";" + zeit_text(z) + ";" +
                      bon_text + ";" + brutto_a + ";" + brutto_b + ";" + brutto_ohne + ";" + bar + ";" + unbar + ";" +
                      mwst + ";;" + crlf + leer + crlf;
  return block;
}

bool journal_abschluss(Kassendaten& k, const std::string& brutto_a, const std::string& brutto_b,
                       const std::string& brutto_ohne, const std::string& mwst, const std::string& bar,
                       const std::string& unbar, const std::string& bon_text) {
  auto datei = journal_datei(k);
  std::string block = journal_abschluss_block(k, brutto_a, brutto_b, brutto_ohne, mwst, bar, unbar, bon_text);
  // A closing that is the first event of a month starts the file with its header like any event.
  if (datei_groesse(datei).value_or(0) == 0) block = journal_kopf(k) + crlf + block;
  return anhaengen(datei, block);
}

}  // namespace quovana
