#pragma once
// Shop folders with a posting log written by the till's own writer, and the sums a till's
// log gives, to compare with the central database.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <vector>
#include <map>
#include <string>

#include "base/dateisystem.h"
#include "base/zahltext.h"
#include "books/buchungsprotokoll.h"

namespace quovana::test {

// The n-th event of a day of trade: mostly cash sales at two rates, card sales, now and then a
// cancelled receipt, extra income or an expense, and a closing every 250 events.
inline Ereignis beispiel_ereignis(int n, const Zeitpunkt& zeit) {
  Ereignis e;
  e.zeit = zeit;
  e.bon_nr = n;
  if (n % 250 == 249) {
    e.art = Ereignisart::abschluss;
    e.betrag = 1000 + n;
    e.zahlung.unbar = 100;
    e.bezeichnung = "Z" + std::to_string(n) + ".txt";
    return e;
  }
  if (n % 50 == 17) {
    e.art = Ereignisart::einnahme;
    e.betrag = 500;
    e.eintrag = 1;
    e.bezeichnung = w1252("Wechselgeld für die Kasse");
    return e;
  }
  if (n % 50 == 33) {
    e.art = Ereignisart::ausgabe;
    e.betrag = 250;
    e.eintrag = 2;
    e.bezeichnung = "Porto";
    return e;
  }
  const Cent a = 100 + (n % 7) * 35, b = 250 + (n % 5) * 11;
  e.posten.push_back({w1252("Brötchen \"Körner\"\tgroß"), 1, 1, 2000, a, 0, 2 * a, false});
  e.posten.push_back({"Milch\\1L", 2, 2, 1000, b, 0, b, n % 9 == 0});
  const Cent b_summe = n % 9 == 0 ? 0 : b;
  e.betrag = 2 * a + b_summe;
  e.mwst.push_back({1900, 2 * a, (2 * a * 100 + 59) / 119, 2 * a - (2 * a * 100 + 59) / 119});
  if (b_summe) e.mwst.push_back({700, b_summe, (b_summe * 100 + 53) / 107, b_summe - (b_summe * 100 + 53) / 107});
  if (n % 10 == 3) {
    e.art = Ereignisart::bon_storno;
    return e;
  }
  if (n % 3 == 1) {
    e.art = Ereignisart::kartenverkauf;
    e.zahlung.unbar = n % 6 == 1 ? e.betrag : e.betrag / 3;  // whole and in part
    e.zahlung.gegeben = e.betrag - e.zahlung.unbar;
  } else {
    e.art = Ereignisart::verkauf;
    e.zahlung.gegeben = e.betrag + 50;
    e.zahlung.rueckgeld = 50;
  }
  e.text = w1252("Beleg für Bon ") + std::to_string(n);
  e.journal = e.text + "\r\n";
  return e;
}

// What the log of a till adds up to.
struct Logsummen {
  std::map<std::int32_t, Cent> brutto_je_satz;
  Cent brutto = 0, bar = 0, unbar = 0;
  std::int64_t bons = 0, saetze = 0;
};

inline Logsummen summen_des_protokolls(const std::filesystem::path& laden, const std::string& kasse) {
  Logsummen s;
  std::optional<ProtokollStand> vorher;
  std::vector<std::filesystem::path> dateien;
  for (const auto& d : std::filesystem::directory_iterator(laden / "daten" / "protokoll"))
    if (d.path().extension() == ".log") dateien.push_back(d.path());
  std::sort(dateien.begin(), dateien.end());
  for (const auto& d : dateien) {
    std::ifstream ein(d, std::ios::binary);
    std::string daten((std::istreambuf_iterator<char>(ein)), std::istreambuf_iterator<char>());
    const Protokolldatei p = protokoll_lesen(daten, d.filename().string(), kasse, vorher);
    vorher = p.stand;
    for (const Ereignis& e : p.ereignisse) {
      ++s.saetze;
      if (e.art != Ereignisart::verkauf && e.art != Ereignisart::kartenverkauf) continue;
      ++s.bons;
      s.brutto += e.betrag;
      s.unbar += e.zahlung.unbar;
      s.bar += e.betrag - e.zahlung.unbar;
      Cent rest = e.betrag;
      for (const MwstSumme& m : e.mwst) {
        s.brutto_je_satz[m.satz] += m.brutto;
        rest -= m.brutto;
      }
      if (rest) s.brutto_je_satz[0] += rest;
    }
  }
  return s;
}

}  // namespace quovana::test
