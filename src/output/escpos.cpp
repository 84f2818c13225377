#include "output/escpos.h"

#include <array>

namespace quovana::escpos {

namespace {

// Windows-1252 bytes 0x80 … 0xFF on the receipt printer (code page 437), generated once with
// iconv -f WINDOWS-1252 -t CP437 (tests/output/escpos_test.cpp compares it with iconv). A
// character the printer has goes out as its one byte; one it lacks as a readable ASCII
// substitute, so a Spanish or French text stays legible instead of printing foreign signs.
// "?" stands only for the five bytes Windows-1252 leaves undefined.
constexpr std::array<std::string_view, 128> cp437 = {
    // 0x80
    "EUR", "?", ",", "\x9F", "\"", "...", "+", "+", "^", "o/oo", "S", "<", "OE", "?", "Z", "?",
    // 0x90
    "?", "'", "'", "\"", "\"", "*", "-", "-", "~", "TM", "s", ">", "oe", "?", "z", "Y",
    // 0xA0
    "\xFF", "\xAD", "\x9B", "\x9C", "*", "\x9D", "|", "S", "\"", "(C)", "\xA6", "\xAE", "\xAA", "-", "(R)", "-",
    // 0xB0
    "\xF8", "\xF1", "\xFD", "3", "'", "\xE6", "P", "\xFA", ",", "1", "\xA7", "\xAF", "\xAC", "\xAB", "3/4", "\xA8",
    // 0xC0
    "A", "A", "A", "A", "\x8E", "\x8F", "\x92", "\x80", "E", "\x90", "E", "E", "I", "I", "I", "I",
    // 0xD0
    "D", "\xA5", "O", "O", "O", "O", "\x99", "x", "O", "U", "U", "U", "\x9A", "Y", "Th", "\xE1",
    // 0xE0
    "\x85", "\xA0", "\x83", "a", "\x84", "\x86", "\x91", "\x87", "\x8A", "\x82", "\x88", "\x89", "\x8D", "\xA1", "\x8C",
    "\x8B",
    // 0xF0
    "d", "\xA4", "\x95", "\xA2", "\x93", "o", "\x94", "\xF6", "o", "\x97", "\xA3", "\x96", "\x81", "y", "th", "\x98"};

}  // namespace

std::string zeichen_umsetzen(std::string_view text) {
  std::string aus;
  aus.reserve(text.size());
  for (char c : text) {
    auto b = static_cast<unsigned char>(c);
    if (b < 0x80)
      aus += c;
    else
      aus += cp437[b - 0x80];
  }
  return aus;
}

}  // namespace quovana::escpos
