#include "books/zusatz.h"

#include <array>
#include <cmath>
#include <vector>

#include "base/dateien.h"
#include "base/festkomma.h"
#include "base/layout.h"
#include "base/zahltext.h"

namespace quovana {

namespace {

std::string klein(const std::string& t) {
  std::string k = trim(t);
  for (auto& c : k) c = static_cast<char>(klein_1252(static_cast<unsigned char>(c)));
  return k;
}

// The file split into its lines (without line ends). CR LF, LF and a lone CR each end a line:
// a file saved with old Mac line ends is read as the lines it shows, not as one long line.
std::vector<std::string> zeilen(const std::string& inhalt) {
  std::vector<std::string> z;
  size_t a = 0;
  while (a < inhalt.size()) {
    size_t e = inhalt.find_first_of("\r\n", a);
    if (e == std::string::npos) e = inhalt.size();
    z.push_back(inhalt.substr(a, e - a));
    a = e + 1;
    if (e < inhalt.size() && inhalt[e] == '\r' && a < inhalt.size() && inhalt[a] == '\n') ++a;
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

constexpr std::uintmax_t hoechste_groesse = 4u * 1024u * 1024u;
constexpr size_t wertlaenge = 254;

std::string dateiname(ZusatzArt art) { return art == ZusatzArt::einnahmen ? "Einn.zus" : "Ausg.zus"; }

// One entry of the file, as far as it was written.
struct Eintrag {
  std::string wert, bezeichnung;
  size_t zeile = 0, wert_zeile = 0;  // its section line and its "Wert" line (1-based)
  bool wert_da = false, bezeichnung_da = false;
};

// The entry number of a section name: " 7" or "7" (the blanks around it do not count), 1..100,
// no leading zero, so that it names the same section as every read and write by number.
int eintragsnummer(const std::string& name) {
  std::string t = trim(name);
  if (t.empty() || t.size() > 3 || t[0] == '0') return 0;
  for (char c : t)
    if (c < '0' || c > '9') return 0;
  int n = std::stoi(t);
  return n <= 100 ? n : 0;
}

// The file read whole and strictly; `fehler` empty when every line was understood.
struct Buch {
  std::array<Eintrag, 101> eintraege;  // index = entry number
  std::string inhalt, fehler;
};

Buch buch_lesen(const Kassendaten& k, ZusatzArt art) {
  Buch b;
  const auto pfad = zusatz_datei(k, art);
  const std::string datei = dateiname(art);
  if (!datei_vorhanden(pfad)) return b;
  auto groesse = datei_groesse(pfad);
  if (groesse && *groesse > hoechste_groesse) {
    b.fehler = datei + " ist größer als 4 MB und wird nicht gelesen.";
    return b;
  }
  auto t = datei_lesen(pfad, hoechste_groesse);
  if (!t) {
    b.fehler = datei + " kann nicht gelesen werden.";
    return b;
  }
  b.inhalt = *t;
  auto melden = [&](size_t zeile, const std::string& was) {
    if (b.fehler.empty()) b.fehler = datei + ", Zeile " + std::to_string(zeile) + ": " + was;
  };
  const std::string dez = dezimal(k);
  const auto z = zeilen(b.inhalt);
  Eintrag* aktuell = nullptr;
  for (size_t i = 0; i < z.size() && b.fehler.empty(); ++i) {
    const size_t nr = i + 1;
    const std::string t2 = trim(z[i]);
    if (t2.empty()) continue;
    if (t2.front() == '[') {
      int n = t2.back() == ']' ? eintragsnummer(t2.substr(1, t2.size() - 2)) : 0;
      if (n == 0) {
        melden(nr, "kein Eintrag mit einer Nummer von 1 bis 100.");
      } else if (b.eintraege[static_cast<size_t>(n)].zeile != 0) {
        melden(nr, "der Eintrag " + std::to_string(n) + " steht ein zweites Mal in der Datei.");
      } else {
        aktuell = &b.eintraege[static_cast<size_t>(n)];
        aktuell->zeile = nr;
      }
      continue;
    }
    std::string wert;
    const std::string schluessel = schluessel_von(z[i], &wert);
    if (!aktuell) {
      melden(nr, "die Zeile steht vor dem ersten Eintrag.");
    } else if (schluessel == "wert" && !aktuell->wert_da) {
      aktuell->wert = wert;
      aktuell->wert_da = true;
      aktuell->wert_zeile = nr;
    } else if (schluessel == "bezeichnung" && !aktuell->bezeichnung_da) {
      aktuell->bezeichnung = wert.substr(0, wertlaenge);
      aktuell->bezeichnung_da = true;
    } else if (schluessel == "wert" || schluessel == "bezeichnung") {
      melden(nr, "\"" + utf8(schluessel == "wert" ? "Wert" : "Bezeichnung") + "\" steht zweimal im Eintrag.");
    } else {
      melden(nr, "die Zeile ist weder \"Wert=\" noch \"Bezeichnung=\".");
    }
  }
  for (size_t n = 1; n <= 100 && b.fehler.empty(); ++n) {
    const Eintrag& e = b.eintraege[n];
    if (e.wert.empty()) continue;
    const auto betrag = e.wert.size() > wertlaenge ? std::nullopt : lokaler_wert(e.wert, dez, 2);
    if (!betrag)
      melden(e.wert_zeile, "der Betrag ist keine Zahl mit \"" + utf8(dez) + "\" als Dezimalzeichen.");
    else if (betrag->zu_gross || betrag->betrag >= zusatz_hoechstbetrag_cent)
      melden(e.wert_zeile, "der Betrag ist größer als jeder Betrag, den die Kasse führt.");
    else if (e.bezeichnung.empty())
      melden(e.zeile, "der Eintrag mit einem Betrag hat keine Bezeichnung.");
  }
  return b;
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
  const Buch b = buch_lesen(k, art);
  const std::string dez = dezimal(k);
  ZusatzListe l;
  l.inhalt = b.inhalt;
  l.fehler = b.fehler;
  if (!l.fehler.empty()) return l;
  std::string bloecke;
  for (size_t n = 1; n <= 100; ++n) {
    const Eintrag& e = b.eintraege[n];
    if (e.bezeichnung.empty()) continue;
    bloecke += e.bezeichnung + crlf + e.wert + crlf + linie_minus + crlf;
    l.summe += lokale_cent(e.wert, dez).value_or(0);
  }
  // Every listed entry is shown with the total, also when the total is zero or negative: an
  // entry the owner made must be found in the report.
  if (!bloecke.empty()) {
    std::string summe = cent_format_00(l.summe, dez);
    std::string titel = art == ZusatzArt::einnahmen ? "Zus.Einnahmen gesamt" : "Zus.Ausgaben gesamt";
    l.text = bloecke + titel + std::string(summe.size() < 19 ? 19 - summe.size() : 0, ' ') + summe + crlf +
             std::string(40, '=') + crlf;
  }
  return l;
}

std::optional<int> freie_nummer(const Kassendaten& k, ZusatzArt art) {
  const Buch b = buch_lesen(k, art);
  for (size_t n = 1; n <= 100; ++n)
    if (b.eintraege[n].wert.empty()) return static_cast<int>(n);
  return std::nullopt;
}

bool zusatz_speichern(const Kassendaten& k, ZusatzArt art, int nr, const std::string& wert,
                      const std::string& bezeichnung, Sync sync) {
  const Buch b = buch_lesen(k, art);
  if (!b.fehler.empty()) return false;  // never add to a file the closing cannot take whole
  std::string inhalt = ini_setzen(b.inhalt, zahl_text(nr), "Wert", wert);
  inhalt = ini_setzen(inhalt, zahl_text(nr), "Bezeichnung", bezeichnung);
  if (inhalt == b.inhalt) return true;
  return datei_schreiben(zusatz_datei(k, art), inhalt, sync);
}

std::string zusatz_vorgang(const Kassendaten& k, ZusatzArt art, const std::string& wert) {
  if (art == ZusatzArt::ausgaben) return "-" + wert;
  return zahl_text_cent(lokale_cent(wert, dezimal(k)).value_or(0));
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
                         BonNr bon_nr) {
  std::string t;
  for (const auto& zeile : k.firma) t += mittig(40, zeile) + crlf;
  t += crlf;
  t += "======== " + zusatz_titel(art) + " ========" + crlf;
  t += bezeichnung + crlf + wert + crlf + linie_minus + crlf;
  t += "Bon-Nr." + nummer_text(bon_nr) + crlf;
  t += linie_minus;
  return t;
}

}  // namespace quovana
