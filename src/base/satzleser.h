#pragma once
// The comma-separated values of the till's text files, read as sequential input reads them:
// leading blanks skipped, a value in double quotes taken without them, any other value ending
// at a comma or a line end. The files differ in a few rules; each kind of file has its preset.
#include <string>
#include <string_view>
#include <vector>

namespace quovana {

struct Feldregeln {
  bool leerzeilen_ueberspringen;  // line ends before a value are skipped, so empty lines give no value
  bool tabulator_ist_blank;       // a tab counts as a blank where blanks are skipped or cut
  bool rechts_kuerzen;            // trailing blanks of an unquoted value are cut
  bool anfuehrung_bis_feldende;   // a quoted value ends only at a quote followed by a comma or line end
  bool endkomma_gibt_feld;        // a comma at the very end of the text opens one more, empty value

  // The settings file: one value per line, read from the start of the line.
  static const Feldregeln einstellungsdatei;
  // The printer files: values in a row, a quote inside a quoted font or printer name survives.
  static const Feldregeln druckerdateien;
  // The day totals: one number per line, empty lines between them do not count.
  static const Feldregeln tagessummen;
};

class Satzleser {
 public:
  Satzleser(std::string_view text, const Feldregeln& regeln) : t_(text), r_(regeln) {}
  // The next value; false at the end of the text.
  bool naechster(std::string& wert);

 private:
  bool blank(char c) const { return c == ' ' || (r_.tabulator_ist_blank && c == '\t'); }
  std::string_view t_;
  Feldregeln r_;
  size_t p_ = 0;
  bool offenes_komma_ = false;
};

// Every value of a text.
std::vector<std::string> alle_werte(std::string_view text, const Feldregeln& regeln);
// The first value of a text ("" when it holds none).
std::string erster_wert(std::string_view text, const Feldregeln& regeln);

// The lines of a text as written with CR LF (a lone LF or CR ends a line as well); a final
// line end does not open another line.
std::vector<std::string> zeilen_teilen(std::string_view text);

}  // namespace quovana
