#include "books/zusatz.h"

#include <cmath>
#include <vector>

#include "base/dateien.h"
#include "base/layout.h"
#include "base/zahltext.h"

namespace quovana {

namespace {

std::string klein(const std::string& t) {
  std::string k = trim(t);
  for (auto& c : k) c = static_cast<char>(klein_1252(static_cast<unsigned char>(c)));
  return k;
}

// The file split into its lines (without line ends).
std::vector<std::string> zeilen(const std::string& inhalt) {
  std::vector<std::string> z;
  size_t a = 0;
  while (a < inhalt.size()) {
    size_t e = inhalt.find('\n', a);
    if (e == std::string::npos) e = inhalt.size();
    std::string zeile = inhalt.substr(a, e - a);
    if (!zeile.empty() && zeile.back() == '\r') zeile.pop_back();
    z.push_back(zeile);
    a = e + 1;
  }
  return z;
}

// The section name of a header line "[name]", or nothing for any other line.
bool abschnitt_von(const std::string& zeile, std::string& name) {
  std::string t = trim(zeile);
  if (t.size() < 2 || t.front() != '[') return false;
  size_t zu = t.find(']');
  if (zu == std::string::npos) return false;
  name = t.substr(1, zu - 1);
  return true;
}

// The key of a line "key=value" (lower case, trimmed), or "" when it has none.
std::string schluessel_von(const std::string& zeile, std::string* wert = nullptr) {
  size_t gleich = zeile.find('=');
  if (gleich == std::string::npos) return "";
  if (wert) *wert = trim(zeile.substr(gleich + 1));
  return klein(zeile.substr(0, gleich));
}

std::string lesen(const std::filesystem::path& p) {
  if (!datei_vorhanden(p)) return "";
  auto t = datei_lesen(p, 4u * 1024u * 1024u);
  return t ? *t : "";
}

}  // namespace

std::filesystem::path zusatz_datei(const Kassendaten& k, ZusatzArt art) {
  return k.umg->ordner / (art == ZusatzArt::einnahmen ? "Einn.zus" : "Ausg.zus");
}

std::string zusatz_titel(ZusatzArt art) {
  return w1252(art == ZusatzArt::einnahmen ? "Zusätzliche Einnahmen" : "Zusätzliche Ausgaben");
}

std::string ini_lesen(const std::string& inhalt, const std::string& abschnitt, const std::string& schluessel) {
  const std::string a = klein(abschnitt), s = klein(schluessel);
  bool drin = false;
  for (const auto& zeile : zeilen(inhalt)) {
    std::string name;
    if (abschnitt_von(zeile, name)) {
      drin = klein(name) == a;
      continue;
    }
    std::string wert;
    if (drin && schluessel_von(zeile, &wert) == s && !s.empty()) return wert.substr(0, 254);
  }
  return "";
}

std::string ini_setzen(const std::string& inhalt, const std::string& abschnitt, const std::string& schluessel,
                       const std::string& wert) {
  const std::string a = klein(abschnitt), s = klein(schluessel);
  std::vector<std::string> z = zeilen(inhalt);
  const std::string neu = schluessel + "=" + wert;
  long kopf = -1, ende = -1;  // the section's header line and the line after its last entry
  for (size_t i = 0; i < z.size(); ++i) {
    std::string name;
    if (abschnitt_von(z[i], name)) {
      if (kopf >= 0) break;
      if (klein(name) == a) kopf = ende = static_cast<long>(i) + 1;
      continue;
    }
    if (kopf < 0) continue;
    if (schluessel_von(z[i]) == s) {
      z[i] = neu;
      kopf = -2;
      break;
    }
    if (!trim(z[i]).empty()) ende = static_cast<long>(i) + 1;
  }
  if (kopf == -1) {
    z.push_back("[" + abschnitt + "]");
    z.push_back(neu);
  } else if (kopf >= 0) {
    z.insert(z.begin() + ende, neu);
  }
  std::string t;
  for (const auto& zeile : z) t += zeile + crlf;
  return t;
}

ZusatzListe zusatz_einlesen(const Kassendaten& k, ZusatzArt art) {
  const std::string inhalt = lesen(zusatz_datei(k, art));
  const std::string dez = dezimal(k);
  ZusatzListe l;
  std::string bloecke;
  for (int n = 1; n <= 100; ++n) {
    const std::string abschnitt = zahl_text(n);
    std::string bezeichnung = ini_lesen(inhalt, abschnitt, "Bezeichnung");
    if (bezeichnung.empty()) continue;
    std::string wert = ini_lesen(inhalt, abschnitt, "Wert");
    bloecke += bezeichnung + crlf + wert + crlf + linie_minus + crlf;
    double betrag = 0;
    if (lokale_zahl(wert, dez, betrag)) l.summe += betrag;
  }
  if (l.summe > 0) {
    std::string summe = format_00(l.summe, dez);
    std::string titel = art == ZusatzArt::einnahmen ? "Zus.Einnahmen gesamt" : "Zus.Ausgaben gesamt";
    l.text = bloecke + titel + std::string(summe.size() < 19 ? 19 - summe.size() : 0, ' ') + summe + crlf +
             std::string(40, '=') + crlf;
  }
  return l;
}

std::optional<int> freie_nummer(const Kassendaten& k, ZusatzArt art) {
  const std::string inhalt = lesen(zusatz_datei(k, art));
  for (int n = 1; n <= 100; ++n)
    if (ini_lesen(inhalt, zahl_text(n), "Wert").empty()) return n;
  return std::nullopt;
}

bool zusatz_speichern(const Kassendaten& k, ZusatzArt art, int nr, const std::string& wert,
                      const std::string& bezeichnung) {
  auto pfad = zusatz_datei(k, art);
  std::string inhalt;
  if (datei_vorhanden(pfad)) {
    auto t = datei_lesen(pfad, 4u * 1024u * 1024u);
    if (!t) return false;  // never replace a file that could not be read
    inhalt = *t;
  }
  inhalt = ini_setzen(inhalt, zahl_text(nr), "Wert", wert);
  inhalt = ini_setzen(inhalt, zahl_text(nr), "Bezeichnung", bezeichnung);
  return datei_schreiben(pfad, inhalt);
}

std::string zusatz_vorgang(const Kassendaten& k, ZusatzArt art, const std::string& wert) {
  if (art == ZusatzArt::ausgaben) return "-" + wert;
  double betrag = 0;
  lokale_zahl(wert, dezimal(k), betrag);
  return zahl_text(betrag);
}

std::string journal_feldtext(const std::string& text) {
  std::string t = text;
  for (auto& c : t)
    if (c == ';') c = ',';
  return t;
}

std::string mittig(int n, const std::string& text) {
  // The default rounding mode rounds a half to the even neighbour.
  double rand = std::nearbyint((n - static_cast<double>(text.size())) / 2);
  std::string blanks(rand > 0 ? static_cast<size_t>(rand) : 0, ' ');
  return blanks + text + blanks;
}

std::string zusatz_beleg(const Kassendaten& k, ZusatzArt art, const std::string& wert, const std::string& bezeichnung,
                         double bon_nr) {
  std::string t;
  for (const auto& zeile : k.firma) t += mittig(40, zeile) + crlf;
  t += crlf;
  t += "======== " + zusatz_titel(art) + " ========" + crlf;
  t += bezeichnung + crlf + wert + crlf + linie_minus + crlf;
  t += "Bon-Nr." + zahl_text(bon_nr) + crlf;
  t += linie_minus;
  return t;
}

}  // namespace quovana
