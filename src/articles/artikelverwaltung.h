#pragma once
// The article window as a record and its operations: the sorted list of article lines, the
// four input fields, the pending edit and the origin of the last lookup. The window shows this
// record and forwards presses and keys to these operations.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "articles/artikeldatei.h"
#include "base/kassendaten.h"
#include "base/meldung.h"

namespace quovana {

struct ArtikelVerwaltung {
  enum class Feld { ean, bezeichnung, preis, satz };

  ArtikelListe liste;          // article lines, sorted without regard to case
  std::vector<char> markiert;      // selection, parallel to `liste`
  int letzte_zeile = -1;           // last clicked or selected row
  // The row taken out by "bearbeiten" and not yet saved. It stays in the article file.
  struct Bearbeitung {
    size_t index;
    std::string zeile;
  };
  std::optional<Bearbeitung> bearbeitung;
  int herkunft = 0;  // 1: the last lookup came from the till's entry field
  ArtikelFelder felder;
  std::string status;      // the red notice line
  std::string strichcode;  // the code shown under the barcode picture
  std::string satz_hinweis;
  Feld fokus = Feld::ean;
  bool sichtbar = false;
  bool geladen = false;
  // The article file exists but could not be read whole: it is kept as it is, the list stays
  // empty and nothing is saved over it.
  bool datei_unvollstaendig = false;
  // A line the window asks the till to book, served by the till once the operation returned:
  // the saved article's code typed into the price field and entered (`als_eingabe`), or the
  // selected article looked up directly.
  struct Buchungswunsch {
    std::string code;
    bool als_eingabe = false;
    bool fokus_zur_kasse = false;
  };
  std::optional<Buchungswunsch> buchen;
  // What the last operation has to tell the owner in a message box; the window shows it and
  // clears it.
  std::optional<Meldung> meldung;
  // Raised whenever the list itself changed (rows added or removed), so a view can reset.
  unsigned listen_stand = 0;
};

// Window creation: the list from the article file, the VAT hint.
void artikel_laden(ArtikelVerwaltung& a, Kassendaten& k);
// Each activation: rows deselected, VAT hint set again.
void artikel_aktivieren(ArtikelVerwaltung& a, Kassendaten& k);
// F1 at the till: the window is shown (created and filled the first time).
void artikel_zeigen(ArtikelVerwaltung& a, Kassendaten& k);
// A code the lookup did not find: the window is filled with it, the description to be typed.
void artikel_vorbelegen(ArtikelVerwaltung& a, Kassendaten& k, const std::string& code);

// An input field as typed; cut to the field's width like the field's own limit.
void artikel_feld_setzen(ArtikelVerwaltung& a, ArtikelVerwaltung::Feld feld, const std::string& text);
// A key pressed in the EAN field while it holds 12 characters: rows holding them are marked.
void ean_taste(ArtikelVerwaltung& a);
// A character typed into the price field as the field accepts it (0: refused).
char preis_zeichen(const ArtikelVerwaltung& a, const Kassendaten& k, char c);
// The price field lost the focus: two decimals, when the number is readable and still fits.
void preis_verlassen(ArtikelVerwaltung& a, Kassendaten& k);
// A row clicked in the list (`zusatz`: added to the selection instead of replacing it).
void zeile_waehlen(ArtikelVerwaltung& a, int zeile, bool zusatz = false);
void auswahl_aufheben(ArtikelVerwaltung& a);
// The row the list buttons act on, -1 when none is selected.
int gewaehlte_zeile(const ArtikelVerwaltung& a);

// "Speichern". false when nothing was saved, and `meldung` says why: a field empty, a code of
// blanks only ("EAN fehlt"), the code already listed, or the file not writable.
bool artikel_sichern(ArtikelVerwaltung& a, Kassendaten& k);
// "Markierten Artikel bearbeiten".
void artikel_bearbeiten(ArtikelVerwaltung& a);
// "Markierten Artikel löschen", in two steps: the question to ask the owner (none when no row
// is selected or the file is locked, which leaves its `meldung`), then, on yes, the deletion.
std::optional<Meldung> artikel_loeschen_frage(ArtikelVerwaltung& a);
void artikel_loeschen(ArtikelVerwaltung& a, Kassendaten& k);
// "Abbruch - Artikelverwaltung beenden".
void artikel_abbrechen(ArtikelVerwaltung& a);
// "Suchen".
void artikel_suchen(ArtikelVerwaltung& a, Kassendaten& k, const std::string& begriff);
// The insert button, Enter or F1 in the list: the selected article onto the receipt.
void artikel_in_kasse(ArtikelVerwaltung& a, bool vom_knopf);

// Everything the article file has to hold now: the list, and a pending edit's row with it.
ArtikelListe zu_speichernde_liste(const ArtikelVerwaltung& a);

}  // namespace quovana
