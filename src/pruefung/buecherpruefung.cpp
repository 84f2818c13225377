/*
 * Checks the shop's books against the booking log. protokoll_durchlaufen replays each record into
 * Pruefer::satz. For every journal or archive file a record wrote, satz compares the file bytes at
 * the record's starting offset with the text the record says was appended, and keeps in staende_
 * where each file should end so far. After the replay, abschliessen reports bytes that no record
 * explains, a counter in bons/bon.txt that differs from the log, and book files newer than the log
 * without any record. Only the first error is kept, and pruefbefund_text renders the result.
 */
#include "pruefung/buecherpruefung.h"

#include <algorithm>
#include <deque>
#include <map>
#include <optional>

#include "base/dateien.h"
#include "base/zahltext.h"
#include "output/bon_archiv.h"
#include "pruefung/protokoll_lauf.h"

namespace quovana {

namespace {

namespace fs = std::filesystem;

// Which of the books a path of a record names: a journal month file, a receipt file (or, for a
// closing, the report) of a month folder. The counter and the day totals are checked apart.
enum class Buch { keins, journal, archiv };
Buch buch_von(const std::string& pfad) {
  // The path must contain exactly one slash: "Journal/x.cvs" is accepted, while "a/b/c" and "x"
  // are not.
  const size_t strich = pfad.find('/');
  if (strich == std::string::npos || pfad.find('/', strich + 1) != std::string::npos) return Buch::keins;
  const std::string ordner = pfad.substr(0, strich);
  if (ordner == "Journal") return Buch::journal;
  // Folders such as "bons3-2014" are month archives. The folder "bons" itself holds the counter
  // and is no book.
  if (ordner.rfind("bons", 0) == 0 && ordner != "bons") return Buch::archiv;
  return Buch::keins;
}

std::uint64_t zeile_bei(std::string_view inhalt, std::size_t pos) {
  return 1 + static_cast<std::uint64_t>(std::count(inhalt.begin(), inhalt.begin() + static_cast<long>(pos), '\n'));
}

// A position voided in an open receipt goes to the journal at once ("Storno" in the ninth
// field) and is no posting of its own: such lines (and the header line a month file begins
// with, when a void began it) may stand between the lines of the records.
bool nur_stornozeilen(std::string_view bytes, bool kopf_erlaubt) {
  // Every line must end in "\r\n"; a trailing piece without it fails the whole test.
  while (!bytes.empty()) {
    const size_t ende = bytes.find("\r\n");
    if (ende == std::string_view::npos) return false;
    const std::string_view zeile = bytes.substr(0, ende);
    bool gut = kopf_erlaubt && zeile.rfind("Datum;Uhrzeit;Bon-Nr.;", 0) == 0;
    if (!gut) {
      size_t pos = 0;
      // This steps past eight separators to the start of the ninth field, as in
      // "a;b;c;d;e;f;g;h;Storno ;…".
      for (int feld = 0; feld < 8 && pos != std::string_view::npos; ++feld) {
        pos = zeile.find(';', pos);
        if (pos != std::string_view::npos) ++pos;
      }
      gut = pos != std::string_view::npos && zeile.substr(pos).rfind("Storno ;", 0) == 0;
    }
    if (!gut) return false;
    // The header line is accepted only as the very first line.
    kopf_erlaubt = false;
    bytes.remove_prefix(ende + 2);
  }
  return true;
}

std::string satz_name(const Ereignis& e) {
  std::string t = "Satz Nr. " + std::to_string(e.folge) + ", " + ereignisart_name(e.art);
  // Start and checkpoint records carry no receipt number.
  if (e.art != Ereignisart::start && e.art != Ereignisart::pruefpunkt) t += ", Bon-Nr. " + std::to_string(e.bon_nr);
  return t + " vom " + deutscher_tag(e.zeit);
}

// The day a book file belongs to: "Journal/ 3- 2014.cvs" the month, "bons3-2014/bon03-12-2014.txt"
// the day; nothing for other files.
std::optional<Zeitpunkt> datum_der_datei(Buch b, const std::string& name) {
  auto zahl = [](const std::string& t, int& aus) {
    const std::string z = trim(t);
    // One to four digits only, so stoi can neither throw nor overflow.
    if (z.empty() || z.size() > 4 || !std::all_of(z.begin(), z.end(), [](char c) { return c >= '0' && c <= '9'; }))
      return false;
    aus = std::stoi(z);
    return true;
  };
  Zeitpunkt z;
  if (b == Buch::journal) {
    const size_t strich = name.find('-');
    // For " 3- 2014.cvs", the month is the text before the dash and the year the text between the
    // dash and ".cvs"; trim removes the padding blanks.
    if (strich == std::string::npos || name.size() < 4 || name.compare(name.size() - 4, 4, ".cvs") != 0) return {};
    if (!zahl(name.substr(0, strich), z.monat) || !zahl(name.substr(strich + 1, name.size() - strich - 5), z.jahr))
      return {};
    // A journal file stands for its whole month, so it is dated on day 31.
    z.tag = 31;
    return z;
  }
  // For "bon03-12-2014.txt", characters 3-4 are the month, 6-7 the day and 9-12 the year. Any
  // other length or shape is rejected.
  if (name.size() != 17 || name.rfind("bon", 0) != 0 || name.compare(13, 4, ".txt") != 0) return {};
  if (!zahl(name.substr(3, 2), z.monat) || !zahl(name.substr(6, 2), z.tag) || !zahl(name.substr(9, 4), z.jahr))
    return {};
  return z;
}

class Pruefer {
 public:
  explicit Pruefer(fs::path laden) : laden_(std::move(laden)) {}

