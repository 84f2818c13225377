#include "settings/farbe.h"

#include <algorithm>
#include <charconv>
#include <string>
#include <vector>

#include "base/dateien.h"
#include "base/zahltext.h"

namespace quovana {

std::optional<Farbe> farbe_aus_text(std::string_view text) {
  // Sequential input: items end at a comma or a line break; a line break (CR LF, or a comma
  // followed by one) ends one item only.
  std::vector<std::string> teile;
  std::string feld;
  bool nach_komma = false;
  for (size_t i = 0; i <= text.size(); ++i) {
    const char c = i < text.size() ? text[i] : '\n';
    if (c == ',' || c == '\r' || c == '\n') {
      const bool leer = trim(feld).empty();
      if (!(leer && (c == '\r' || c == '\n') && (nach_komma || teile.empty() || feld.empty()))) teile.push_back(feld);
      nach_komma = c == ',';
      feld.clear();
      if (teile.size() == 3) break;
    } else {
      feld += c;
      if (c != ' ') nach_komma = false;
    }
  }
  if (teile.size() < 3) return std::nullopt;
  int werte[3];
  for (size_t i = 0; i < 3; ++i) {
    const std::string t = trim(teile[i]);
    int w = 0;
    auto [ende, fehler] = std::from_chars(t.data(), t.data() + t.size(), w);
    if (t.empty() || fehler != std::errc() || ende != t.data() + t.size()) return std::nullopt;
    // Colour parts are clamped to 0 … 255 as the colour function takes them.
    werte[i] = std::clamp(w, 0, 255);
  }
  return Farbe{werte[0], werte[1], werte[2]};
}

std::optional<Farbe> farbe_lesen(const std::filesystem::path& ordner) {
  std::optional<std::string> inhalt = datei_lesen(ordner / "farbe.txt");
  if (!inhalt) return std::nullopt;
  return farbe_aus_text(*inhalt);
}

}  // namespace quovana
