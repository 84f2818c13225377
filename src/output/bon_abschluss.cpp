/*
 * Builds the 40-column completion block of a receipt from the register record: the total, the tax
 * contained for each of two rates, either the non-cash note or the given and change lines, the
 * receipt number with date and time, an optional extra line and the centred closing line. Labels
 * come from a German or a Spanish text set, chosen by the country name. The file also fits a word
 * and an amount into one 20-character display half, and reprints the last receipt.
 */
#include "output/bon_abschluss.h"

#include "base/layout.h"
#include "base/zahltext.h"
#include "output/bon_archiv.h"

namespace quovana {

namespace {

struct Texte {
  const char *gesamt, *enthaelt, *mwst, *unbar, *gegeben, *rueckgeld;
};

const Texte deutsch = {" Gesamt: ",   "Betrag enthält", " MWSt = ", " Zahlung erfolgte unbar (EC/VISA/usw.)",
                       " Gegeben   ", " Rückgeld  "};
const Texte spanisch = {" Total      ", "incl.         ", "  IVA   = ", " Tarjeta                              ",
                        " Efectivo  ",  " Cambio    "};

}  // namespace

// Example: word "Summe" (5) and amount "12,50" (5) get 10 blanks between them. When the two
// together exceed 20, only the amount is kept, cut to its last 20 characters or right-aligned by
// `gesricht`.
std::string display_haelfte(const std::string& wort, const std::string& betrag) {
  std::string t = wort;
  if (wort.size() + betrag.size() < 20) t += std::string(20 - wort.size() - betrag.size(), ' ');
  t += betrag;
  if (t.size() > 20) t = betrag.size() >= 20 ? betrag.substr(betrag.size() - 20) : gesricht(20, betrag);
  return t;
}

namespace {

// Blanks on each side of the closing line: half the free room, an exact half to the even count.
int rand_breite(int frei) {
  // Example: 11 free gives h = 5, which is odd with an odd remainder, so it becomes 6; 13 free
  // gives 6. A room of 0 or 1 is returned as it is.
  if (frei <= 1) return frei;
  int h = frei / 2;
  if (frei % 2 == 1 && h % 2 == 1) ++h;
  return h;
}

}  // namespace

std::string abschluss_block(const Kassendaten& k, BonNr nr) {
  const std::string dez = dezimal(k);
  const Texte& t = k.landname == "Spanien" ? spanisch : deutsch;
  std::string b = linie_unterstrich + crlf;
  b += gesricht(40, w1252(t.gesamt) + cent_format_00_blank(k.bonsumme, dez) + k.w) + crlf + crlf;
  for (size_t c = 0; c < 2; ++c) {
    // A rate with no gross turnover gets no tax line.
    if (k.mwst_brutto[c] == 0) continue;
    const std::string steuer = cent_format_00_blank(enthaltene_steuer(k.mwst_brutto[c], k.mwst_satz[c]), dez);
    b += gesricht(40, w1252(t.enthaelt) + (c == 0 ? k.satza + "(a)" : k.satzb + "(b)") + t.mwst + steuer + k.w) + crlf;
  }
  // A non-zero non-cash amount replaces the given and change lines. The change text is padded to
  // the width of the given amount so that both amounts line up.
  if (k.unbar != 0) {
    b += crlf + gesricht(40, t.unbar) + crlf + crlf;
  } else {
    b += crlf + textricht(40, t.gegeben + cent_format_00_blank(k.gegeben, dez) + k.w) + crlf;
    size_t lg = cent_format_00(k.gegeben, dez).size();
    std::string pad(lg > k.rueckgeld_text.size() ? lg - k.rueckgeld_text.size() : 0, ' ');
    b += textricht(40, w1252(t.rueckgeld) + pad + k.rueckgeld_text + " " + k.w) + crlf + crlf;
  }

  const Zeitpunkt z = k.umg->uhr->jetzt();
  const std::string datum = k.umg->ort->kurzdatum(z), zeit = k.umg->ort->langzeit(z);
  std::string n = nummer_text(nr);
  // A receipt number text shorter than 7 fits on the date line, with its leading blank dropped. A
  // longer one goes on its own line below date and time.
  if (n.size() < 7)
    b += " Bon-Nr.:" + (n[0] == ' ' ? n.substr(1) : n) + "  " + datum + "    " + zeit + crlf;
  else
    b += " " + datum + "    " + zeit + crlf + " Bon-Nr.: " + n + crlf;

  if (!k.zusatzzeile.empty()) b += " " + trim(k.zusatzzeile) + crlf;
  b += linie_unterstrich + crlf;
  std::string c = trim(k.schlusszeile).substr(0, 40);
  std::string rand(static_cast<size_t>(rand_breite(40 - static_cast<int>(c.size()))), ' ');
  b += rand + c + rand;
  return b;
}

Ergebnis<> letzten_bon_drucken(Kassendaten& k) {
  // With no last receipt or no printer there is nothing to reprint, and this counts as success.
  // The reprint uses `text6`, which `auswahl_drucken` restores after a viewer print.
  if (k.druckbon.empty() || !k.umg->drucker) return Ergebnis<>::gut();
  return k.umg->drucker->bon_drucken(k.text6);
}

}  // namespace quovana
