/*
 * Holds a fixed table of countries, each with a German name, a two-letter code, the local names it
 * answers to and two VAT rates. It also looks a row up either by territory code or by any of its
 * local names.
 */
#include "settings/laender.h"

#include "base/zahltext.h"

namespace quovana {

// The table is built once, on the first call, as a function-local static, and is returned by
// reference. Pointers to its rows therefore stay valid for the rest of the program.
const std::vector<Land>& laendertabelle() {
  // Rates as in force in December 2026.
  static const std::vector<Land> tabelle = {
      {w1252("Schweiz"), "CH", {w1252("Schweiz")}, 810, 260},
      {w1252("Liechtenstein"), "LI", {w1252("Liechtenstein")}, 810, 260},
      {w1252("Deutschland"), "DE", {w1252("Deutschland")}, 1900, 700},
      {w1252("Österreich"), "AT", {w1252("Österreich")}, 2000, 1000},
      {w1252("Belgien"), "BE", {w1252("Belgique"), w1252("Belgien")}, 2100, 600},
      {w1252("Dänemark"), "DK", {w1252("Danmark"), w1252("Kongeriget Danmark"), w1252("Dänemark")}, 2500, 0},
      {w1252("Frankreich"), "FR", {w1252("France"), w1252("Frankreich")}, 2000, 550},
      {w1252("Irland"), "IE", {w1252("Ireland"), w1252("Irland")}, 2300, 1350},
      {w1252("Italien"), "IT", {w1252("Italien")}, 2200, 1000},
      {w1252("Spanien"), "ES", {w1252("España"), w1252("Reino de España"), w1252("Spanien")}, 2100, 1000},
      {w1252("Schweden"), "SE", {w1252("Sverige"), w1252("Konungariket Sverige"), w1252("Schweden")}, 2500, 1200},
      {w1252("Finnland"), "FI", {w1252("Finland"), w1252("Finnland")}, 2550, 1350},
      {w1252("Tschechische Republik"), "CZ", {w1252("Tschechische Republik")}, 2100, 1200},
      {w1252("Niederlande"), "NL", {w1252("Nederland"), w1252("Niederlande")}, 2100, 900},
      {w1252("Ungarn"), "HU", {w1252("Ungarn")}, 2700, 500},
      {w1252("Slowakei"), "SK", {w1252("Slowakei")}, 2300, 1900},
      {w1252("Luxemburg"), "LU", {w1252("Luxemburg")}, 1700, 800},
  };
  return tabelle;
}

std::string landname_aus_gebiet(std::string_view kuerzel, const std::string& eigener_name) {
  // Linear scan in table order; the first row whose code is equal wins. The comparison is
  // case-sensitive, so "ch" matches no row.
  for (const auto& land : laendertabelle())
    if (land.kuerzel == kuerzel) return land.name;
  // Unknown or empty code: the caller's own name comes back unchanged.
  return eigener_name;
}

const Land* land_suchen(const std::string& landname) {
  // There is no early return: every name of every row is checked and the last match is kept. A
  // name listed in two rows would give the later row. Example: "Belgien" is found in the Belgium
  // row.
  const Land* treffer = nullptr;
  for (const auto& land : laendertabelle())
    for (const auto& n : land.namen)
      if (n == landname) treffer = &land;
  // nullptr when no name matches.
  return treffer;
}

}  // namespace quovana
