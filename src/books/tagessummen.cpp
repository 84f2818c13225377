#include "books/tagessummen.h"

#include "base/dateien.h"
#include "base/layout.h"
#include "base/satzleser.h"
#include "base/zahltext.h"
#include "books/journal.h"

namespace quovana {

namespace {

// The shortest decimal form, without the leading blank of the signed-number form.
std::string zahl(double wert) { return trim(zahl_text(wert)); }

}  // namespace

std::filesystem::path abschlussdatei(const Kassendaten& k) { return k.umg->ordner / "daten" / "abschluss"; }

void les_abschlussdatei(Kassendaten& k) {
  auto pfad = abschlussdatei(k);
  if (!datei_vorhanden(pfad)) return;
  auto inhalt = datei_lesen(pfad, 1024 * 1024);
  if (!inhalt || inhalt->empty()) return;
  std::array<std::string*, 10> ziele = {&k.text5[0], &k.text5[1], &k.text5[2],   &k.text5[3],  &k.text5[4],
                                        &k.text5[5], &k.text5[6], &k.checkstand, &k.text_summ, &k.text_kund};
  Satzleser leser(*inhalt, Feldregeln::tagessummen);
  for (std::string* ziel : ziele) {
    std::string feld;
    *ziel = leser.naechster(feld) ? feld : "0";
  }
}

bool schreib_abschlussdatei(Kassendaten& k) {
  std::string inhalt;
  for (const auto& t : k.text5) inhalt += t + crlf;
  inhalt += k.checkstand + crlf + k.text_summ + crlf + k.text_kund + crlf;
  return datei_schreiben(abschlussdatei(k), inhalt);
}

bool bon_verbuchen(Kassendaten& k) {
  double summe = 0;
  for (size_t i = 0; i < 7; ++i) {
    double tag = fuehrende_zahl(k.text5[i]) + fuehrende_zahl(k.text4[i]);
    k.text5[i] = zahl(tag);
    summe += tag;
  }
  k.text_summ = zahl(summe);
  k.checkstand = zahl(fuehrende_zahl(k.checkstand) + fuehrende_zahl(k.check));
  k.text_kund = zahl(fuehrende_zahl(k.text_kund) + 1);

  bool journal_ok = journal_schreiben(k, "Umsatz", "", "");
  for (auto& t : k.text4) t.clear();
  bool datei_ok = schreib_abschlussdatei(k);
  k.check = "0";

  if (!journal_ok)
    meldung(k,
            "Der Journaleintrag dieses Bons konnte nicht geschrieben werden (Ordner Journal). Der Bon ist "
            "gespeichert und in den Tagessummen gebucht.",
            "Fehler beim Speichern", Symbol::kritisch);
  if (!datei_ok)
    meldung(k,
            "Die Tagessummen konnten nicht gespeichert werden (daten/abschluss). Der Bon ist gebucht; die "
            "Summen bleiben erhalten und werden mit dem nächsten Bon und beim Beenden erneut gespeichert.",
            "Fehler beim Speichern", Symbol::kritisch);
  return journal_ok && datei_ok;
}

}  // namespace quovana
