/*
 * Lists and shows the receipt archive: month folders named like bons3-2014 in the program folder,
 * and in them receipt and closing text files. Month folders are sorted newest first by
 * `monatswert`, files by name, and both get display names. `ansicht_text` reads a file whole. For
 * paging, `ansicht_seiten` records the byte offset where each page of `ansicht_seitenzeilen` lines
 * begins, and `ansicht_seite` then reads one page from its offset through `ZeilenLeser`. Both ways
 * split lines at CR LF, a lone CR or a lone LF and put one blank before each line.
 */
#include "output/bon_ansicht.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>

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
  // Month digits run up to the dash and year digits follow it. A year that passes 100000 is
  // refused, which keeps the product small. Example: bons12-2013 gives 2013*100+12 = 201312, which
  // sorts above every month of 2012.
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
  // Compares the first bytes without regard to case via `klein_1252`, so `vorn` must already be
  // lower case.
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

// Reads a file in blocks and hands out its lines as `ansicht_text` splits them (CR LF, a lone
// CR or a lone LF end a line), keeping at most `laenge` bytes of each.
class ZeilenLeser {
 public:
  // The file is opened on construction and closed by the deleter. A failed seek to `ab` sets the
  // error, so `offen` is false and nothing is read.
  ZeilenLeser(const fs::path& pfad, uint64_t ab) : datei_(std::fopen(pfad.c_str(), "rb"), &std::fclose), stelle_(ab) {
    if (datei_ && ab > 0 && std::fseek(datei_.get(), static_cast<long>(ab), SEEK_SET) != 0) fehler_ = true;
  }
  bool offen() const { return datei_ && !fehler_; }
  bool fehler() const { return fehler_; }
  // Byte position of the next unread line.
  uint64_t stelle() const { return stelle_; }
  // The next line into `zeile` (cut to `laenge` when given); false at the end of the file.
  bool naechste(std::string* zeile, size_t laenge) {
    if (zeile) zeile->clear();
    if (!offen() || !fuellen()) return false;
    while (true) {
      if (pos_ == n_ && !fuellen()) return true;  // the last line without a line end
      const char* a = puffer_ + pos_;
      const char* e = a;
      const char* ende = puffer_ + n_;
      while (e < ende && *e != '\r' && *e != '\n') ++e;
      if (zeile && zeile->size() < laenge)
        zeile->append(a, std::min(static_cast<size_t>(e - a), laenge - zeile->size()));
      weiter(static_cast<size_t>(e - a));
      // A line that runs past the buffer's end continues after a refill.
      if (e == ende) continue;
      const bool cr = *e == '\r';
      weiter(1);
      // A CR followed by LF counts as one line end, even when the LF comes only after a refill.
      if (cr && (pos_ < n_ || fuellen()) && puffer_[pos_] == '\n') weiter(1);
      return true;
    }
  }

 private:
  void weiter(size_t schritt) {
    pos_ += schritt;
    stelle_ += schritt;
  }
  // true when unread bytes are in the buffer.
  bool fuellen() {
    if (pos_ < n_) return true;
    pos_ = 0;
    // A read of zero bytes is the end of the file unless the stream reports an error.
    n_ = datei_ ? std::fread(puffer_, 1, sizeof puffer_, datei_.get()) : 0;
    if (n_ == 0 && datei_ && std::ferror(datei_.get())) fehler_ = true;
    return n_ > 0;
  }
  std::unique_ptr<std::FILE, decltype(&std::fclose)> datei_;
  uint64_t stelle_;
  char puffer_[1 << 16];
  size_t pos_ = 0, n_ = 0;
  bool fehler_ = false;
};

const char* const monatsnamen[12] = {"Januar", "Februar", "M\xe4rz",     "April",   "Mai",      "Juni",
                                     "Juli",   "August",  "September", "Oktober", "November", "Dezember"};

// "12-13-2026" (month-day-year, as the archive names its files) as a point in time.
std::optional<Zeitpunkt> namensdatum(const std::string& t) {
  // Each of the three parts has 1 to 4 digits, the first two are followed by a dash, and the whole
  // text must be used. Example: 12-13-2026 gives month 12, day 13 and year 2026.
  int teile[3] = {0, 0, 0};
  size_t i = 0;
  for (int n = 0; n < 3; ++n) {
    size_t a = i;
    while (i < t.size() && t[i] >= '0' && t[i] <= '9' && i - a < 4) teile[n] = teile[n] * 10 + (t[i++] - '0');
    if (i == a || (n < 2 && (i >= t.size() || t[i++] != '-'))) return std::nullopt;
  }
  if (i != t.size() || teile[0] < 1 || teile[0] > 12 || teile[1] < 1 || teile[1] > 31) return std::nullopt;
  return Zeitpunkt{teile[2], teile[0], teile[1], 0, 0, 0};
}

}  // namespace

std::string monat_anzeige(const std::string& monat) {
  long w = monatswert(monat);
  if (w < 0) return monat;
  // Example: bons1-2014 gives 201401, shown as "Januar 2014". A name that is no month folder is
  // shown unchanged.
  return std::string(monatsnamen[w % 100 - 1]) + " " + std::to_string(w / 100);
}

