#pragma once
// `farbe.txt` in the program folder: three whole numbers red, green, blue (0 … 255), separated
// by commas or line breaks, that give the till window its background. The program only reads it.
#include <filesystem>
#include <optional>
#include <string_view>

namespace quovana {

struct Farbe {
  int rot = 0, gruen = 0, blau = 0;
  bool operator==(const Farbe&) const = default;
};

// The colour in a file's bytes; nothing when fewer than three numbers can be read.
std::optional<Farbe> farbe_aus_text(std::string_view text);
// `farbe_lesen`: the colour of `farbe.txt` in `ordner`; nothing when it is missing, unreadable
// or malformed (the window then keeps its colour).
std::optional<Farbe> farbe_lesen(const std::filesystem::path& ordner);

}  // namespace quovana
