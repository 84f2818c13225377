#include "books/journal.h"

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
  if (neu) datei_loeschen(datei);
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
  double umsatz[3] = {0, 0, 0};
  for (size_t i = 0; i < 4; ++i) {
    double code = fuehrende_zahl(k.fsatz[i]);
    for (int c = 1; c <= 3; ++c)
      if (code == c) umsatz[c - 1] += fuehrende_zahl(k.text4[i]);
  }
  for (size_t c = 0; c < 3; ++c) umsatz[c] += fuehrende_zahl(k.text4[4 + c]);
  double bar = fuehrende_zahl(k.text_summ) - fuehrende_zahl(k.checkstand);
  double unbar = fuehrende_zahl(k.checkstand);
  return datum_text(k, z) + ";" + zeit_text(z) + ";" + zahl_text(k.bon_nr) + ";" + format_00(umsatz[0] / 100, dez) +
         ";" + format_00(umsatz[1] / 100, dez) + ";" + format_00(umsatz[2] / 100, dez) + ";" +
         format_00(bar / 100, dez) + ";" + format_00(unbar / 100, dez) + ";" + vorgang + " ;" + text2 + ";" + text3 +
         ";";
}

bool journal_schreiben(Kassendaten& k, const std::string& vorgang, const std::string& text2, const std::string& text3) {
  auto datei = journal_datei(k);
  std::string satz = journal_zeile(k, vorgang, text2, text3) + crlf;
  // Header and first line go out in one write: a file never holds a header without its event.
  if (!datei_vorhanden(datei)) satz = journal_kopf(k) + crlf + satz;
  return anhaengen(datei, satz);
}

bool journal_abschluss(Kassendaten& k, const std::string& brutto_a, const std::string& brutto_b,
                       const std::string& brutto_ohne, const std::string& mwst, const std::string& bar,
                       const std::string& unbar, const std::string& bon_text) {
  const Zeitpunkt z = k.umg->uhr->jetzt();
  auto datei = journal_datei(k);
  std::string leer = mal_zehn("              ;");
  std::string block = leer + crlf + mal_zehn("--------------;") + crlf + mal_zehn("TAGESABSCHLUSS;") + crlf +
                      " Datum ; Uhrzeit ; Bon-Nr. ;Umsatz" + k.satza + ";Umsatz" + k.satzb + ";Umsatz" + k.satzc +
                      ";Bar-Bestand ;Unbar-Verk.; enth.MWSt ;;" + crlf + datum_text(k, z) + ";" + zeit_text(z) + ";" +
                      bon_text + ";" + brutto_a + ";" + brutto_b + ";" + brutto_ohne + ";" + bar + ";" + unbar + ";" +
                      mwst + ";;" + crlf + leer + crlf;
  return anhaengen(datei, block);
}

}  // namespace quovana
