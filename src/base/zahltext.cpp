/*
 * Converts between numbers and the till's texts, and between UTF-8 and Windows-1252. Two-decimal
 * formats are built from decimal text: kuerzeste_dezimal writes the shortest fixed digits, and
 * runde_zwei rounds those digits. fuehrende_zahl accepts any text and reads the number that leads
 * it, while lokale_zahl accepts only a text that is wholly one number. text_ersetzen reuses one
 * scratch buffer per thread across its calls.
 */
#include "base/zahltext.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace quovana {

namespace {

bool ist_ziffer(char c) { return c >= '0' && c <= '9'; }

// Shortest decimal text of a double in fixed notation, "." as separator, no exponent.
std::string kuerzeste_dezimal(double wert) {
  // 400 characters hold the fixed form of every finite double; the longest needs a few hundred.
  std::array<char, 400> puffer{};
  auto [ende, fehler] = std::to_chars(puffer.data(), puffer.data() + puffer.size(), wert, std::chars_format::fixed);
  if (fehler != std::errc()) return "0";
  return std::string(puffer.data(), ende);
}

// Rounds a non-negative decimal text ("123.4567") to two decimals, a tie away from zero.
std::string runde_zwei(const std::string& dezimal) {
  std::string ganz = dezimal;
  std::string bruch;
  auto punkt = dezimal.find('.');
  if (punkt != std::string::npos) {
    ganz = dezimal.substr(0, punkt);
    bruch = dezimal.substr(punkt + 1);
  }
  if (ganz.empty()) ganz = "0";
  // Only the third decimal decides: "2.675" becomes the digits 267, then 268, giving "2.68".
  bool aufrunden = bruch.size() > 2 && bruch[2] >= '5';
  // Pads a short fraction with zeros: "5" becomes "50", and no fraction becomes "00".
  bruch.resize(2, '0');
  std::string ziffern = ganz + bruch;
  if (aufrunden) {
    int i = static_cast<int>(ziffern.size()) - 1;
    while (i >= 0) {
      if (ziffern[static_cast<size_t>(i)] == '9') {
        ziffern[static_cast<size_t>(i)] = '0';
        --i;
      } else {
        ++ziffern[static_cast<size_t>(i)];
        break;
      }
    }
    // A carry through every digit adds a 1 in front: "9.999" gives 999, then 000, then 1000,
    // printed as "10.00".
    if (i < 0) ziffern.insert(ziffern.begin(), '1');
  }
  return ziffern.substr(0, ziffern.size() - 2) + "." + ziffern.substr(ziffern.size() - 2);
}

}  // namespace

std::string zahl_text(double wert) {
  if (std::isnan(wert) || std::isinf(wert)) return " 0";
  std::string text;
  // Whole numbers below 1e18 go through long long. Others take to_chars's shortest round-trip
  // form, which may use an exponent: 1e20 prints as "1e+20".
  if (wert == std::trunc(wert) && std::fabs(wert) < 1e18) {
    text = std::to_string(static_cast<long long>(wert));
  } else {
    std::array<char, 64> puffer{};
    auto [ende, fehler] = std::to_chars(puffer.data(), puffer.data() + puffer.size(), wert);
    text = fehler == std::errc() ? std::string(puffer.data(), ende) : kuerzeste_dezimal(wert);
  }
  if (text == "-0") text = "0";
  // -0.0 compares as not negative, so it gets the blank too.
  return wert >= 0 || text == "0" ? " " + text : text;
}

std::string nummer_text(std::int64_t wert) { return wert >= 0 ? " " + std::to_string(wert) : std::to_string(wert); }

double fuehrende_zahl(std::string_view text) {
  size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  std::string zahl;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) zahl += text[i++];
  bool ziffern = false;
  while (i < text.size() && ist_ziffer(text[i])) {
    zahl += text[i++];
    ziffern = true;
  }
  if (i < text.size() && text[i] == '.') {
    zahl += text[i++];
    while (i < text.size() && ist_ziffer(text[i])) {
      zahl += text[i++];
      ziffern = true;
    }
  }
  if (!ziffern) return 0;
  if (zahl.back() == '.') zahl.pop_back();
  bool negativ = zahl[0] == '-';
  // from_chars rejects a leading '+', so the sign is removed here and applied afterwards.
  if (zahl[0] == '-' || zahl[0] == '+') zahl.erase(0, 1);
  if (!zahl.empty() && zahl[0] == '.') zahl.insert(zahl.begin(), '0');
  double wert = 0;
  std::from_chars(zahl.data(), zahl.data() + zahl.size(), wert);
  return negativ ? -wert : wert;
}

