#pragma once
// The viewer of archived receipts and closings: the month folders, their receipt and closing
// files, and a file's text as the viewer shows it.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "base/kassendaten.h"

namespace quovana {

// The month folders of the program folder ("bons" and more, no extension), newest month
// first; names that are no month come last in name order.
std::vector<std::string> monatsordner_liste(const Kassendaten& k);
// The files of a month folder whose names match "Bon*.txt" or "Ab*.txt" (any case), in name
// order. A name that is not a plain folder name gives an empty list.
std::vector<std::string> ansicht_dateien(const Kassendaten& k, const std::string& monat);
// The file's lines each preceded by one blank and followed by CR LF; "" when it is gone.
std::string ansicht_text(const Kassendaten& k, const std::string& monat, const std::string& datei);

// How the lists name a month folder (Windows-1252): "bons12-2026" -> "Dezember 2026"; another
// name as it is.
std::string monat_anzeige(const std::string& monat);
// How the lists name a file: a day's receipts by the locale's short date ("bon12-13-2026.txt"
// -> "13.12.2026"), a closing as "Abschluss 13.12.2026", its further closings of that date
// ("+1", "+2") as "Abschluss 13.12.2026 (2)", "(3)"; another name as it is.
std::string datei_anzeige(const Gebietsschema& ort, const std::string& datei);

// A day file can grow far beyond what a text view holds at once (a broken printer loop, a
// file from elsewhere): the viewer shows it in pages of whole lines and cuts very long lines.
inline constexpr size_t ansicht_seitenzeilen = 2000;
inline constexpr size_t ansicht_zeilenlaenge = 1000;

// Where the pages of one file begin; found by reading the file once in blocks, so memory
// stays small whatever the file's size.
struct AnsichtSeiten {
  std::filesystem::path pfad;
  std::vector<uint64_t> anfaenge;  // byte position of each page's first line; at least one
  uint64_t groesse = 0;
  size_t anzahl() const { return anfaenge.size(); }
};
// Nothing when the file is gone or cannot be read. `fortschritt` (bytes read so far, size)
// is called after every block.
std::optional<AnsichtSeiten> ansicht_seiten(const Kassendaten& k, const std::string& monat, const std::string& datei,
                                            const std::function<void(uint64_t, uint64_t)>& fortschritt = {});
// Page `seite` (from 0) in the form of `ansicht_text`, each line cut after
// `ansicht_zeilenlaenge` bytes; "" when the file cannot be read any more.
std::string ansicht_seite(const AnsichtSeiten& s, size_t seite);

}  // namespace quovana
