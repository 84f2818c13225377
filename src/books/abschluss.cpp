/*
 * Fills the overview from the day totals and builds the day-closing report from that overview.
 * abschluss_erstellen reads the overview's amount texts back into cents and sums them by VAT code.
 * From those sums it derives net parts, contained VAT and cash on hand, lays out the 40-column
 * text, and returns it with its key figures as text and as cents.
 */
#include "books/abschluss.h"

#include <cmath>

#include "base/festkomma.h"
#include "base/layout.h"
#include "base/zahltext.h"

namespace quovana {

namespace {

// An overview amount back in cents, as the report reads the overview.
Cent in_cent(std::string betrag) {
  // The amount is taken by value because komma_in_cent rewrites its argument; "12,50" is read as "
  // 1250".
  const Festkomma w = fuehrender_wert(komma_in_cent(betrag), 0);
  // A value flagged as too large, or one from 9e18 on, counts as 0.
  return !w.zu_gross && w.betrag < 9'000'000'000'000'000 ? w.gerundet() : 0;
}

// A count below 1 gives an empty text, as when a rate text is longer than 5 characters.
std::string mal(int n, char c) { return std::string(static_cast<size_t>(n > 0 ? n : 0), c); }

}  // namespace

void daten_erneuern(const Kassendaten& k, Uebersicht& u) {
  const std::string dez = dezimal(k);
  for (size_t i = 0; i < 7; ++i) {
    u.namen[i] = k.einst.gruppen_name[i];
    // A group whose total was unreadable keeps the text the overview already had.
    if (!k.tagessummen.gruppe_unlesbar[i]) u.betraege[i] = cent_format_00(k.tagessummen.gruppe[i], dez);
  }
  u.unbar = cent_format_00(k.tagessummen.unbar, dez);
  u.gesamt = cent_format_00(k.tagessummen.gesamt, dez);
  u.kunden = std::to_string(k.tagessummen.kunden);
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
  std::array<Cent, 4> s{};
  for (size_t i = 0; i < 7; ++i) {
    std::string code = i < 4 ? trim(k.einst.gruppen_satz[i]) : std::string(1, static_cast<char>('1' + (i - 4)));
    // s[0] stays unused; a group with code "2" adds to s[2].
    if (code == "1" || code == "2" || code == "3") s[static_cast<size_t>(code[0] - '0')] += in_cent(u.betraege[i]);
  }
  const auto [satz_a, satz_b] = k.mwst_satz;
  // Each net part is rounded on its own, while the tax of both rates is rounded once, so n1 + n2 +
  // mwst need not equal s[1] + s[2] exactly.
  const Cent n1 = netto_anteil(s[1], satz_a), n2 = netto_anteil(s[2], satz_b);
  const Cent gesamt = in_cent(u.gesamt), unbar = in_cent(u.unbar);
  const std::string bar_text = cent_format_00(gesamt - unbar, dez);
  // Example: a total of 100,00, card payments of 30,00, extra income of 5,00 and expenses of 2,00
  // give cash on hand of 73,00.
  const Cent barbestand = gesamt - unbar + einnahmen.summe - ausgaben.summe;
  const Cent mwst = enthaltene_steuer(s[1], satz_a, s[2], satz_b);

  // The amount goes left in 12 columns and the label right in 28, together the 40 columns. A
  // 3-character rate text gets 2 blanks before it, so rate texts of up to 5 characters line up.
  auto satzzeile = [&](Cent betrag, const std::string& vor, const std::string& satz) {
    return textricht(12, cent_format_00_blank(betrag, dez) + w) +
           gesricht(28, vor + mal(5 - static_cast<int>(satz.size()), ' ') + satz + " MWSt") + crlf;
  };

  std::string t;
  for (const auto& zeile : k.firma) t += zentriert(40, zeile) + crlf;
  t += linie_minus + crlf + crlf;
  t += zentriert(40, "TAGESABSCHLUSS") + crlf;
  t += zentriert(40, k.umg->ort->kurzdatum(z) + "  " + k.umg->ort->langzeit(z)) + crlf;
  t += mittig(40, "Bon-Nr. " + nummer_text(bon_nr)) + crlf + crlf;
  t += zentriert(40, "----- Freie Warengruppen -----") + crlf + crlf;
  // Only the four free groups are listed by name.
  for (size_t i = 0; i < 4; ++i) t += textricht(20, u.namen[i]) + gesricht(15, " " + u.betraege[i] + w) + crlf;
  t += crlf + linie_minus + crlf + crlf;
  t += satzzeile(s[1], " Brutto-Einn. mit ", k.satza);
  t += satzzeile(s[2], " Brutto-Einn. mit ", k.satzb);
  t += textricht(12, cent_format_00_blank(s[3], dez) + w) + gesricht(28, " Einnahmen ohne" + mal(8, ' ') + "MWSt") +
       crlf + crlf;
  t += satzzeile(n1, " Netto-Einn. ", k.satza);
  t += satzzeile(n2, " Netto-Einn. ", k.satzb);
  t += mal(40, '=') + crlf + crlf;
  t += "Kunden - Anzahl       : " + gesricht(12, u.kunden) + crlf;
  t += "Tages-Einnahmen in Bar: " + gesricht(12, bar_text) + " " + w + crlf;
  t += "Unbar - EC/Visa/Master: " + gesricht(12, cent_format_00(unbar, dez)) + " " + w + crlf;
  t += "Gesamt-Tages-Umsatz   : " + gesricht(12, cent_format_00(gesamt, dez)) + " " + w + crlf + crlf;
  // The headings are UTF-8 literals, so w1252 brings them into the core's encoding.
  if (!einnahmen.text.empty()) t += w1252("Zusätzliche Einnahmen:") + crlf + linie_minus + crlf + einnahmen.text + crlf;
  if (!ausgaben.text.empty()) t += w1252("Zusätzliche Ausgaben:") + crlf + linie_minus + crlf + ausgaben.text;
  t += mal(40, ' ') + crlf;
  t += "Barbestand: " + cent_format_00_blank(barbestand, dez) + w + crlf;
  t += mal(40, '=');

  Abschluss a;
  a.text = t;
  a.brutto_a = cent_format_00_blank(s[1], dez);
  a.brutto_b = cent_format_00_blank(s[2], dez);
  a.brutto_ohne = cent_format_00_blank(s[3], dez);
  a.barbestand = cent_format_00_blank(barbestand, dez);
  a.unbar = cent_format_00(unbar, dez);
  a.mwst = cent_format_00(mwst, dez);
  a.brutto = s[1] + s[2] + s[3];
  a.unbar_cent = unbar;
  a.bon_nr = bon_nr;
  a.einnahmen_inhalt = einnahmen.inhalt;
  a.ausgaben_inhalt = ausgaben.inhalt;
  // The error text of the extra income wins; the error text of the expenses shows only when the
  // first is empty.
  a.zusatz_fehler = !einnahmen.fehler.empty() ? einnahmen.fehler : ausgaben.fehler;
  return a;
}

}  // namespace quovana