  bool satz(const Ereignis& e) {
    // Start and checkpoint records are not counted as postings.
    if (e.art != Ereignisart::start && e.art != Ereignisart::pruefpunkt) ++b.buchungen;
    switch (e.art) {
      case Ereignisart::verkauf:
      case Ereignisart::kartenverkauf:
      case Ereignisart::bon_storno:
      case Ereignisart::einnahme:
      case Ereignisart::ausgabe:
      case Ereignisart::abschluss:
        // The counter keeps the highest receipt number seen, and a counter reset sets it back to
        // 0.
        zaehler_ = std::max(zaehler_.value_or(0), e.bon_nr);
        break;
      case Ereignisart::zaehler_null:
        zaehler_ = 0;
        break;
      case Ereignisart::start:
      case Ereignisart::pruefpunkt:
        break;
    }
    for (const Dateistand& d : e.dateien) {
      const Buch buch = buch_von(d.pfad);
      if (buch == Buch::keins) continue;
      // A closing report is compared whole, not as an append.
      if (buch == Buch::archiv && e.art == Ereignisart::abschluss) {
        if (!bericht_pruefen(e, d.pfad)) return false;
        continue;
      }
      // The journal expects the record's journal line and the archive expects archiv_satz of the
      // text. An empty expectation is not checked.
      const std::string soll = buch == Buch::journal ? e.journal : (e.text.empty() ? "" : archiv_satz(e.text));
      if (soll.empty()) continue;
      if (!anhang_pruefen(e, d, soll)) return false;
    }
    return true;
  }

