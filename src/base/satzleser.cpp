/*
 * Splits a text view into values, one per call of naechster. Between calls the reader keeps its
 * position and a pending final comma, and it follows one of three rule presets. alle_werte and
 * erster_wert each run a fresh reader from the start of the text.
 */
#include "base/satzleser.h"

namespace quovana {

const Feldregeln Feldregeln::einstellungsdatei = {false, true, false, false, false};
const Feldregeln Feldregeln::druckerdateien = {false, false, true, true, true};
const Feldregeln Feldregeln::tagessummen = {true, true, true, false, false};

bool Satzleser::naechster(std::string& wert) {
  const size_t n = t_.size();
  if (r_.leerzeilen_ueberspringen)
    while (p_ < n && (blank(t_[p_]) || t_[p_] == '\r' || t_[p_] == '\n')) ++p_;
  if (p_ >= n) {
    // A text ending in a comma yields one more, empty value before false.
    if (!offenes_komma_) return false;
    offenes_komma_ = false;
    wert.clear();
    return true;
  }
  offenes_komma_ = false;
  while (p_ < n && blank(t_[p_])) ++p_;
  wert.clear();
  if (p_ < n && t_[p_] == '"') {
    ++p_;
    // A quote stays in the value unless only blanks, then a comma or line end, follow it: "a"b",x
    // reads a"b. An unclosed quote runs to the end of the text.
    if (r_.anfuehrung_bis_feldende) {
      while (p_ < n) {
        if (t_[p_] == '"') {
          size_t j = p_ + 1;
          while (j < n && blank(t_[j])) ++j;
          if (j >= n || t_[j] == ',' || t_[j] == '\r' || t_[j] == '\n') {
            p_ = j;
            break;
          }
        }
        wert += t_[p_++];
      }
    } else {
      // Characters after the closing quote are not dropped: "ab"cd,x gives ab, then cd, then x.
      size_t ende = t_.find('"', p_);
      if (ende == std::string_view::npos) ende = n;
      wert.assign(t_.substr(p_, ende - p_));
      p_ = ende < n ? ende + 1 : n;
    }
  } else {
    size_t ende = t_.find_first_of(",\r\n", p_);
    if (ende == std::string_view::npos) ende = n;
    wert.assign(t_.substr(p_, ende - p_));
    p_ = ende;
    if (r_.rechts_kuerzen)
      while (!wert.empty() && blank(wert.back())) wert.pop_back();
  }
  // The delimiter that ended the value.
  while (p_ < n && blank(t_[p_])) ++p_;
  if (p_ < n && t_[p_] == ',') {
    ++p_;
    if (p_ >= n && r_.endkomma_gibt_feld) offenes_komma_ = true;
  } else {
    // At most one CR and one LF are taken, so a second line end starts the next call, which yields
    // an empty value unless line ends are skipped.
    if (p_ < n && t_[p_] == '\r') ++p_;
    if (p_ < n && t_[p_] == '\n') ++p_;
  }
  return true;
}

std::vector<std::string> alle_werte(std::string_view text, const Feldregeln& regeln) {
  std::vector<std::string> werte;
  Satzleser leser(text, regeln);
  std::string wert;
  while (leser.naechster(wert)) werte.push_back(wert);
  return werte;
}

std::string erster_wert(std::string_view text, const Feldregeln& regeln) {
  Satzleser leser(text, regeln);
  std::string wert;
  return leser.naechster(wert) ? wert : std::string();
}

std::vector<std::string> zeilen_teilen(std::string_view text) {
  std::vector<std::string> zeilen;
  size_t anfang = 0;
  while (anfang < text.size()) {
    size_t ende = text.find_first_of("\r\n", anfang);
    if (ende == std::string_view::npos) {
      zeilen.emplace_back(text.substr(anfang));
      break;
    }
    zeilen.emplace_back(text.substr(anfang, ende - anfang));
    anfang = ende + 1;
    // CR LF is one line end and a lone CR or LF is another: "a\n\nb" gives a, "" and b, while
    // "a\r\n" gives only a.
    if (text[ende] == '\r' && anfang < text.size() && text[anfang] == '\n') ++anfang;
  }
  return zeilen;
}

}  // namespace quovana
