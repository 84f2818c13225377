/*
 * Implements the article window's operations on ArtikelVerwaltung. `liste` is kept sorted, with
 * `markiert` holding one selection flag per row at the same index; every insert and removal
 * updates both together and adjusts `letzte_zeile`. Each list change also bumps `listen_stand`.
 * Saving and deleting build a copy, write it to the file, and apply the change to the window only
 * after the write succeeds. A row taken out for editing lives only in `bearbeitung`: deleting
 * writes it along, saving writes the new line in its place, and cancelling or a second edit puts
 * it back. A file not read whole blocks saving and deleting.
 */
#include "articles/artikelverwaltung.h"

#include <algorithm>

#include "articles/artikelsuche.h"
#include "base/dateien.h"
#include "base/kassendaten.h"
#include "base/zahltext.h"

namespace quovana {

namespace {

std::filesystem::path datei_von(const Kassendaten& k) {
  // Without `umg` the file is taken from the current directory.
  return artikel_datei(k.umg ? k.umg->ordner : std::filesystem::path("."));
}

void hinweis_setzen(ArtikelVerwaltung& a, const Kassendaten& k) {
  a.satz_hinweis = "1=" + k.satza + "  2=" + k.satzb + "  3=0%";
}

const char* const unvollstaendig_text =
    "Die Artikeldatei (Artikel.dat) ist beschädigt oder nicht lesbar. Sie bleibt unverändert; Speichern und "
    "Löschen sind gesperrt.";

// A file that could not be read whole is never replaced by the part that was read.
bool datei_gesperrt(ArtikelVerwaltung& a) {
  // Sets the status and the message each time it blocks, so every refused save or delete explains
  // itself.
  if (!a.datei_unvollstaendig) return false;
  a.status = w1252(unvollstaendig_text);
  a.meldung = meldung_utf8(unvollstaendig_text, "Artikeldatei", Symbol::kritisch);
  return true;
}

void schreibfehler_melden(ArtikelVerwaltung& a) {
  a.meldung = meldung_utf8(
      "Die Artikeldatei konnte nicht geschrieben werden. Die Artikelliste ist unverändert "
      "geblieben.",
      "Artikeldatei", Symbol::kritisch);
}

void zeile_einfuegen(ArtikelVerwaltung& a, std::string_view zeile) {
  size_t i = a.liste.sortiert_einfuegen(zeile);
  // The flag is inserted at the same index to keep `markiert` aligned, and a chosen row at or
  // after the insert point moves down one: row 4 becomes 5 after an insert at 2.
  a.markiert.insert(a.markiert.begin() + static_cast<std::ptrdiff_t>(i), 0);
  if (a.letzte_zeile >= static_cast<int>(i)) ++a.letzte_zeile;
  ++a.listen_stand;
}

void zeile_entfernen(ArtikelVerwaltung& a, size_t i) {
  a.liste.entfernen(i);
  a.markiert.erase(a.markiert.begin() + static_cast<std::ptrdiff_t>(i));
  // Removing the chosen row clears the choice; a later chosen row moves up one.
  if (a.letzte_zeile == static_cast<int>(i))
    a.letzte_zeile = -1;
  else if (a.letzte_zeile > static_cast<int>(i))
    --a.letzte_zeile;
  ++a.listen_stand;
}

size_t breite(ArtikelVerwaltung::Feld feld) {
  switch (feld) {
    case ArtikelVerwaltung::Feld::ean:
      return breite_ean;
    case ArtikelVerwaltung::Feld::bezeichnung:
      return breite_bezeichnung;
    case ArtikelVerwaltung::Feld::preis:
      return breite_preis;
    case ArtikelVerwaltung::Feld::satz:
      return breite_satz;
  }
  return 0;
}

}  // namespace

void artikel_laden(ArtikelVerwaltung& a, Kassendaten& k) {
  // Read in the same order as adding the rows one by one to a sorted list.
  auto gelesen = artikel_liste_lesen(datei_von(k));
  // An unreadable file leaves an empty list and the lock flag set. Marks, the chosen row and any
  // pending edit are reset along with it.
  a.datei_unvollstaendig = !gelesen;
  a.liste = gelesen ? std::move(*gelesen) : ArtikelListe{};
  if (a.datei_unvollstaendig) a.status = w1252(unvollstaendig_text);
  a.markiert.assign(a.liste.size(), 0);
  a.letzte_zeile = -1;
  a.bearbeitung.reset();
  hinweis_setzen(a, k);
  a.geladen = true;
  ++a.listen_stand;
}

void artikel_aktivieren(ArtikelVerwaltung& a, Kassendaten& k) {
  auswahl_aufheben(a);
  hinweis_setzen(a, k);
  // Each time the window comes up it says again why the list is empty.
  if (a.datei_unvollstaendig) a.status = w1252(unvollstaendig_text);
}

void artikel_zeigen(ArtikelVerwaltung& a, Kassendaten& k) {
  if (!a.geladen) artikel_laden(a, k);
  a.sichtbar = true;
}

void artikel_vorbelegen(ArtikelVerwaltung& a, Kassendaten& k, const std::string& code) {
  if (!a.geladen) artikel_laden(a, k);
  // The EAN field takes at most 13 characters, while `strichcode` keeps the whole scanned code.
  a.felder.ean = code.substr(0, breite_ean);
  a.strichcode = code;
  a.fokus = ArtikelVerwaltung::Feld::bezeichnung;
  a.sichtbar = true;
}

void artikel_feld_setzen(ArtikelVerwaltung& a, ArtikelVerwaltung::Feld feld, const std::string& text) {
  // Text longer than the field is cut to its width (1 for the VAT code). A full 13-character EAN
  // also becomes `strichcode`.
  std::string t = text.substr(0, breite(feld));
  switch (feld) {
    case ArtikelVerwaltung::Feld::ean:
      a.felder.ean = t;
      if (t.size() == breite_ean) a.strichcode = t;
      break;
    case ArtikelVerwaltung::Feld::bezeichnung:
      a.felder.bezeichnung = t;
      break;
    case ArtikelVerwaltung::Feld::preis:
      a.felder.preis = t;
      break;
    case ArtikelVerwaltung::Feld::satz:
      a.felder.satz = t;
      break;
  }
}

void ean_taste(ArtikelVerwaltung& a) {
  // Runs only at exactly 12 characters and marks every row holding those characters anywhere in
  // the line, not only in the EAN columns.
  if (a.felder.ean.size() != 12) return;
  a.status.clear();
  auswahl_aufheben(a);
  bool gefunden = false;
  std::string zeile;
  for (size_t i = 0; i < a.liste.size(); ++i) {
    a.liste.zeile_in(i, zeile);
    if (zeile.find(a.felder.ean) != std::string::npos) {
      a.markiert[i] = 1;
      gefunden = true;
    }
  }
  if (gefunden)
    a.status = w1252(
        "Dieser EAN-Code ist bereits in der Liste. Wahlen Sie 'markierten Artikel bearbeiten', um "
        "Diesen zu ändern.");
}

// Returns the character to insert, or 0 to refuse it. With "," as decimal sign, a typed '.'
// becomes ','; a second ',' after "1,5" is refused, and other characters pass unchecked. For any
// other decimal sign only digits, '.', ':', '-' and backspace (8) pass.
char preis_zeichen(const ArtikelVerwaltung& a, const Kassendaten& k, char c) {
  const std::string dez = dezimal(k);
  const std::string& t = a.felder.preis;
  if (dez == "," || dez == ".") {
    char fremd = dez == "," ? '.' : ',';
    if (c == fremd) c = dez[0];
    if (c == dez[0] && t.find(dez[0]) != std::string::npos) return 0;
    return c;
  }
  bool erlaubt = (c >= '0' && c <= '9') || c == '.' || c == ':' || c == '-' || c == 8;
  return erlaubt ? c : 0;
}

void preis_verlassen(ArtikelVerwaltung& a, Kassendaten& k) {
  std::string neu = format_00_text(a.felder.preis, dezimal(k));
  // A long number gains two decimals; it is kept as typed when that would leave the price
  // columns of the article line.
  if (neu.size() <= breite_preis) a.felder.preis = neu;
}

void zeile_waehlen(ArtikelVerwaltung& a, int zeile, bool zusatz) {
  if (!zusatz) auswahl_aufheben(a);
  // When not added to the selection, an out-of-range row still clears the old selection.
  if (zeile < 0 || zeile >= static_cast<int>(a.liste.size())) return;
  a.markiert[static_cast<size_t>(zeile)] = 1;
  a.letzte_zeile = zeile;
}

void auswahl_aufheben(ArtikelVerwaltung& a) { std::fill(a.markiert.begin(), a.markiert.end(), 0); }

int gewaehlte_zeile(const ArtikelVerwaltung& a) {
  // Prefers the last chosen row while it is still marked, then the first marked row, and -1 when
  // none is marked.
  if (a.letzte_zeile >= 0 && a.letzte_zeile < static_cast<int>(a.liste.size()) &&
      a.markiert[static_cast<size_t>(a.letzte_zeile)])
    return a.letzte_zeile;
  auto p = std::find(a.markiert.begin(), a.markiert.end(), 1);
  return p == a.markiert.end() ? -1 : static_cast<int>(p - a.markiert.begin());
}

ArtikelListe zu_speichernde_liste(const ArtikelVerwaltung& a) {
  ArtikelListe liste = a.liste;
  if (a.bearbeitung) liste.sortiert_einfuegen(a.bearbeitung->zeile);
  return liste;
}

bool artikel_sichern(ArtikelVerwaltung& a, Kassendaten& k) {
  a.status.clear();
  const ArtikelFelder& f = a.felder;
  if (f.bezeichnung.empty() || f.preis.empty() || f.satz.empty() || f.ean.empty()) {
    a.meldung = meldung_utf8("Es wurden nicht alle Felder ausgefüllt !", "Felder ausfüllen", Symbol::keins);
    return false;
  }
  // A code of blanks is no code: the till would book that article for every Enter on an
  // empty price field.
  if (trim(f.ean).empty()) {
    a.meldung = meldung_utf8("EAN fehlt", "Felder ausfüllen", Symbol::keins);
    return false;
  }
  if (datei_gesperrt(a)) return false;
  // Padded as the lines' EAN columns are, so "123" matches a row whose last 13 characters are
  // "123" and ten blanks. A pending edit's row is not in `liste`, so the edited article's own code
  // passes this check.
  const std::string code = code_13(f.ean);
  std::string vorhanden;
  for (size_t i = 0; i < a.liste.size(); ++i) {
    a.liste.zeile_in(i, vorhanden);
    if (code_schluessel(vorhanden) == code) {
      a.meldung = meldung_utf8(
          "Dieser EAN-Code ist bereits in der Liste und kann nicht noch einmal gespeichert werden !. "
          "Suchen Sie den Artikel in der Liste und wählen 'Bearbeiten'",
          "AEN-Code", Symbol::kritisch);
      return false;
    }
  }
  // The saved article replaces a pending edit's row; the list changes only once the file
  // holds it.
  ArtikelListe neu = a.liste;
  std::string zeile = artikel_zeile(f);
  neu.sortiert_einfuegen(zeile);
  if (!artikel_liste_sichern(datei_von(k), neu)) {
    schreibfehler_melden(a);
    return false;
  }
  zeile_einfuegen(a, zeile);
  a.bearbeitung.reset();
  // Only when `herkunft` is 1, the new EAN is handed to the till for booking and the window
  // closes.
  if (a.herkunft == 1) {
    a.buchen = ArtikelVerwaltung::Buchungswunsch{f.ean, true, true};
    a.sichtbar = false;
    a.herkunft = 0;
  }
  // The fields are cleared only after a successful save; every failed path keeps what was typed.
  a.felder = ArtikelFelder{};
  return true;
}

void artikel_bearbeiten(ArtikelVerwaltung& a) {
  int r = gewaehlte_zeile(a);
  if (r < 0) return;
  if (a.bearbeitung) {
    // A second edit puts the first row back, so it is neither lost from the list nor from
    // the file.
    std::string zurueck = std::move(a.bearbeitung->zeile);
    a.bearbeitung.reset();
    size_t i = a.liste.sortiert_einfuegen(zurueck);
    a.markiert.insert(a.markiert.begin() + static_cast<std::ptrdiff_t>(i), 0);
    ++a.listen_stand;
    // Putting the first row back at or before `r` shifts the chosen row down one.
    if (static_cast<int>(i) <= r) ++r;
  }
  size_t i = static_cast<size_t>(r);
  a.bearbeitung = ArtikelVerwaltung::Bearbeitung{i, a.liste[i]};
  a.felder = felder_aus_zeile(a.liste[i]);
  // Only the window's list changes; the file still holds the row until a save or delete rewrites
  // it.
  zeile_entfernen(a, i);
  a.letzte_zeile = -1;
}

std::optional<Meldung> artikel_loeschen_frage(ArtikelVerwaltung& a) {
  int r = gewaehlte_zeile(a);
  if (r < 0 || datei_gesperrt(a)) return std::nullopt;
  // The question shows the first 25 characters of the row (its name column).
  return Meldung{a.liste[static_cast<size_t>(r)].substr(0, breite_bezeichnung) + w1252(" wirklich löschen ??"),
                 w1252("Artikel löschen"), Symbol::keins};
}

void artikel_loeschen(ArtikelVerwaltung& a, Kassendaten& k) {
  int r = gewaehlte_zeile(a);
  if (r < 0 || datei_gesperrt(a)) return;
  size_t i = static_cast<size_t>(r);
  // A pending edit's row is written along: it is still an article of the shop.
  ArtikelListe rest = a.liste;
  rest.entfernen(i);
  if (a.bearbeitung) rest.sortiert_einfuegen(a.bearbeitung->zeile);
  if (!artikel_liste_sichern(datei_von(k), rest)) {
    schreibfehler_melden(a);
    return;
  }
  zeile_entfernen(a, i);
}

void artikel_abbrechen(ArtikelVerwaltung& a) {
  a.status.clear();
  if (a.bearbeitung) {
    // The row goes back at its sorted place, which may differ from its index when it was taken
    // out.
    zeile_einfuegen(a, a.bearbeitung->zeile);
    a.bearbeitung.reset();
  }
  a.sichtbar = false;
}

void artikel_suchen(ArtikelVerwaltung& a, Kassendaten& k, const std::string& begriff) {
  a.status.clear();
  // The file's entries as views into its bytes: no copy of every line for one search.
  const std::string inhalt = datei_lesen(datei_von(k)).value_or(std::string());
  std::string z;
  for (std::string_view eintrag : liste_ansichten(inhalt)) {
    if (!enthaelt_ohne_fall(eintrag, begriff)) continue;
    // Each match overwrites the fields, so the last match in file order fills them. Rows are
    // marked in addition to any earlier selection.
    a.felder = felder_aus_zeile(eintrag);
    // The list row holding the same article (a pending edit's row is in the file only): the
    // first row not sorting before it, then on over rows equal in that order.
    size_t von = 0, bis = a.liste.size();
    while (von < bis) {
      size_t m = von + (bis - von) / 2;
      a.liste.zeile_in(m, z);
      if (zeile_vor(z, eintrag))
        von = m + 1;
      else
        bis = m;
    }
    for (; von < a.liste.size(); ++von) {
      a.liste.zeile_in(von, z);
      // A lower bound in case-folded order, then a scan over the equal rows for the exact bytes; a
      // pending edit's row has none and stays unmarked.
      if (z == eintrag || zeile_vor(eintrag, z)) break;
    }
    if (von < a.liste.size() && z == eintrag) zeile_waehlen(a, static_cast<int>(von), true);
  }
}

void artikel_in_kasse(ArtikelVerwaltung& a, bool vom_knopf) {
  if (vom_knopf) a.status.clear();
  int r = gewaehlte_zeile(a);
  if (r >= 0)
    a.buchen = ArtikelVerwaltung::Buchungswunsch{std::string(code_schluessel(a.liste[static_cast<size_t>(r)])), false,
                                                 vom_knopf};
  else if (vom_knopf)
    a.buchen = ArtikelVerwaltung::Buchungswunsch{"", false, true};
  a.sichtbar = false;
}

}  // namespace quovana
