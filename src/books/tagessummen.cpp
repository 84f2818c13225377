#include "books/tagessummen.h"

#include "base/dateien.h"
#include "base/layout.h"
#include "base/satzleser.h"
#include "base/zahltext.h"

namespace quovana {

namespace {

// The shortest decimal form, without the leading blank of the signed-number form.
std::string zahl(double wert) { return trim(zahl_text(wert)); }

}  // namespace

std::filesystem::path abschlussdatei(const Kassendaten& k) { return k.umg->ordner / "daten" / "abschluss"; }

bool les_abschlussdatei(Kassendaten& k) {
  auto pfad = abschlussdatei(k);
  k.abschlussdatei_behalten = false;
  if (!datei_vorhanden(pfad)) return true;
  auto inhalt = datei_lesen(pfad, 1024 * 1024);
  if (!inhalt) return false;
  if (inhalt->empty()) return true;
  std::array<std::string*, 10> ziele = {&k.text5[0], &k.text5[1], &k.text5[2],   &k.text5[3],  &k.text5[4],
                                        &k.text5[5], &k.text5[6], &k.checkstand, &k.text_summ, &k.text_kund};
  Satzleser leser(*inhalt, Feldregeln::tagessummen);
  for (std::string* ziel : ziele) {
    std::string feld;
    *ziel = leser.naechster(feld) ? feld : "0";
  }
  return true;
}

std::string abschluss_inhalt(const Kassendaten& k) {
  std::string inhalt;
  for (const auto& t : k.text5) inhalt += t + crlf;
  inhalt += k.checkstand + crlf + k.text_summ + crlf + k.text_kund + crlf;
  return inhalt;
}

bool schreib_abschlussdatei(Kassendaten& k) {
  if (k.abschlussdatei_behalten) return false;
  return datei_schreiben(abschlussdatei(k), abschluss_inhalt(k));
}

void summen_fortschreiben(Kassendaten& k) {
  double summe = 0;
  for (size_t i = 0; i < 7; ++i) {
    double tag = fuehrende_zahl(k.text5[i]) + static_cast<double>(k.gruppenumsatz[i].value_or(0));
    k.text5[i] = zahl(tag);
    summe += tag;
  }
  k.text_summ = zahl(summe);
  k.checkstand = zahl(fuehrende_zahl(k.checkstand) + static_cast<double>(k.unbar));
  k.text_kund = zahl(fuehrende_zahl(k.text_kund) + 1);
}

}  // namespace quovana