bool lokale_zahl(std::string_view text, std::string_view dez, double& wert) {
  // Only blanks are trimmed here; a tab makes the text fail.
  size_t a = 0, e = text.size();
  while (a < e && text[a] == ' ') ++a;
  while (e > a && text[e - 1] == ' ') --e;
  std::string_view t = text.substr(a, e - a);
  if (t.empty()) return false;
  size_t i = 0;
  bool negativ = false;
  if (t[0] == '-' || t[0] == '+') {
    negativ = t[0] == '-';
    ++i;
  }
  std::string zahl;
  bool ziffern = false;
  while (i < t.size() && ist_ziffer(t[i])) {
    zahl += t[i++];
    ziffern = true;
  }
  // With dez ",": "12,5" gives 12.5 and "-,5" gives -0.5, while "12.5" fails because its "." is
  // left unread.
  if (!dez.empty() && t.substr(i, dez.size()) == dez) {
    i += dez.size();
    zahl += '.';
    while (i < t.size() && ist_ziffer(t[i])) {
      zahl += t[i++];
      ziffern = true;
    }
  }
  if (!ziffern || i != t.size()) return false;
  if (zahl[0] == '.') zahl.insert(zahl.begin(), '0');
  if (zahl.back() == '.') zahl.pop_back();
  double w = 0;
  auto [p, fehler] = std::from_chars(zahl.data(), zahl.data() + zahl.size(), w);
  // A number beyond the double range fails in from_chars, and so the whole call fails.
  if (fehler != std::errc() || p != zahl.data() + zahl.size() || !std::isfinite(w)) return false;
  wert = negativ ? -w : w;
  return true;
}

std::string format_00(double wert, std::string_view dez) {
  if (!std::isfinite(wert)) wert = 0;
  bool negativ = wert < 0;
  std::string betrag = runde_zwei(kuerzeste_dezimal(std::fabs(wert)));
  // A negative value that rounds to zero loses its sign: -0.004 gives "0,00".
  if (betrag == "0.00") negativ = false;
  std::string ergebnis = negativ ? "-" : "";
  auto punkt = betrag.find('.');
  // The whole part gets no thousands separator: 1234.5 with "," gives "1234,50".
  ergebnis += betrag.substr(0, punkt);
  ergebnis += dez;
  ergebnis += betrag.substr(punkt + 1);
  return ergebnis;
}

std::string format_00_blank(double wert, std::string_view dez) { return format_00(wert, dez) + " "; }

std::string format_00_text(const std::string& text, std::string_view dez) {
  double wert = 0;
  if (!lokale_zahl(text, dez, wert)) return text;
  return format_00(wert, dez);
}

unsigned char klein_1252(unsigned char c) {
  // A-Z and the capitals 0xC0..0xDE (one code excepted) lie 32 below their small forms, and three
  // capitals of 0x80..0x9F lie 16 below theirs. 0x9F maps to 0xFF, and any other byte returns
  // unchanged.
  if (c >= 'A' && c <= 'Z') return static_cast<unsigned char>(c + 32);
  if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return static_cast<unsigned char>(c + 32);
  if (c == 0x8A || c == 0x8C || c == 0x8E) return static_cast<unsigned char>(c + 16);
  if (c == 0x9F) return 0xFF;
  return c;
}

std::string punkt_entfernen(const std::string& text) {
  auto p = text.find('.');
  if (text.empty() || p == std::string::npos) return text;
  // Only the first point goes: "1.234.5" gives "1234.5".
  return text.substr(0, p) + text.substr(p + 1);
}

std::string komma_in_cent(std::string& text) {
  if (text.empty()) text = "00";
  text = punkt_entfernen(text);
  auto komma = text.find(',');
  // A text without a comma comes back after the point is removed, with no leading blank: "12.50"
  // gives "1250".
  if (text.empty() || komma == std::string::npos) return text;
  // Joins the part before the comma to the last two characters of the text: "12,50" gives "1250",
  // and "1.234,56" gives "123456".
  std::string zusammen = text.substr(0, komma) + (text.size() >= 2 ? text.substr(text.size() - 2) : text);
  // Digits with an optional leading sign; reading stops at the first other character.
  size_t i = 0;
  bool negativ = false;
  if (i < zusammen.size() && (zusammen[i] == '-' || zusammen[i] == '+')) negativ = zusammen[i++] == '-';
  long long wert = 0;
  // Reading stops once wert reaches 10^17, so wert * 10 + 9 stays within long long.
  while (i < zusammen.size() && ist_ziffer(zusammen[i]) && wert < 100000000000000000LL) {
    wert = wert * 10 + (zusammen[i++] - '0');
  }
  if (negativ) wert = -wert;
  // Goes through zahl_text, so 1250 becomes " 1250".
  return zahl_text(static_cast<double>(wert));
}

namespace {

// Scratch buffer of the replace routine, kept between calls and never shrunk.
thread_local std::string ersetzen_puffer;

}  // namespace

