#include "books/abschluss.h"

#include <cmath>

#include "base/layout.h"
#include "base/zahltext.h"

namespace quovana {

namespace {

// An overview amount back in cents, as the report reads the overview.
double in_cent(std::string betrag) { return fuehrende_zahl(komma_in_cent(betrag)); }

std::string mal(int n, char c) { return std::string(static_cast<size_t>(n > 0 ? n : 0), c); }

}  // namespace

void daten_erneuern(Kassendaten& k, Uebersicht& u) {
  const std::string dez = dezimal(k);
  for (size_t i = 0; i < 7; ++i) {
    if (k.einst.gruppen_satz[i].empty()) k.einst.gruppen_satz[i] = "0";
    u.namen[i] = k.einst.gruppen_name[i];
    if (!k.tag.gruppe_unlesbar[i]) u.betraege[i] = cent_format_00(k.tag.gruppe[i], dez);
  }
  for (auto& s : k.fsatz)
    if (s.empty()) s = "0";
  u.unbar = cent_format_00(k.tag.unbar, dez);
  u.gesamt = cent_format_00(k.tag.gesamt, dez);
  u.kunden = std::to_string(k.tag.kunden);
}

std::string abschluss_dateiname(const Zeitpunkt& z, const std::string& zusatz) {
  return "ab" + zweistellig(z.monat) + "-" + zweistellig(z.tag) + "-" + trim(zahl_text(z.jahr)) + zusatz + ".txt";
}

Abschluss abschluss_erstellen(Kassendaten& k, const Uebersicht& u, BonNr bon_nr, const ZusatzListe& einnahmen,
                              const ZusatzListe& ausgaben) {
  const std::string dez = dezimal(k);
  const std::string& w = k.w;
  const Zeitpunkt z = k.umg->uhr->jetzt();

  // Turnover by VAT code: the groups 4..6 carry the codes 1, 2, 3; a group whose code is
  // none of them counts nowhere.
  double s[4] = {0, 0, 0, 0};
  for (size_t i = 0; i < 7; ++i) {
    std::string code = i < 4 ? trim(k.einst.gruppen_satz[i]) : std::string(1, static_cast<char>('1' + (i - 4)));
    if (code == "1" || code == "2" || code == "3") s[code[0] - '0'] += in_cent(u.betraege[i]);
  }
  const double v1 = k.aa * s[1] / 10000, v2 = k.bb * s[2] / 10000;
  const double n1 = (s[1] - v1) / 100, n2 = (s[2] - v2) / 100;
  const double gesamt = in_cent(u.gesamt), unbar = in_cent(u.unbar);
  const std::string bar_text = format_00((gesamt - unbar) / 100, dez);
  double bar = 0;
  lokale_zahl(bar_text, dez, bar);
  const double barbestand = bar + einnahmen.summe - ausgaben.summe;
  const double mwst = (s[1] + s[2]) / 100 - (n1 + n2);

  auto satzzeile = [&](double betrag, const std::string& vor, const std::string& satz) {
    return textricht(12, format_00_blank(betrag, dez) + w) +
           gesricht(28, vor + mal(5 - static_cast<int>(satz.size()), ' ') + satz + " MWSt") + crlf;
  };

  std::string t;
  for (const auto& zeile : k.firma) t += zentriert(40, zeile) + crlf;
  t += linie_minus + crlf + crlf;
  t += zentriert(40, "TAGESABSCHLUSS") + crlf;
  t += zentriert(40, k.umg->ort->kurzdatum(z) + "  " + k.umg->ort->langzeit(z)) + crlf;
  t += mittig(40, "Bon-Nr. " + nummer_text(bon_nr)) + crlf + crlf;
  t += zentriert(40, "----- Freie Warengruppen -----") + crlf + crlf;
  for (size_t i = 0; i < 4; ++i) t += textricht(20, u.namen[i]) + gesricht(15, " " + u.betraege[i] + w) + crlf;
  t += crlf + linie_minus + crlf + crlf;
  t += satzzeile(s[1] / 100, " Brutto-Einn. mit ", k.satza);
  t += satzzeile(s[2] / 100, " Brutto-Einn. mit ", k.satzb);
  t += textricht(12, format_00_blank(s[3] / 100, dez) + w) + gesricht(28, " Einnahmen ohne" + mal(8, ' ') + "MWSt") +
       crlf + crlf;
  t += satzzeile(n1, " Netto-Einn. ", k.satza);
  t += satzzeile(n2, " Netto-Einn. ", k.satzb);
  t += mal(40, '=') + crlf + crlf;
  t += "Kunden - Anzahl       : " + gesricht(12, u.kunden) + crlf;
  t += "Tages-Einnahmen in Bar: " + gesricht(12, bar_text) + " " + w + crlf;
  t += "Unbar - EC/Visa/Master: " + gesricht(12, format_00(unbar / 100, dez)) + " " + w + crlf;
  t += "Gesamt-Tages-Umsatz   : " + gesricht(12, format_00(gesamt / 100, dez)) + " " + w + crlf + crlf;
  if (!einnahmen.text.empty()) t += w1252("Zusätzliche Einnahmen:") + crlf + linie_minus + crlf + einnahmen.text + crlf;
  if (!ausgaben.text.empty()) t += w1252("Zusätzliche Ausgaben:") + crlf + linie_minus + crlf + ausgaben.text;
  t += mal(40, ' ') + crlf;
  t += "Barbestand: " + format_00_blank(barbestand, dez) + w + crlf;
  t += mal(40, '=');

  Abschluss a;
  a.text = t;
  a.brutto_a = format_00_blank(s[1] / 100, dez);
  a.brutto_b = format_00_blank(s[2] / 100, dez);
  a.brutto_ohne = format_00_blank(s[3] / 100, dez);
  a.barbestand = format_00_blank(barbestand, dez);
  a.unbar = format_00(unbar / 100, dez);
  a.mwst = format_00(mwst, dez);
  a.bon_nr = bon_nr;
  a.einnahmen_inhalt = einnahmen.inhalt;
  a.ausgaben_inhalt = ausgaben.inhalt;
  a.zusatz_fehler = !einnahmen.fehler.empty() ? einnahmen.fehler : ausgaben.fehler;
  return a;
}

}  // namespace quovana
