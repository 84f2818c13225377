/*
 * Parses decimal text digit by digit into whole units, with no floating point in between. Both
 * parsers feed a Ziffern collector, first with the whole digits, then with the decimals. The first
 * `stellen` decimals become units, and the rest only set the rounding flags. `fertig` pads missing
 * decimals with zeros. `zahl_text_cent` goes the other way, writing cents as text.
 */
#include "base/festkomma.h"

namespace quovana {

namespace {

bool ist_ziffer(char c) { return c >= '0' && c <= '9'; }

// Collects the digits of one number: the whole part, then the decimals, of which the first
// `stellen` become units and the rest only decide the rounding.
class Ziffern {
 public:
  explicit Ziffern(int stellen) : stellen_(stellen) {}

  void ganz(char c) {
    dazu(c);
    gesehen_ = true;
  }
  void bruch(char c) {
    gesehen_ = true;
    if (bruchstellen_ < stellen_) {
      ++bruchstellen_;
      dazu(c);
      return;
    }
    // Only the first digit beyond the units decides the half. With 2 places, 1.005 gives 100 units
    // and half set, while 1.0049 gives 100 units with rest set but not half.
    if (!rest_begonnen_) w_.rest_ab_halb = c >= '5';
    rest_begonnen_ = true;
    if (c != '0') w_.rest = true;
  }
  bool gesehen() const { return gesehen_; }
  Festkomma fertig(bool negativ) {
    // Missing decimals count as zeros: "12.5" with 2 places gives 12, 125, then 1250.
    while (bruchstellen_ < stellen_) {
      ++bruchstellen_;
      dazu('0');
    }
    w_.negativ = negativ;
    return w_;
  }

 private:
  void dazu(char c) {
    const int ziffer = c - '0';
    if (w_.zu_gross) return;
    // Checked before multiplying: once the next digit would pass festkomma_grenze, the magnitude
    // is pinned at the limit and later digits are ignored.
    if (w_.betrag > (festkomma_grenze - ziffer) / 10) {
      w_.zu_gross = true;
      w_.betrag = festkomma_grenze;
      return;
    }
    w_.betrag = w_.betrag * 10 + ziffer;
  }

  int stellen_;
  int bruchstellen_ = 0;
  bool gesehen_ = false;
  bool rest_begonnen_ = false;
  Festkomma w_;
};

}  // namespace

Festkomma fuehrender_wert(std::string_view text, int stellen) {
  size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  bool negativ = false;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) negativ = text[i++] == '-';
  Ziffern z(stellen);
  while (i < text.size() && ist_ziffer(text[i])) z.ganz(text[i++]);
  // The leading-number rule takes "." as its separator, whatever the locale.
  if (i < text.size() && text[i] == '.') {
    ++i;
    while (i < text.size() && ist_ziffer(text[i])) z.bruch(text[i++]);
  }
  // A text without any digit, such as "-" or ".", gives 0 and not a negative zero.
  if (!z.gesehen()) return Festkomma{};
  return z.fertig(negativ);
}

std::optional<Festkomma> lokaler_wert(std::string_view text, std::string_view dez, int stellen) {
  size_t a = 0, e = text.size();
  while (a < e && text[a] == ' ') ++a;
  while (e > a && text[e - 1] == ' ') --e;
  const std::string_view t = text.substr(a, e - a);
  // Only blanks are trimmed here, not tabs, and a blank text is no number.
  if (t.empty()) return std::nullopt;
  size_t i = 0;
  bool negativ = false;
  if (t[0] == '-' || t[0] == '+') negativ = t[i++] == '-';
  Ziffern z(stellen);
  while (i < t.size() && ist_ziffer(t[i])) z.ganz(t[i++]);
  if (!dez.empty() && t.substr(i, dez.size()) == dez) {
    i += dez.size();
    while (i < t.size() && ist_ziffer(t[i])) z.bruch(t[i++]);
  }
  // Anything left over, such as a letter or a second separator, rejects the whole text, while "5,"
  // with dez "," still passes as 5.
  if (!z.gesehen() || i != t.size()) return std::nullopt;
  return z.fertig(negativ);
}

std::string zahl_text_cent(Cent cent) {
  const bool negativ = cent < 0;
  // The magnitude as unsigned: the smallest Cent has none of its own.
  const std::uint64_t betrag = negativ ? 0 - static_cast<std::uint64_t>(cent) : static_cast<std::uint64_t>(cent);
  std::string t = std::to_string(betrag / 100);
  if (const std::uint64_t rest = betrag % 100; rest != 0) {
    t += '.';
    t += static_cast<char>('0' + rest / 10);
    // The trailing zero is dropped: 1250 gives " 12.5", 1205 gives " 12.05" and -300 gives "-3".
    if (rest % 10 != 0) t += static_cast<char>('0' + rest % 10);
  }
  return (negativ ? "-" : " ") + t;
}

}  // namespace quovana