std::string datei_anzeige(const Gebietsschema& ort, const std::string& datei) {
  if (!endet_mit_txt(datei)) return datei;
  const bool bon = beginnt_mit(datei, "bon");
  if (!bon && !beginnt_mit(datei, "ab")) return datei;
  // The part between the prefix and ".txt" is the date. A closing file may end in +n and is then
  // shown as the (n+1)th closing of that day; for example, ab12-13-2026+1.txt shows the short date
  // followed by " (2)".
  std::string rest = datei.substr(bon ? 3 : 2, datei.size() - 4 - (bon ? 3 : 2));
  int weitere = 0;
  if (size_t plus = rest.find('+'); !bon && plus != std::string::npos) {
    std::string n = rest.substr(plus + 1);
    if (n.empty() || n.size() > 4 || n.find_first_not_of("0123456789") != std::string::npos) return datei;
    weitere = std::stoi(n);
    rest.resize(plus);
  }
  auto z = namensdatum(rest);
  if (!z) return datei;
  std::string datum = ort.kurzdatum(*z);
  if (bon) return datum;
  return "Abschluss " + datum + (weitere > 0 ? " (" + std::to_string(weitere + 1) + ")" : "");
}

std::vector<std::string> monatsordner_liste(const Kassendaten& k) {
  std::vector<std::string> namen;
  std::error_code f;
  // An error ends the listing with what was found so far. Only entries without an extension whose
  // names start with "bons" and are longer than four characters are taken.
  for (fs::directory_iterator it(k.umg->ordner, f), ende; !f && it != ende; it.increment(f)) {
    std::string n = it->path().filename().string();
    if (n.size() > 4 && n.compare(0, 4, "bons") == 0 && !it->path().has_extension()) namen.push_back(n);
  }
  // Valid month folders come first, newest first; names that are no month follow in name order.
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
    // Only regular files whose names start with "bon" or "ab" and end in ".txt", in any case.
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
  // Each line gains a leading blank and a CR LF, hence the extra room reserved.
  t.reserve(inhalt->size() + inhalt->size() / 20 + 4);
  size_t a = 0;
  const std::string& s = *inhalt;
  while (a < s.size()) {
    size_t e = s.find_first_of("\r\n", a);
    if (e == std::string::npos) e = s.size();
    t += " " + s.substr(a, e - a) + crlf;
    // A CR LF pair is skipped as one line end, and a line end at the very end of the file adds no
    // empty line.
    if (e < s.size() && s[e] == '\r' && e + 1 < s.size() && s[e + 1] == '\n') ++e;
    a = e + 1;
  }
  return t;
}

std::optional<AnsichtSeiten> ansicht_seiten(const Kassendaten& k, const std::string& monat, const std::string& datei,
                                            const std::function<void(uint64_t, uint64_t)>& fortschritt) {
  if (!schlichter_name(monat) || !schlichter_name(datei)) return std::nullopt;
  fs::path p = k.umg->ordner / monat / datei;
  std::error_code f;
  if (!fs::is_regular_file(p, f)) return std::nullopt;
  AnsichtSeiten s;
  s.pfad = p;
  // The size is kept for the progress reports; if it cannot be read, no pages are returned.
  s.groesse = fs::file_size(p, f);
  if (f) return std::nullopt;
  s.anfaenge.push_back(0);
  ZeilenLeser leser(p, 0);
  if (!leser.offen()) return std::nullopt;
  size_t zeilen = 0;
  uint64_t gemeldet = 0;
  // With no line buffer the reader only advances. After every `ansicht_seitenzeilen` lines, the
  // offset of the next line starts a page. Progress is reported about once per MiB read.
  while (leser.naechste(nullptr, 0)) {
    if (++zeilen % ansicht_seitenzeilen == 0) s.anfaenge.push_back(leser.stelle());
    if (fortschritt && leser.stelle() - gemeldet >= (1u << 20)) {
      gemeldet = leser.stelle();
      fortschritt(gemeldet, s.groesse);
    }
  }
  if (leser.fehler()) return std::nullopt;
  // A page that would begin at the very end holds nothing.
  if (s.anfaenge.size() > 1 && s.anfaenge.back() >= leser.stelle()) s.anfaenge.pop_back();
  return s;
}

std::string ansicht_seite(const AnsichtSeiten& s, size_t seite) {
  // A page number beyond the index gives an empty text.
  if (seite >= s.anfaenge.size()) return "";
  ZeilenLeser leser(s.pfad, s.anfaenge[seite]);
  std::string t, zeile;
  // Reads up to one page of lines from its offset, each cut to `ansicht_zeilenlaenge` bytes. A
  // read error gives an empty text rather than part of a page.
  for (size_t n = 0; n < ansicht_seitenzeilen && leser.naechste(&zeile, ansicht_zeilenlaenge); ++n)
    t += " " + zeile + crlf;
  return leser.fehler() ? "" : t;
}

}  // namespace quovana
