#include "books/journal_tabelle.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "base/festkomma.h"
#include "base/dateien.h"
#include "base/zahltext.h"

namespace quovana {

const char* const journal_druckkopf =
    "Datum|Uhrzeit| Bon-Nr.|Umsatz1|Umsatz2|Umsatz3|Bar-Bestand|Unbar-Best.|Abbruch| -- | -- |";
const char* const journal_drucklayout = ">25|>15|>15|>20|>15|>15|>20|>20|>15|>15";

namespace {

bool ziffer(char c) { return c >= '0' && c <= '9'; }

// The groups of digits of a text ("12-03-2014" -> 12, 3, 2014); other characters separate.
std::vector<long> zahlgruppen(const std::string& t) {
  std::vector<long> g;
  size_t i = 0;
  while (i < t.size()) {
    if (!ziffer(t[i])) {
      ++i;
      continue;
    }
    long n = 0;
    int stellen = 0;
    while (i < t.size() && ziffer(t[i])) {
      if (stellen++ < 9) n = n * 10 + (t[i] - '0');
      ++i;
    }
    g.push_back(n);
  }
  return g;
}

// A date text as one comparable number (year, month, day); none unless it has three groups
// of digits and nothing but digits and separators.
std::optional<std::int64_t> datum_wert(const std::string& t, DatumsFolge f) {
  for (char c : t)
    if (!ziffer(c) && c != '-' && c != '/' && c != '.' && c != ' ') return std::nullopt;
  auto g = zahlgruppen(t);
  if (g.size() != 3) return std::nullopt;
  return std::int64_t{g[static_cast<size_t>(f.jahr)]} * 10000 + std::int64_t{g[static_cast<size_t>(f.monat)]} * 100 +
         g[static_cast<size_t>(f.tag)];
}

std::optional<std::int64_t> zeit_wert(const std::string& t) {
  for (char c : t)
    if (!ziffer(c) && c != '-' && c != ':' && c != ' ') return std::nullopt;
  auto g = zahlgruppen(t);
  if (g.size() != 3) return std::nullopt;
  return std::int64_t{g[0]} * 3600 + std::int64_t{g[1]} * 60 + g[2];
}

std::string klein(const std::string& t) {
  std::string k = t;
  for (auto& c : k) c = static_cast<char>(klein_1252(static_cast<unsigned char>(c)));
  return k;
}

// An amount of a journal line in cents; 0 for one that is no amount, or one far beyond what a
// till books (a foreign or damaged file), so that a month's sums stay exact.
Cent betrag(const std::string& t, const std::string& dez) {
  const auto w = lokaler_wert(t, dez, 2);
  if (!w || w->zu_gross || w->betrag >= 1'000'000'000'000) return 0;
  return w->gerundet();
}

}  // namespace

DatumsFolge datums_folge(const Gebietsschema& ort) {
  auto g = zahlgruppen(ort.kurzdatum(Zeitpunkt{2033, 11, 22, 0, 0, 0}));
  DatumsFolge f;
  if (g.size() != 3) return f;
  for (int i = 0; i < 3; ++i) {
    long n = g[static_cast<size_t>(i)];
    if (n == 22) f.tag = i;
    if (n == 11) f.monat = i;
    if (n == 2033 || n == 33) f.jahr = i;
  }
  return f;
}

void JournalTabelle::laden_aus_text(const std::string& inhalt) {
  leeren();
  zeilen_.reserve(static_cast<size_t>(std::count(inhalt.begin(), inhalt.end(), '\n')) + 1);
  zeilen_anhaengen(inhalt, 0, inhalt.size() + 1);
}

size_t JournalTabelle::zeilen_anhaengen(const std::string& inhalt, size_t ab, size_t hoechstens) {
  size_t a = ab;
  for (size_t n = 0; n < hoechstens && a < inhalt.size(); ++n) {
    size_t e = inhalt.find('\n', a);
    if (e == std::string::npos) e = inhalt.size();
    size_t ende = e;
    if (ende > a && inhalt[ende - 1] == '\r') --ende;
    JournalZeile z;
    size_t f = a;
    for (size_t spalte = 0; spalte < 11 && f <= ende; ++spalte) {
      size_t s = inhalt.find(';', f);
      if (s == std::string::npos || s > ende) s = ende;
      z[spalte].assign(inhalt, f, std::min(s - f, journal_zellenlaenge));
      f = s + 1;
    }
    folge_.push_back(static_cast<uint32_t>(zeilen_.size()));
    zeilen_.push_back(std::move(z));
    a = e + 1;
  }
  return a < inhalt.size() ? a : inhalt.size();
}

bool JournalTabelle::laden(const std::filesystem::path& pfad) {
  auto inhalt = datei_lesen(pfad);
  if (!inhalt) {
    leeren();
    return false;
  }
  laden_aus_text(*inhalt);
  return true;
}

void JournalTabelle::sortieren(int spalte, const std::string& dez, DatumsFolge folge) {
  if (spalte < 0 || spalte > 10) return;
  aufsteigend_ = !aufsteigend_;
  spalte_ = spalte;
  const auto sp = static_cast<size_t>(spalte);
  // Numbers and texts are sorted apart and then put one after the other (texts first when
  // ascending), so the comparisons never look at the kind of a key. The place in the order
  // shown breaks ties, which keeps equal keys in their order without a stable sort's extra
  // buffer. Only the order changes: moving the rows themselves cost more than the sort.
  std::vector<std::pair<std::int64_t, uint32_t>> zahlen;
  std::vector<std::pair<std::string, uint32_t>> texte;
  zahlen.reserve(zeilen_.size());
  for (size_t i = 0; i < folge_.size(); ++i) {
    const std::string& t = zeile(i)[sp];
    std::optional<std::int64_t> w;
    if (spalte == 0) {
      w = datum_wert(t, folge);
    } else if (spalte == 1) {
      w = zeit_wert(t);
    } else if (spalte >= 2 && spalte <= 7) {
      // Amounts and numbers to the millionth: every value the journal holds keeps its order.
      if (const auto z = lokaler_wert(t, dez, 6)) w = z->gerundet();
    }
    if (w)
      zahlen.emplace_back(*w, static_cast<uint32_t>(i));
    else
      texte.emplace_back(klein(t), static_cast<uint32_t>(i));
  }
  const bool auf = aufsteigend_;
  auto ordnen = [auf](auto& v) {
    std::sort(v.begin(), v.end(), [auf](const auto& x, const auto& y) {
      if (x.first < y.first) return auf;
      if (y.first < x.first) return !auf;
      return x.second < y.second;
    });
  };
  ordnen(zahlen);
  ordnen(texte);
  std::vector<uint32_t> neu;
  neu.reserve(folge_.size());
  auto uebernehmen = [&](const auto& v) {
    for (const auto& e : v) neu.push_back(folge_[e.second]);
  };
  if (auf) {
    uebernehmen(texte);
    uebernehmen(zahlen);
  } else {
    uebernehmen(zahlen);
    uebernehmen(texte);
  }
  folge_ = std::move(neu);
}

std::string journal_anzeige(const std::string& zelle, int spalte, DatumsFolge folge, const Gebietsschema& ort) {
  if (spalte == 0 && datum_wert(zelle, folge)) {
    auto g = zahlgruppen(zelle);
    long tag = g[static_cast<size_t>(folge.tag)], monat = g[static_cast<size_t>(folge.monat)];
    if (tag >= 1 && tag <= 31 && monat >= 1 && monat <= 12)
      return ort.kurzdatum(Zeitpunkt{static_cast<int>(g[static_cast<size_t>(folge.jahr)]), static_cast<int>(monat),
                                     static_cast<int>(tag), 0, 0, 0});
  }
  if (spalte == 1 && zeit_wert(zelle)) {
    auto g = zahlgruppen(zelle);
    if (g[0] < 24 && g[1] < 60 && g[2] < 60)
      return ort.langzeit(Zeitpunkt{2000, 1, 1, static_cast<int>(g[0]), static_cast<int>(g[1]), static_cast<int>(g[2])});
  }
  if (zelle.size() <= journal_anzeigelaenge) return zelle;
  return zelle.substr(0, journal_anzeigelaenge) + "...";
}

std::map<int, TagesUmsatz> umsatz_pro_tag(const std::vector<JournalZeile>& zeilen, const std::string& dez,
                                          DatumsFolge folge) {
  std::map<int, TagesUmsatz> tage;
  bool bekannt = false;
  Cent unbar_vorher = 0;
  for (const auto& z : zeilen) {
    if (trim(z[0]) == "TAGESABSCHLUSS") {
      // After a closing the running totals start from zero.
      bekannt = true;
      unbar_vorher = 0;
      continue;
    }
    if (trim(z[8]) != "Umsatz") continue;
    auto datum = datum_wert(z[0], folge);
    if (!datum) continue;
    int tag = static_cast<int>(*datum % 100);
    const Cent summe = betrag(z[3], dez) + betrag(z[4], dez) + betrag(z[5], dez);
    const Cent unbar = betrag(z[7], dez);
    const bool unbar_bon = bekannt && unbar > unbar_vorher;
    if (unbar_bon)
      tage[tag].unbar += summe;
    else
      tage[tag].bar += summe;
    unbar_vorher = unbar;
    bekannt = true;
  }
  return tage;
}

std::vector<DruckZelle> tabellenzeile(double x_mm, const std::string& layout, const std::string& zeile,
                                      const std::function<double(const std::string&)>& breite_mm) {
  auto teilen = [](const std::string& t) {
    std::vector<std::string> teile;
    size_t a = 0;
    while (true) {
      size_t s = t.find('|', a);
      teile.push_back(t.substr(a, s == std::string::npos ? std::string::npos : s - a));
      if (s == std::string::npos) break;
      a = s + 1;
    }
    return teile;
  };
  std::vector<std::string> spalten = teilen(layout), felder = teilen(zeile);
  std::vector<DruckZelle> zellen;
  double x = x_mm;
  for (size_t i = 0; i < spalten.size(); ++i) {
    std::string s = spalten[i];
    char art = !s.empty() && (s[0] == '>' || s[0] == '^') ? s[0] : ' ';
    double breite = fuehrende_zahl(art == ' ' ? s : s.substr(1));
    std::string text = i < felder.size() ? felder[i] : "";
    while (!text.empty() && breite_mm(text) > breite) text.pop_back();
    // A blank that measures nothing would never fill the column; the loop stops then.
    if (breite_mm(" ") > 0) {
      if (art == '>')
        while (breite_mm(text) < breite) text.insert(text.begin(), ' ');
      if (art == '^')
        while (breite_mm(text) < breite) text = " " + text + " ";
    }
    while (!text.empty() && text.back() == ' ') text.pop_back();
    zellen.push_back({x, text});
    x += breite;
  }
  return zellen;
}

bool journal_weitergeben(const std::filesystem::path& quelle, const std::filesystem::path& ziel_ordner) {
  auto inhalt = datei_lesen(quelle);
  if (!inhalt) return false;
  return datei_schreiben(ziel_ordner / "Journal.cvs", *inhalt);
}

}  // namespace quovana
