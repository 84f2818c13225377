#pragma once
// The countries the till knows, with the two VAT rates in force for each.
#include <string>
#include <string_view>
#include <vector>

#include "base/werte.h"

namespace quovana {

struct Land {
  std::string name;                // German name, Windows-1252
  std::string kuerzel;             // two-letter territory code of the locale
  std::vector<std::string> namen;  // names that match the locale's country name
  Satz normalsatz = 0;             // standard rate (hundredths of a percent)
  Satz ermaessigt = 0;             // reduced rate
};

const std::vector<Land>& laendertabelle();

// The country name the till works with: the German name for a territory of the table,
// otherwise the locale's own name of the country.
std::string landname_aus_gebiet(std::string_view kuerzel, const std::string& eigener_name);

// The table row whose names contain `landname` (the last match), or nullptr.
const Land* land_suchen(const std::string& landname);

}  // namespace quovana
