#pragma once
// The 40-column layout of receipts, reports and display texts. Pure text functions.
#include <string>
#include <string_view>

namespace quovana {

inline constexpr int bon_breite = 40;
inline const std::string linie_minus(40, '-');
inline const std::string linie_unterstrich(40, '_');
inline const std::string linie_raute(40, '#');
inline const std::string crlf = "\r\n";

// Left-aligned and padded to `gesamtlang`; one character too long passes unchanged; longer
// texts break after their first word into two lines, each starting with a blank.
std::string textricht(int gesamtlang, std::string_view intext);
// Right-aligned in `gesamtlang`; a longer text breaks as in `textricht`.
std::string gesricht(int gesamtlang, std::string_view intext);
// Centred in `gesamtlang`, the odd blank on the right.
std::string zentriert(int gesamtlang, std::string_view intext);
// Index of the last line of a CR LF separated text.
int maxzeile(std::string_view text);
// Line `index` (from 0) without its CR LF, at most 256 characters; "" beyond the last line.
std::string GetLine(std::string_view text, int index);

}  // namespace quovana
