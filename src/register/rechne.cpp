#include "register/rechne.h"

#include "base/festkomma.h"
#include "base/layout.h"
#include "base/zahltext.h"

namespace quovana {

namespace {

// Unit price in cents from the price text, rounded to whole cents as the two-decimal format
// shows it. None for a text that is no amount at all (it would stop the line before anything
// is booked); an empty text is 0. An amount beyond every amount comes as the largest one read,
// which the caller refuses.
std::optional<Cent> einzelpreis_cent(const std::string& preis_text, const std::string& dez, std::string& preis_format) {
  preis_format = format_00_text(preis_text, dez);
  if (preis_text.empty()) return 0;
  // A price the locale cannot read as a number (a pasted "1,2,3") books nothing rather than
  // whatever digits a conversion would pick out of it.
  const auto cent = lokale_cent(preis_text, dez);
  if (!cent) return std::nullopt;
  if (dez != "," && dez != ".") return 0;
  return cent;
}

// The line being entered: price and quantity as typed, and the amounts read from them.
struct Eingabe {
  std::string preis_text;  // the unit price in the two-decimal format
  Cent einzel = 0;         // unit price
  std::string menge_text;
  std::int64_t menge = 0;
  Cent zeile_cent = 0;
  std::string zeile_text;  // the line amount as the receipt shows it
  // The unit price or the line amount lies beyond the highest amount: the line is refused
  // with its message, and the amounts above are 0.
  bool zu_gross = false;
};

// Steps 4 and 5: unit price in cents, quantity and line amount. False when the line books nothing.
bool posten_lesen(const Kasse& k, const std::string& dez, Eingabe& p) {
  const auto einzel = einzelpreis_cent(k.text1[0].text, dez, p.preis_text);
  if (!einzel) return false;
  p.menge_text = k.text1[1].text;
  auto menge = lokaler_wert(p.menge_text, dez, 0);
  if (!menge) menge = lokaler_wert(p.menge_text, ".", 0);
  // Only whole quantities: a line, the total and every day total stay whole cents.
  if (!menge || menge->rest) return false;
  p.menge = menge->gerundet();
  // A unit price beyond the highest amount is refused even for the quantity 0: no receipt
  // line can carry it. Both factors are at most 10^18, so the product is exact.
  const Breit produkt = Breit{p.menge} * *einzel;
  const Breit grenze = hoechstbetrag_cent;
  p.zu_gross = !(*einzel <= grenze && *einzel >= -grenze && produkt <= grenze && produkt >= -grenze);
  if (p.zu_gross) return true;
  p.einzel = *einzel;
  p.zeile_cent = static_cast<Cent>(produkt);
  p.zeile_text = cent_format_00_blank(p.zeile_cent, dez);
  return true;
}

// Steps 7 and 8: the new total, refused with its message above the highest amount. False
// when the line was refused.
bool summe_erhoehen(Kasse& k, const Eingabe& p, const std::string& dez) {
  const Cent alt = k.bonsumme;
  const std::string alt_gesamt = k.text1[2].text;
  // Both within the highest amount: the sum cannot leave the whole numbers.
  k.bonsumme = k.bonsumme + p.zeile_cent;
  setze_feld(k, 2, cent_format_00(k.bonsumme, dez));

  // A total above 999 999,99 refuses the line. A line or a total beyond that amount in
  // either direction is refused too, so that the day totals stay whole numbers of cents
  // that the number texts write and read exactly.
  if (p.zu_gross || !im_hoechstbetrag(k.bonsumme)) {
    // The refused line leaves the receipt as it was, on the screen as in the sums: the
    // total keeps showing the lines above it, and paying them stays possible.
    k.bonsumme = alt;
    setze_feld(k, 0, "");
    setze_feld(k, 1, "1");
    setze_feld(k, 2, alt_gesamt);
    hoechstbetrag_melden(k);
    fokus_auf(k, 0);
    return false;
  }
  return true;
}

// What the line books: the name, the VAT code, the day-total slot and the group number.
struct Ziel {
  std::string name;
  int satz = 0;
  int slot = -1;
  int gruppe = 0;
  bool buchen = false;
};

// Step 9: a group key books under its group, the article path (key 0) under the article's
// VAT code; a zero price books nothing.
Ziel ziel_waehlen(const Kasse& k, int taste, Cent einzel) {
  Ziel z;
  if (taste >= 5 && taste <= 8 && einzel != 0) {
    size_t g = static_cast<size_t>(taste - 5);
    z.name = k.f[g];
    z.satz = static_cast<int>(fuehrende_zahl(k.fsatz[g]));
    z.slot = static_cast<int>(g);
    z.gruppe = taste;
    z.buchen = true;
  } else if (taste == 0 && einzel != 0) {
    z.name = k.ean_text;
    z.satz = k.ean_satz;
    if (z.satz >= 1 && z.satz <= 3) {
      z.slot = 3 + z.satz;
      z.gruppe = 8 + z.satz;
    }
    z.buchen = true;
  }
  return z;
}

// The booked line in the register's own list. A void marks the last live line of its group
// with the amount it takes back; where there is none (a void of a void), it stays a line of
// its own, so that the live lines keep adding up to the group's turnover.
void zeile_merken(Kasse& k, const Eingabe& p, const Ziel& z) {
  Posten zeile;
  zeile.text = trim(z.name);
  zeile.gruppe = static_cast<std::uint8_t>(z.slot + 1);
  zeile.mwst_code = static_cast<std::uint8_t>(z.satz >= 0 && z.satz <= 255 ? z.satz : 0);
  zeile.menge = p.menge * 1000;
  zeile.einzelpreis = p.einzel;
  zeile.summe = p.zeile_cent;
  if (k.zeilenart == Kasse::Zeilenart::storno) {
    for (auto it = k.zeilen.rbegin(); it != k.zeilen.rend(); ++it) {
      if (it->storniert || it->gruppe != zeile.gruppe || it->summe != -zeile.summe) continue;
      it->storniert = true;
      return;
    }
  }
  // A discount takes its amount off: nothing at the unit price, the amount as the discount.
  if (k.zeilenart == Kasse::Zeilenart::rabatt) {
    zeile.rabatt = -zeile.summe;
    zeile.einzelpreis = 0;
  }
  k.zeilen.push_back(std::move(zeile));
}

// Step 10: the tax sums, the receipt lines, the line record and the group's day total.
void zeile_buchen(Kasse& k, const Eingabe& p, const Ziel& z) {
  if (z.satz == 1 || z.satz == 2) k.mwst_brutto[static_cast<size_t>(z.satz - 1)] += p.zeile_cent;
  std::string buchstabe = z.satz == 1 ? "a" : z.satz == 2 ? "b" : "";
  if (p.menge_text != "1") k.bon += " " + textricht(6, p.menge_text) + "x " + gesricht(7, p.preis_text) + crlf;
  k.bon += " " + textricht(26, z.name) + gesricht(12, " " + p.zeile_text) + buchstabe + crlf;
  k.letzte_zeile.einzel = p.einzel;
  k.letzte_zeile.menge_text = p.menge_text;
  if (z.slot >= 0) {
    k.letzte_zeile.gruppe = z.gruppe;
    auto& umsatz = k.gruppenumsatz[static_cast<size_t>(z.slot)];
    umsatz = umsatz.value_or(0) + p.zeile_cent;
  }
  zeile_merken(k, p, z);
}

// Step 12: the line's name and amount above, the running total below.
void display_zeigen(Kasse& k, const Eingabe& p, const std::string& name, const std::string& dez) {
  std::string betrag = cent_format_00(p.zeile_cent, dez);
  int n = 20 - static_cast<int>(betrag.size());
  if (n < 0) n = 0;
  std::string oben = textricht(n, name.substr(0, static_cast<size_t>(n))) + betrag;
  std::string summe = trim(k.text1[2].text);
  std::string unten = "Zwischensumme";
  int luecke = 7 - static_cast<int>(summe.size());
  if (luecke > 0) unten += std::string(static_cast<size_t>(luecke), ' ');
  unten += summe;
  // A total of 10 000,00 and more does not fit beside the word: the half stays 20 wide.
  if (unten.size() > 20) unten = textricht(20, summe.size() <= 20 ? summe : summe.substr(summe.size() - 20));
  melden(k, display_senden(k, oben.substr(0, 20) + unten.substr(0, 20)));
}

}  // namespace

void rechne(Kasse& k, int taste) {
  // 1. Keep the group names; a discount or void puts its label into them for one line.
  for (int i = 0; i < 4; ++i) k.oldf[i] = k.f[i];

  // 2. Select the price; a group without VAT code books nothing.
  if (taste == 0 || (taste >= 5 && taste <= 8)) alles_markieren(k, 0);
  if (taste >= 5 && taste <= 8 && k.fsatz[static_cast<size_t>(taste - 5)].empty()) return;

  // 4. / 5. Unit price, quantity and line amount.
  const std::string dez = dezimal(k);
  Eingabe p;
  if (!posten_lesen(k, dez, p)) return;

  // 7. / 8. New total, within the limit.
  if (!summe_erhoehen(k, p, dez)) return;

  // 9. / 10. The line itself.
  const Ziel z = ziel_waehlen(k, taste, p.einzel);
  if (z.buchen) zeile_buchen(k, p, z);

  // 11. Ready for the next entry.
  setze_feld(k, 0, "");
  setze_feld(k, 1, "1");
  fokus_auf(k, 0);
  for (int i = 0; i < 4; ++i) k.f[i] = k.oldf[i];
  k.ean = k.oldean;

  // 12. Customer display.
  if (z.buchen && display_erreichbar(k)) display_zeigen(k, p, z.name, dez);
}

void hoechstbetrag_melden(Kassendaten& k) {
  melden(k, "Maximalbetrag überschritten  (999999,99)", "Maximalbetrag", Symbol::kritisch);
}

void rueckgeld_rechnen(Kasse& k) {
  std::string cent_text = k.gegeben_text.empty() ? "0" : k.gegeben_text;
  const std::string dez = dezimal(k);
  if (dez == ".") cent_text = punkt_entfernen(cent_text);
  if (dez == ",") cent_text = komma_in_cent(cent_text);
  // What was typed, read as cents; within the highest amount it is kept in whole cents, beyond
  // it the field still shows the difference and the cash completion refuses it.
  const Cent gelesen = fuehrender_wert(cent_text, 0).gerundet();
  k.gegeben_zu_gross = !im_hoechstbetrag(gelesen);
  k.gegeben = k.gegeben_zu_gross ? 0 : gelesen;
  setze_feld(k, 4, cent_format_00(gelesen - k.bonsumme, dez));
  k.rueckgeld_text = k.text1[4].text;
}

}  // namespace quovana
