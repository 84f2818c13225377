#include "output/bon_abschluss.h"

#include "output/bon_archiv.h"
#include "output/layout.h"
#include "register/zahltext.h"

namespace quovana {

namespace {

struct Texte {
  const char *gesamt, *enthaelt, *mwst, *unbar, *gegeben, *rueckgeld;
};

const Texte deutsch = {" Gesamt: ", "Betrag enthält", " MWSt = ", " Zahlung erfolgte unbar (EC/VISA/usw.)",
                       " Gegeben   ", " Rückgeld  "};
const Texte spanisch = {" Total      ", "incl.         ", "  IVA   = ", " Tarjeta                              ",
                        " Efectivo  ", " Cambio    "};

// One half of the display: a word and an amount right-aligned in 20 characters. An amount too
// long for the word keeps its right end, so the half stays 20 wide.
std::string display_haelfte(const std::string& wort, const std::string& betrag) {
  std::string t = wort;
  if (wort.size() + betrag.size() < 20) t += std::string(20 - wort.size() - betrag.size(), ' ');
  t += betrag;
  if (t.size() > 20) t = betrag.size() >= 20 ? betrag.substr(betrag.size() - 20) : gesricht(20, betrag);
  return t;
}

bool negativ(const std::string& text) {
  std::string t = trim(text);
  return !t.empty() && t[0] == '-';
}

// Blanks on each side of the closing line: half the free room, an exact half to the even count.
int rand_breite(int frei) {
  if (frei <= 1) return frei;
  int h = frei / 2;
  if (frei % 2 == 1 && h % 2 == 1) ++h;
  return h;
}

}  // namespace

std::string abschluss_block(const Kasse& k, double nr) {
  const std::string dez = dezimal(k);
  const Texte& t = k.landname == "Spanien" ? spanisch : deutsch;
  std::string b = linie_unterstrich + crlf;
  b += gesricht(40, w1252(t.gesamt) + format_00_blank(fuehrende_zahl(k.alles) / 100, dez) + k.w) + crlf + crlf;
  if (k.text2[0] != 0)
    b += gesricht(40, w1252(t.enthaelt) + k.satza + "(a)" + t.mwst + format_00_blank(k.text2[0] / 1000000, dez) + k.w) +
         crlf;
  if (k.text2[1] != 0)
    b += gesricht(40, w1252(t.enthaelt) + k.satzb + "(b)" + t.mwst + format_00_blank(k.text2[1] / 1000000, dez) + k.w) +
         crlf;
  if (fuehrende_zahl(k.check) != 0) {
    b += crlf + gesricht(40, t.unbar) + crlf + crlf;
  } else {
    double gegeben = fuehrende_zahl(k.gegeben_cent) / 100;
    b += crlf + textricht(40, t.gegeben + format_00_blank(gegeben, dez) + k.w) + crlf;
    size_t lg = format_00(gegeben, dez).size();
    std::string pad(lg > k.rueckgeld_text.size() ? lg - k.rueckgeld_text.size() : 0, ' ');
    b += textricht(40, w1252(t.rueckgeld) + pad + k.rueckgeld_text + " " + k.w) + crlf + crlf;
  }

  const Zeitpunkt z = k.umg->uhr->jetzt();
  const std::string datum = k.umg->ort->kurzdatum(z), zeit = k.umg->ort->langzeit(z);
  std::string n = zahl_text(nr);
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

bool bon_abschliessen(Kasse& k) {
  const std::string dez = dezimal(k);
  // 1. The drawer opens before the receipt is finished or printed.
  if (k.umg->drucker && k.epson == 1) k.umg->drucker->lade_auf();
  if (k.umg->drucker && k.epson == 0) k.umg->drucker->lade_normal();
  // 2. Given amount and change on the customer display.
  if (display_erreichbar(k)) {
    std::string gegeben = trim(format_00_text(k.text1[3].text, dez));
    display_senden(k, display_haelfte("Gegeben", gegeben) + display_haelfte("Rueckgeld", trim(k.text1[4].text)));
  }
  // 3. Not enough given.
  if (negativ(k.text1[4].text)) return false;

  // 4.-14. The finished receipt is built aside; the register changes only once it is stored.
  const double nr = k.bon_nr + 1;
  const std::string fertig = k.bon + abschluss_block(k, nr);
  if (!schreib_bon_nr(k, nr)) {
    meldung(k,
            "Die Bon-Nummer konnte nicht gespeichert werden (bons/bon.txt). Der Bon ist nicht abgeschlossen "
            "und kann erneut bezahlt werden.",
            "Fehler beim Speichern", Symbol::kritisch);
    return false;
  }
  if (!bon_archivieren(k, fertig)) {
    std::string datei = utf8(monatsordner(k).filename().string() + "/" + tagesdatei_name(k.umg->uhr->jetzt()));
    meldung(k,
            "Der Bon konnte nicht in der Tagesdatei gespeichert werden (" + datei +
                "). Der Bon ist nicht abgeschlossen und kann erneut bezahlt werden.",
            "Fehler beim Speichern", Symbol::kritisch);
    return false;
  }

  k.bon_nr = nr;
  k.bon = fertig;
  // 15. The last receipt and its print copy.
  k.druckbon = k.bon;
  k.text6 = k.druckbon;
  // 17. Ready for the next sale; the change and the finished receipt stay in view.
  setze_feld(k, 0, "");
  setze_feld(k, 1, "1");
  setze_feld(k, 2, "");
  setze_feld(k, 3, "");
  k.text3[0].clear();
  k.alles.clear();
  k.text2 = {0, 0};
  k.bon_offen = 0;
  k.bonsumme = 0;
  k.zahlung_offen = 0;
  fokus_auf(k, 0);
  // 18.
  k.knoepfe.unbar = false;
  k.knoepfe.f12 = true;
  // 19. Automatic print, only on the standard or the direct printer.
  const auto& d = k.einst.drucker;
  if (d.immer_drucken && (d.direkt || d.windows_standard)) letzten_bon_drucken(k);
  return true;
}

void letzten_bon_drucken(Kasse& k) {
  if (k.druckbon.empty() || !k.umg->drucker) return;
  k.umg->drucker->bon_drucken(k.text6, k.epson);
}

}  // namespace quovana
