#pragma once
// The books' invariants after any interruption, checked on the files of a program folder:
// no torn record in the receipt file or the journal; no receipt number twice; every numbered
// receipt of the receipt file also in the journal and in the day totals, or in none of them;
// the counter at least the highest stored number; the day totals those of the journal's sales
// since its last closing block. Used by the crash driver and its tests.
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "base/dateien.h"
#include "base/layout.h"
#include "base/zahltext.h"
#include "books/journal.h"
#include "books/tagessummen.h"
#include "output/bon_archiv.h"

namespace quovana::test {

inline std::vector<std::string> felder(const std::string& zeile, char trenner) {
  std::vector<std::string> f;
  size_t a = 0;
  for (size_t e; (e = zeile.find(trenner, a)) != std::string::npos; a = e + 1) f.push_back(zeile.substr(a, e - a));
  f.push_back(zeile.substr(a));
  return f;
}

// An amount as the journal writes it ("1234,56" or "-0,25") in cents.
inline double journal_cent(const std::string& t) {
  std::string s = t;
  std::replace(s.begin(), s.end(), ',', '.');
  return std::round(fuehrende_zahl(s) * 100);
}

// The violations found (empty when the books agree). The day totals are compared with the
// journal's sales since the last closing block (or since the month began).
inline std::vector<std::string> invarianten_pruefen(const Kassendaten& k) {
  std::vector<std::string> fehler;
  const std::string leerblock = std::string(40, ' ') + "\r\n\r\n";
  const std::string schluss = linie_raute + "\r\n\r\n" + leerblock + leerblock;

  // Receipt file: whole records only; numbered ones once each.
  std::multiset<double> im_archiv;
  if (auto archiv = datei_lesen(heutige_bondatei(k))) {
    if (!archiv->empty() && (archiv->size() < schluss.size() ||
                             archiv->compare(archiv->size() - schluss.size(), schluss.size(), schluss) != 0))
      fehler.push_back("Tagesdatei endet mit einem zerrissenen Satz");
    for (size_t a = 0, e; (e = archiv->find(schluss, a)) != std::string::npos; a = e + schluss.size()) {
      std::string satz = archiv->substr(a, e - a);
      size_t p = satz.find("Bon-Nr.:");
      if (p != std::string::npos) im_archiv.insert(fuehrende_zahl(satz.substr(p + 8)));
    }
  }
  // Journal: whole lines; the sales' numbers once each; the totals after the last sale.
  std::multiset<double> im_journal;
  double letzte_summe = 0;
  size_t seit_abschluss = 0;
  const std::string abschluss_zeile = [] {
    std::string t;
    for (int i = 0; i < 10; ++i) t += "TAGESABSCHLUSS;";
    return t;
  }();
  if (auto journal = datei_lesen(journal_datei(k))) {
    if (!journal->empty() && journal->substr(journal->size() - 2) != "\r\n")
      fehler.push_back("Journal endet mit einer zerrissenen Zeile");
    if (!journal->empty() && journal->rfind(journal_kopf(k) + "\r\n", 0) != 0)
      fehler.push_back("Journal beginnt nicht mit seiner Kopfzeile");
    size_t a = 0;
    for (size_t e; (e = journal->find("\r\n", a)) != std::string::npos; a = e + 2) {
      if (journal->compare(a, e - a, abschluss_zeile) == 0) {
        seit_abschluss = 0;
        letzte_summe = 0;
        continue;
      }
      auto f = felder(journal->substr(a, e - a), ';');
      if (f.size() < 9 || f[8] != "Umsatz ") continue;
      im_journal.insert(fuehrende_zahl(f[2]));
      ++seit_abschluss;
      letzte_summe = journal_cent(f[6]) + journal_cent(f[7]);
    }
  }
  for (const auto* menge : {&im_archiv, &im_journal})
    for (double nr : *menge)
      if (menge->count(nr) > 1) {
        fehler.push_back("Bon-Nr. " + trim(zahl_text(nr)) +
                         (menge == &im_archiv ? " zweimal in der Tagesdatei" : " zweimal im Journal"));
        break;
      }
  if (std::set<double>(im_archiv.begin(), im_archiv.end()) != std::set<double>(im_journal.begin(), im_journal.end()))
    fehler.push_back("Tagesdatei und Journal halten verschiedene Bons (" + std::to_string(im_archiv.size()) + " / " +
                     std::to_string(im_journal.size()) + ")");

  // Day totals: one customer per sale, the total of the last sale's line.
  auto summen = datei_lesen(abschlussdatei(k));
  std::vector<std::string> z = summen ? felder(*summen, '\n') : std::vector<std::string>{};
  double kunden = z.size() >= 10 ? fuehrende_zahl(z[9]) : 0;
  double summe = z.size() >= 9 ? fuehrende_zahl(z[8]) : 0;
  if (kunden != static_cast<double>(seit_abschluss))
    fehler.push_back("Tagessummen zählen " + trim(zahl_text(kunden)) + " Kunden, das Journal " +
                     std::to_string(seit_abschluss) + " Verkäufe seit dem Abschluss");
  if (summe != letzte_summe)
    fehler.push_back("Tagessumme " + trim(zahl_text(summe)) + " statt " + trim(zahl_text(letzte_summe)));

  // Counter at least the highest stored number.
  double hoechste = im_archiv.empty() ? 0 : *im_archiv.rbegin();
  auto zaehler = datei_lesen(bon_nr_datei(k));
  double stand = zaehler ? fuehrende_zahl(*zaehler) : 0;
  if (stand < hoechste)
    fehler.push_back("Zähler " + trim(zahl_text(stand)) + " unter der höchsten Bon-Nr. " + trim(zahl_text(hoechste)));
  return fehler;
}

}  // namespace quovana::test
