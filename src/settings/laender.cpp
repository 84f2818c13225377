#include "settings/laender.h"

#include "base/zahltext.h"

namespace quovana {

const std::vector<Land>& laendertabelle() {
  // Rates as in force in December 2026.
  static const std::vector<Land> tabelle = {
      {w1252("Schweiz"), "CH", {w1252("Schweiz")}, 8.1, 2.6},
      {w1252("Liechtenstein"), "LI", {w1252("Liechtenstein")}, 8.1, 2.6},
      {w1252("Deutschland"), "DE", {w1252("Deutschland")}, 19, 7},
      {w1252("Österreich"), "AT", {w1252("Österreich")}, 20, 10},
      {w1252("Belgien"), "BE", {w1252("Belgique"), w1252("Belgien")}, 21, 6},
      {w1252("Dänemark"), "DK", {w1252("Danmark"), w1252("Kongeriget Danmark"), w1252("Dänemark")}, 25, 0},
      {w1252("Frankreich"), "FR", {w1252("France"), w1252("Frankreich")}, 20, 5.5},
      {w1252("Irland"), "IE", {w1252("Ireland"), w1252("Irland")}, 23, 13.5},
      {w1252("Italien"), "IT", {w1252("Italien")}, 22, 10},
      {w1252("Spanien"), "ES", {w1252("España"), w1252("Reino de España"), w1252("Spanien")}, 21, 10},
      {w1252("Schweden"), "SE", {w1252("Sverige"), w1252("Konungariket Sverige"), w1252("Schweden")}, 25, 12},
      {w1252("Finnland"), "FI", {w1252("Finland"), w1252("Finnland")}, 25.5, 13.5},
      {w1252("Tschechische Republik"), "CZ", {w1252("Tschechische Republik")}, 21, 12},
      {w1252("Niederlande"), "NL", {w1252("Nederland"), w1252("Niederlande")}, 21, 9},
      {w1252("Ungarn"), "HU", {w1252("Ungarn")}, 27, 5},
      {w1252("Slowakei"), "SK", {w1252("Slowakei")}, 23, 19},
      {w1252("Luxemburg"), "LU", {w1252("Luxemburg")}, 17, 8},
  };
  return tabelle;
}

std::string landname_aus_gebiet(std::string_view kuerzel, const std::string& eigener_name) {
  for (const auto& land : laendertabelle())
    if (land.kuerzel == kuerzel) return land.name;
  return eigener_name;
}

const Land* land_suchen(const std::string& landname) {
  const Land* treffer = nullptr;
  for (const auto& land : laendertabelle())
    for (const auto& n : land.namen)
      if (n == landname) treffer = &land;
  return treffer;
}

}  // namespace quovana
