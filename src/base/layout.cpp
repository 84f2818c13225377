/*
 * Aligns, pads and centres texts within a column width, and reads lines of a CR LF separated text
 * by index; left and right alignment share one break rule for texts that do not fit.
 */
#include "base/layout.h"

namespace quovana {

namespace {

// Breaks after the first blank: "ab cd" gives " ab \r\n cd". Without a blank, the first line holds
// only its blank, so "abc" gives " \r\n abc".
std::string umbrechen(std::string_view intext) {
  auto blank = intext.find(' ');
  size_t p = blank == std::string_view::npos ? 0 : blank + 1;
  std::string ergebnis = " ";
  ergebnis += intext.substr(0, p);
  ergebnis += "\r\n ";
  ergebnis += intext.substr(p);
  return ergebnis;
}

}  // namespace

std::string textricht(int gesamtlang, std::string_view intext) {
  long l = static_cast<long>(intext.size());
  if (l < gesamtlang) return std::string(intext) + std::string(static_cast<size_t>(gesamtlang - l), ' ');
  // At width 10, an 11-character text passes unchanged and a 12-character one breaks.
  if (l <= gesamtlang + 1) return std::string(intext);
  return umbrechen(intext);
}

std::string gesricht(int gesamtlang, std::string_view intext) {
  long l = static_cast<long>(intext.size());
  if (l <= gesamtlang) return std::string(static_cast<size_t>(gesamtlang - l), ' ') + std::string(intext);
  return umbrechen(intext);
}

std::string zentriert(int gesamtlang, std::string_view intext) {
  long l = static_cast<long>(intext.size());
  long d = gesamtlang - l;
  // Texts longer than the width come back unchanged.
  if (d < 0) return std::string(intext);
  std::string links(static_cast<size_t>(d / 2), ' ');
  std::string ergebnis = links + std::string(intext) + links;
  // Width 10, text 5: two blanks on each side make 9 characters, so one more blank goes right.
  if (static_cast<long>(ergebnis.size()) < gesamtlang) ergebnis += ' ';
  return ergebnis;
}

int maxzeile(std::string_view text) {
  int n = 0;
  // Counts CR LF pairs: "a\r\nb" gives 1, and a text without any gives 0.
  for (size_t p = text.find("\r\n"); p != std::string_view::npos; p = text.find("\r\n", p + 2)) ++n;
  return n;
}

std::string GetLine(std::string_view text, int index) {
  if (index < 0) return "";
  size_t anfang = 0;
  for (int i = 0; i < index; ++i) {
    auto p = text.find("\r\n", anfang);
    if (p == std::string_view::npos) return "";
    anfang = p + 2;
  }
  auto ende = text.find("\r\n", anfang);
  std::string_view zeile = text.substr(anfang, ende == std::string_view::npos ? std::string_view::npos : ende - anfang);
  return std::string(zeile.substr(0, 256));
}

}  // namespace quovana