std::string text_ersetzen(const std::string& text, const std::string& suche, const std::string& ersatz, long start,
                          long anzahl, int vergleich) {
  if (suche.empty() || anzahl <= 0) return text;
  // A start below 1 counts as 1; a start beyond the text leaves the text unchanged.
  size_t ab = start < 1 ? 0 : static_cast<size_t>(start - 1);
  if (ab >= text.size()) return text;

  auto finde = [&](size_t von) -> size_t {
    if (vergleich == 0) return text.find(suche, von);
    for (size_t i = von; i + suche.size() <= text.size(); ++i) {
      size_t k = 0;
      while (k < suche.size() &&
             klein_1252(static_cast<unsigned char>(text[i + k])) == klein_1252(static_cast<unsigned char>(suche[k])))
        ++k;
      if (k == suche.size()) return i;
    }
    return std::string::npos;
  };

  size_t fund = finde(ab);
  if (fund == std::string::npos) return text;

  if (suche.size() == ersatz.size()) {
    std::string ergebnis = text;
    long n = 0;
    while (fund != std::string::npos && n < anzahl) {
      ergebnis.replace(fund, ersatz.size(), ersatz);
      ++n;
      // The search resumes after each match, so matches never overlap. Because the lengths are
      // equal, positions in ergebnis stay the same as in text.
      fund = finde(fund + suche.size());
    }
    return ergebnis;
  }

  std::string& puffer = ersetzen_puffer;
  puffer.clear();
  if (puffer.capacity() < text.size()) puffer.reserve(text.size());
  size_t kopiert = 0;
  long n = 0;
  // Example: "aXbXc" with "X" replaced by "--" and anzahl 1 gives "a--bXc".
  while (fund != std::string::npos && n < anzahl) {
    puffer.append(text, kopiert, fund - kopiert);
    puffer.append(ersatz);
    kopiert = fund + suche.size();
    ++n;
    fund = finde(kopiert);
  }
  puffer.append(text, kopiert, std::string::npos);
  // The return copies the buffer, so the caller's string does not share it with later calls.
  return puffer;
}

namespace {

// Windows-1252 bytes 0x80..0x9F and the characters they stand for; the rest of the range
// 0xA0..0xFF equals Unicode.
constexpr std::array<char32_t, 32> sonderzeichen = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                                    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                                                    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                                    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

}  // namespace

std::string w1252(std::string_view u) {
  std::string aus;
  aus.reserve(u.size());
  for (size_t i = 0; i < u.size();) {
    unsigned char c = static_cast<unsigned char>(u[i]);
    char32_t cp = 0;
    size_t laenge = 1;
    // The lead byte gives the sequence length; continuation bytes add their low six bits without
    // any further check.
    if (c < 0x80) {
      cp = c;
    } else if ((c & 0xE0) == 0xC0) {
      cp = c & 0x1F;
      laenge = 2;
    } else if ((c & 0xF0) == 0xE0) {
      cp = c & 0x0F;
      laenge = 3;
    } else if ((c & 0xF8) == 0xF0) {
      cp = c & 0x07;
      laenge = 4;
    } else {
      // A byte that starts no sequence, such as a stray continuation byte, becomes "?", and only
      // that byte is skipped.
      aus += '?';
      ++i;
      continue;
    }
    if (i + laenge > u.size()) {
      aus += '?';
      // A sequence cut off by the end of the text gives one "?" and ends the conversion.
      break;
    }
    for (size_t k = 1; k < laenge; ++k) cp = (cp << 6) | (static_cast<unsigned char>(u[i + k]) & 0x3F);
    i += laenge;
    // Example: "ü" (C3 BC) decodes to 0xFC and is written as that single byte.
    if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) {
      aus += static_cast<char>(cp);
      continue;
    }
    // Code points 0x80..0x9F, and any code point not in the table, become "?".
    char ersatz = '?';
    for (size_t k = 0; k < sonderzeichen.size(); ++k)
      if (sonderzeichen[k] != 0 && sonderzeichen[k] == cp) ersatz = static_cast<char>(0x80 + k);
    aus += ersatz;
  }
  return aus;
}

std::string utf8(std::string_view t) {
  std::string aus;
  aus.reserve(t.size());
  for (char z : t) {
    unsigned char c = static_cast<unsigned char>(z);
    char32_t cp = c;
    // Empty table slots give "?". Every table value is below 0x10000, so three bytes always
    // suffice.
    if (c >= 0x80 && c < 0xA0) cp = sonderzeichen[c - 0x80] ? sonderzeichen[c - 0x80] : U'?';
    if (cp < 0x80) {
      aus += static_cast<char>(cp);
    } else if (cp < 0x800) {
      aus += static_cast<char>(0xC0 | (cp >> 6));
      aus += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
      aus += static_cast<char>(0xE0 | (cp >> 12));
      aus += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
      aus += static_cast<char>(0x80 | (cp & 0x3F));
    }
  }
  return aus;
}

std::string trim(std::string_view text) {
  size_t a = 0, e = text.size();
  while (a < e && (text[a] == ' ' || text[a] == '\t')) ++a;
  while (e > a && (text[e - 1] == ' ' || text[e - 1] == '\t')) --e;
  return std::string(text.substr(a, e - a));
}

std::string zweistellig(int n) {
  // The sign is dropped and nothing is cut: -3 gives "03", and 123 gives "123".
  std::string t = std::to_string(n < 0 ? -n : n);
  if (t.size() < 2) t.insert(t.begin(), '0');
  return t;
}

}  // namespace quovana
