#pragma once
// The working copy of the till's configuration: what the settings window, the company data
// window and the printer window show. The settings file and the printer files are read into
// and written from this record.
#include <array>
#include <string>

namespace quovana {

// How receipts and reports reach paper. The till's one record of it: the settings file's line
// 21 ("Epson" for `direkt`, "normal" otherwise), the printer window's two boxes and every print
// path read this value.
enum class Druckermodus {
  direkt,  // ESC/POS bytes at `port` ("Direkt-Druck aktivieren( z.B. TM88II , Star SP200,TSP usw. )")
  system,  // the operating system's current printer ("Windows-Standard-Drucker verwenden")
  fest,    // the operating-system printer `fester_drucker` ("Immer den ausgewählten Drucker verwenden")
  // Neither box ticked and no fixed printer: prints as `system` does, but a payment prints no
  // receipt by itself.
  keiner,
};

struct DruckerOptionen {
  Druckermodus modus = Druckermodus::keiner;
  std::string port;                // "Com1" … "Com8", "LPT1", "LPT2"; "" for none
  std::string fester_drucker;      // device name of the fixed operating-system printer, "" for none
  std::string verschiebung = "0";  // left shift in mm, as typed
  std::string schriftgroesse = "8";
  std::string schriftart = "Courier New";
  bool abschneiden = false;    // "Bon abschneiden"
  std::string vorschub = "0";  // "Zeilen-Vorschub am Bon-Ende   (0 - 10)"
  bool lade = false;           // "Impuls für Kassenlade (Lade auf)"
  bool immer_drucken = false;  // "Bei Zahlvorgang immer einen Bon drucken"
  bool logo1 = false;
  bool logo2 = false;
  bool display = false;               // "Kundendisplay-Ausgabe einschalten"
  bool display_eigener_port = false;  // "eigenen Com-Port für Display verwenden"
  int display_port = -1;              // 0 … 7 for Com1 … Com8 (DP.txt), -1 for none
};

// How the last reading of the settings file ended.
enum class Lesestand {
  ungelesen,    // not read yet
  keine_datei,  // no settings file
  unlesbar,     // the file exists but could not be read: nothing was taken from it
  beschaedigt,  // the file ended before line 21: only the values before the end were taken
  gelesen,      // lines 1-21 were read (lines 22-30 as far as the file has them)
};

struct Einstellungen {
  // Groups F5, F6, F7, F8, EAN1, EAN2, EAN3: names and VAT codes as the settings window shows them.
  // The EAN names show their design texts until the first read of the settings file.
  std::array<std::string, 7> gruppen_name = {
      "Ware 19%",           "Ware 7%",           "Ware 0%", "Bezeichnung", "EAN mit MWST-Satz1",
      "EAN mit MWST-Satz2", "EAN mit MWST-Satz3"};
  std::array<std::string, 7> gruppen_satz = {"1", "2", "3", "3", "1", "2", "3"};
  // Company address lines (fixed installation data), footer line and extra line.
  std::array<std::string, 4> firma;
  std::string schlusszeile;  // "Untere Schlußzeile beim Bon"
  std::string zusatzzeile;   // "Zusatzzeile z.B. Steuernummer o.ä."
  DruckerOptionen drucker;

  Lesestand lesestand = Lesestand::ungelesen;
  // true once the address lines came from the settings file or the first-start dialog; until
  // then a save keeps the address lines the file already holds.
  bool firma_gelesen = false;
};

}  // namespace quovana