  // After the last record: nothing may follow the log's bytes in a book, the counter holds the
  // log's number, and a book no record wrote must be older than the log.
  void abschliessen(const std::optional<Zeitpunkt>& anfang) {
    for (const auto& [pfad, s] : staende_) {
      if (s.ganz) continue;
      const auto groesse = datei_groesse(laden_ / pfad);
      if (groesse && *groesse > s.ende) {
        const auto inhalt = datei_lesen(laden_ / pfad);
        // Only the journal may end in void lines written after the last record.
        if (inhalt && buch_von(pfad) == Buch::journal &&
            nur_stornozeilen(std::string_view(*inhalt).substr(s.ende), false))
          continue;
        return fehler(pfad + ", Zeile " + std::to_string(inhalt ? zeile_bei(*inhalt, s.ende) : 0) +
                      ": steht in keinem Satz des Buchungsprotokolls (nach dem letzten Satz, der die Datei schrieb).");
      }
    }
    if (zaehler_) {
      const auto ist = datei_lesen(laden_ / "bons" / "bon.txt", 1024);
      // bons/bon.txt must hold exactly bon_nr_inhalt of the counter. A missing file is accepted
      // only when the counter is 0.
      const bool gut = ist ? *ist == bon_nr_inhalt(*zaehler_) : *zaehler_ == 0;
      if (!gut)
        return fehler("bons/bon.txt, Zeile 1: die Bon-Nummer ist \"" +
                      (ist ? trim(utf8(ist->substr(0, ist->find('\r')))) : "(Datei fehlt)") +
                      "\", nach dem Buchungsprotokoll " + std::to_string(*zaehler_) + ".");
    }
    std::optional<Zeitpunkt> aelteste;  // the newest day of a book without records
    auto ordner_sehen = [&](const fs::path& ordner, const std::string& vorn, Buch buch) {
      std::error_code f;
      for (const auto& eintrag : fs::directory_iterator(laden_ / ordner, f)) {
        const std::string name = eintrag.path().filename().string();
        const std::string pfad = vorn + name;
        // Files written by records, non-regular entries and empty files are all skipped here.
        if (staende_.count(pfad) || !eintrag.is_regular_file(f) || eintrag.file_size(f) == 0) continue;
        const auto tag = datum_der_datei(buch, name);
        if (!tag) continue;
        // An unrecorded book dated after the log's start is an error, except a journal file for
        // the start month, which may also hold earlier days.
        if (anfang && tag_vergleich(*tag, *anfang) > 0 &&
            !(buch == Buch::journal && tag->jahr == anfang->jahr && tag->monat == anfang->monat)) {
          if (b.fehler.empty())
            fehler(pfad + ", Zeile 1: steht in keinem Satz des Buchungsprotokolls, ist aber jünger als sein Anfang (" +
                   deutscher_tag(*anfang) + ").");
          continue;
        }
        if (!aelteste || tag_vergleich(*tag, *aelteste) > 0) aelteste = tag;
      }
    };
    // A trailing-byte or counter error skips the search for unrecorded books.
    if (!b.fehler.empty()) return;
    ordner_sehen("Journal", "Journal/", Buch::journal);
    std::error_code f;
    for (const auto& eintrag : fs::directory_iterator(laden_, f)) {
      const std::string name = eintrag.path().filename().string();
      if (name.rfind("bons", 0) == 0 && name != "bons" && eintrag.is_directory(f))
        ordner_sehen(name, name + "/", Buch::archiv);
    }
    if (!b.fehler.empty()) return;
    // The books count as older than the chain when a file had bytes before its first record or an
    // unrecorded older book exists; the log's start day is shown first.
    if (vorlog_ || aelteste) {
      if (anfang) {
        b.ohne_kette_bis = deutscher_tag(*anfang);
      } else if (aelteste) {
        // A journal month has no day: its month and year.
        b.ohne_kette_bis = deutscher_tag(*aelteste).substr(aelteste->tag == 31 ? 3 : 0);
      }
    }
  }

  Pruefbefund b;

 private:
  struct Stand {
    std::uint64_t ende = 0;
    bool ganz = false;  // a closing report, compared whole
  };

  void fehler(const std::string& t) {
    // Only the first error is kept; later calls change nothing.
    if (b.fehler.empty()) b.fehler = t;
  }

  const std::optional<std::string>& inhalt(const std::string& pfad) {
    for (auto& [p, i] : cache_)
      if (p == pfad) return i;
    // At most four file contents are cached, and the oldest is dropped first.
    if (cache_.size() >= 4) cache_.pop_front();
    cache_.emplace_back(pfad, datei_lesen(laden_ / pfad));
    return cache_.back().second;
  }

  bool bericht_pruefen(const Ereignis& e, const std::string& pfad) {
    // Marked whole, so abschliessen does not look for bytes after its end.
    staende_[pfad].ganz = true;
    const auto& ist = inhalt(pfad);
    if (!ist) {
      fehler(pfad + " fehlt (" + satz_name(e) + ").");
      return false;
    }
    if (*ist == e.text) return true;
    // The first differing byte gives the line reported.
    const auto paar = std::mismatch(ist->begin(), ist->end(), e.text.begin(), e.text.end());
    fehler(pfad + ", Zeile " + std::to_string(zeile_bei(*ist, static_cast<std::size_t>(paar.first - ist->begin()))) +
           ": weicht vom Buchungsprotokoll ab (" + satz_name(e) + ").");
    return false;
  }

