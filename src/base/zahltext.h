#pragma once
// Number texts of the till: every amount and number that becomes text, or is read back from
// text, passes through here. Nobody formats an amount by hand.
#include <cstdint>
#include <string>
#include <string_view>

#include "base/werte.h"

namespace quovana {

// Signed-number form: one leading blank for a number that is not negative (" 124", "-5").
// Whole numbers are written without decimals; others with "." and as few digits as read back.
std::string zahl_text(double wert);
// A whole number in the same form (a receipt number: " 42").
std::string nummer_text(std::int64_t wert);

// Leading-number rule: leading blanks are skipped, only "." is a decimal point, reading stops
// at the first other character; text without a number reads as 0.
double fuehrende_zahl(std::string_view text);

// Locale rule: the whole text (blanks around it allowed) must be a number written with the
// locale's decimal separator `dez`. Returns false and leaves `wert` alone otherwise.
bool lokale_zahl(std::string_view text, std::string_view dez, double& wert);

// Format "0.00": two decimals with the locale's separator. A tie is rounded half away from
// zero on the decimal value the number prints as (1.005 gives 1,01; 2.675 gives 2,68).
std::string format_00(double wert, std::string_view dez);
// Format "0.00 ": the same with one trailing blank.
std::string format_00_blank(double wert, std::string_view dez);
// The two formats for an amount in whole cents (469 gives "4,69", -5 "-0,05"), written from the
// digits of the cents, so every amount prints exactly, however large.
inline std::string cent_format_00(Cent cent, std::string_view dez) {
  // The magnitude as unsigned: the smallest Cent has none of its own.
  const std::uint64_t betrag = cent < 0 ? 0 - static_cast<std::uint64_t>(cent) : static_cast<std::uint64_t>(cent);
  std::string t = cent < 0 ? "-" : "";
  t += std::to_string(betrag / 100);
  t += dez;
  t += static_cast<char>('0' + betrag % 100 / 10);
  t += static_cast<char>('0' + betrag % 10);
  return t;
}
inline std::string cent_format_00_blank(Cent cent, std::string_view dez) { return cent_format_00(cent, dez) + " "; }
// Format "0.00" applied to a text: a text the locale reads as a number is formatted, any
// other text (the empty one too) comes back unchanged.
std::string format_00_text(const std::string& text, std::string_view dez);

// Amount text with two decimals and a decimal comma into a cents text (" 1250" for 12,50).
// An empty text becomes "00"; the first "." is removed; both changes reach the caller's text.
std::string komma_in_cent(std::string& text);
// The text without its first ".".
std::string punkt_entfernen(const std::string& text);

// Replace up to `anzahl` occurrences of `suche` from the 1-based position `start` on;
// `vergleich` non-zero compares case-insensitively (ASCII and Windows-1252 letters).
std::string text_ersetzen(const std::string& text, const std::string& suche, const std::string& ersatz, long start = 1,
                          long anzahl = 2147483647, int vergleich = 0);

// The lower-case form of one Windows-1252 character (A-Z and the accented capitals).
unsigned char klein_1252(unsigned char c);

// Windows-1252 text from a UTF-8 literal of the source code; characters that Windows-1252
// lacks become "?".
std::string w1252(std::string_view utf8);
// UTF-8 from Windows-1252 (for tests and file names; the windows use Qt's converter).
std::string utf8(std::string_view w1252_text);

std::string trim(std::string_view text);

// A day or month as two digits ("03"), as file names of the archive and the journal use it.
std::string zweistellig(int n);

}  // namespace quovana
