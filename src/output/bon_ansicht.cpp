#include "output/bon_ansicht.h"

#include <algorithm>
#include <filesystem>

#include "base/dateien.h"
#include "base/layout.h"
#include "base/zahltext.h"

namespace quovana {

namespace {

namespace fs = std::filesystem;

// Only names the lists themselves produced: no separators, no "." or "..".
bool schlichter_name(const std::string& n) {
  return !n.empty() && n != "." && n != ".." && n.find('/') == std::string::npos && n.find('\\') == std::string::npos;
}

// "bons3-2014" -> 201403; -1 for a name that is no month folder.
long monatswert(const std::string& n) {
  if (n.size() < 6 || n.compare(0, 4, "bons") != 0) return -1;
  size_t strich = n.find('-', 4);
  if (strich == std::string::npos || strich == 4 || strich + 1 >= n.size()) return -1;
  long monat = 0, jahr = 0;
  for (size_t i = 4; i < strich; ++i) {
    if (n[i] < '0' || n[i] > '9') return -1;
    monat = monat * 10 + (n[i] - '0');
  }
  for (size_t i = strich + 1; i < n.size(); ++i) {
    if (n[i] < '0' || n[i] > '9' || jahr > 100000) return -1;
    jahr = jahr * 10 + (n[i] - '0');
  }
  if (monat < 1 || monat > 12) return -1;
  return jahr * 100 + monat;
}

bool beginnt_mit(const std::string& n, const char* vorn) {
  size_t l = std::char_traits<char>::length(vorn);
  if (n.size() < l) return false;
  for (size_t i = 0; i < l; ++i)
    if (klein_1252(static_cast<unsigned char>(n[i])) != static_cast<unsigned char>(vorn[i])) return false;
  return true;
}

bool endet_mit_txt(const std::string& n) {
  if (n.size() < 4) return false;
  std::string e = n.substr(n.size() - 4);
  for (auto& c : e) c = static_cast<char>(klein_1252(static_cast<unsigned char>(c)));
  return e == ".txt";
}

}  // namespace

std::vector<std::string> monatsordner_liste(const Kassendaten& k) {
  std::vector<std::string> namen;
  std::error_code f;
  for (fs::directory_iterator it(k.umg->ordner, f), ende; !f && it != ende; it.increment(f)) {
    std::string n = it->path().filename().string();
    if (n.size() > 4 && n.compare(0, 4, "bons") == 0 && !it->path().has_extension()) namen.push_back(n);
  }
  std::sort(namen.begin(), namen.end(), [](const std::string& a, const std::string& b) {
    long x = monatswert(a), y = monatswert(b);
    if ((x < 0) != (y < 0)) return x >= 0;
    if (x != y) return x > y;
    return a < b;
  });
  return namen;
}

std::vector<std::string> ansicht_dateien(const Kassendaten& k, const std::string& monat) {
  std::vector<std::string> namen;
  if (!schlichter_name(monat)) return namen;
  std::error_code f;
  for (fs::directory_iterator it(k.umg->ordner / monat, f), ende; !f && it != ende; it.increment(f)) {
    std::string n = it->path().filename().string();
    if ((beginnt_mit(n, "bon") || beginnt_mit(n, "ab")) && endet_mit_txt(n) && it->is_regular_file(f))
      namen.push_back(n);
  }
  std::sort(namen.begin(), namen.end());
  return namen;
}

std::string ansicht_text(const Kassendaten& k, const std::string& monat, const std::string& datei) {
  if (!schlichter_name(monat) || !schlichter_name(datei)) return "";
  fs::path p = k.umg->ordner / monat / datei;
  if (!datei_vorhanden(p)) return "";
  auto inhalt = datei_lesen(p);
  if (!inhalt) return "";
  std::string t;
  t.reserve(inhalt->size() + inhalt->size() / 20 + 4);
  size_t a = 0;
  const std::string& s = *inhalt;
  while (a < s.size()) {
    size_t e = s.find_first_of("\r\n", a);
    if (e == std::string::npos) e = s.size();
    t += " " + s.substr(a, e - a) + crlf;
    if (e < s.size() && s[e] == '\r' && e + 1 < s.size() && s[e + 1] == '\n') ++e;
    a = e + 1;
  }
  return t;
}

}  // namespace quovana