  bool anhang_pruefen(const Ereignis& e, const Dateistand& d, const std::string& soll) {
    // vorher is the file size before the record wrote; a missing value means the file started
    // empty.
    const std::uint64_t ab = d.vorher.value_or(0);
    auto [s, neu] = staende_.try_emplace(d.pfad);
    const auto& ist = inhalt(d.pfad);
    if (!ist) {
      fehler(d.pfad + " fehlt (" + satz_name(e) + ").");
      return false;
    }
    const bool journal = buch_von(d.pfad) == Buch::journal;
    if (neu) {
      // The first record that writes a file sets where that file's log-covered bytes begin.
      s->second.ende = ab;
      // The bytes before the first record that wrote here: older books, unless they are the
      // voids of an open receipt that began the month file.
      if (ab > 0 && !(journal && ab <= ist->size() && nur_stornozeilen(std::string_view(*ist).substr(0, ab), true)))
        vorlog_ = true;
    }
    // Void lines between the previous record's end and this record's start are skipped over.
    if (journal && ab > s->second.ende && ab <= ist->size() &&
        nur_stornozeilen(std::string_view(*ist).substr(s->second.ende, ab - s->second.ende), false))
      s->second.ende = ab;
    // A gap or overlap is reported at the smaller of the two offsets, capped at the file size.
    if (ab != s->second.ende) {
      const std::uint64_t wo = std::min<std::uint64_t>(std::min(ab, s->second.ende), ist->size());
      fehler(d.pfad + ", Zeile " + std::to_string(zeile_bei(*ist, wo)) +
             ": steht in keinem Satz des Buchungsprotokolls (vor " + satz_name(e) + ").");
      return false;
    }
    // A file that ends before ab compares as empty. A file shorter than the expected text gives a
    // shorter slice, which then differs.
    const std::string_view da = ab >= ist->size() ? std::string_view() : std::string_view(*ist).substr(ab, soll.size());
    if (da != soll) {
      const auto paar = std::mismatch(da.begin(), da.end(), soll.begin(), soll.end());
      fehler(d.pfad + ", Zeile " +
             std::to_string(zeile_bei(
                 *ist, std::min<std::size_t>(ist->size(), ab + static_cast<std::size_t>(paar.first - da.begin())))) +
             ": weicht vom Buchungsprotokoll ab (" + satz_name(e) + ").");
      return false;
    }
    // The next record writing this file must start exactly here.
    s->second.ende = ab + soll.size();
    return true;
  }

  fs::path laden_;
  std::map<std::string, Stand> staende_;
  std::deque<std::pair<std::string, std::optional<std::string>>> cache_;
  // Stays empty until a record sets it, and bons/bon.txt is then not checked at all.
  std::optional<std::int64_t> zaehler_;
  bool vorlog_ = false;
};

}  // namespace

Pruefbefund buecher_pruefen(const fs::path& laden) {
  Pruefer p(laden);
  ProtokollLauf lauf;
  const std::string fehler = protokoll_durchlaufen(
      laden, [&](const Ereignis& e, const std::string&) { return p.satz(e); }, lauf);
  if (!fehler.empty()) {
    p.b.fehler = fehler;
    return p.b;
  }
  // An error found during the replay skips the final checks.
  if (!p.b.fehler.empty()) return p.b;
  p.abschliessen(lauf.anfang);
  p.b.kette = kette_kurz(lauf.stand.kette);
  p.b.in_ordnung = p.b.fehler.empty();
  return p.b;
}

std::string pruefbefund_text(const Pruefbefund& b) {
  if (!b.in_ordnung) return b.fehler + "\n";
  std::string t = "in Ordnung: " + std::to_string(b.buchungen) + " Buchungen, Kette bis " + b.kette + "\n";
  // This extra line appears only when books older than the log exist.
  if (!b.ohne_kette_bis.empty())
    t += "ohne Kette bis " + b.ohne_kette_bis + ": Bücher aus der Zeit vor dem Buchungsprotokoll\n";
  return t;
}

}  // namespace quovana
