/*
 * Walks the month files of daten/protokoll in name order, which for names like "2026-12.log" is
 * calendar order. Each file is read whole, checked by protokoll_lesen against the stand the file
 * before it left, and its events are handed one by one to the caller's callback. The till id comes
 * from the first file's header only. Small helpers format and compare the days of a Zeitpunkt.
 */
#include "pruefung/protokoll_lauf.h"

#include <algorithm>
#include <cstdio>

#include "base/dateien.h"
#include "base/zahltext.h"

namespace quovana {

namespace {

namespace fs = std::filesystem;

// Accepts only names of the form "dddd-dd.log", such as "2026-12.log"; the month digits are not
// checked against a range.
bool monatsdatei(const std::string& n) {
  if (n.size() != 11 || n[4] != '-' || n.compare(7, 4, ".log") != 0) return false;
  for (size_t i : {0, 1, 2, 3, 5, 6})
    if (n[i] < '0' || n[i] > '9') return false;
  return true;
}

// The till id a month file's header names ("" when the header is no header).
std::string kasse_im_kopf(const std::string& daten) {
  if (daten.size() < 12) return {};
  // The two bytes at offset 10 give the id's length, and the id itself starts at byte 12.
  const std::size_t n = u16_aus(daten.data() + 10);
  return daten.size() < 12 + n ? std::string() : daten.substr(12, n);
}

}  // namespace

std::string protokoll_durchlaufen(const fs::path& laden,
                                  const std::function<bool(const Ereignis&, const std::string&)>& je_satz,
                                  ProtokollLauf& aus) {
  aus = ProtokollLauf{};
  const fs::path ordner = laden / "daten" / "protokoll";
  std::error_code f;
  if (!fs::is_directory(ordner, f)) return {};
  std::vector<std::string> monate;
  for (const auto& eintrag : fs::directory_iterator(ordner, f)) {
    const std::string n = eintrag.path().filename().string();
    if (monatsdatei(n)) monate.push_back(n);
  }
  if (f) return "Der Ordner daten/protokoll kann nicht gelesen werden.";
  std::sort(monate.begin(), monate.end());
  std::optional<ProtokollStand> vorher = ProtokollStand{};  // the first file begins the log
  for (std::size_t i = 0; i < monate.size(); ++i) {
    const std::string anzeige = "daten/protokoll/" + monate[i];
    auto daten = datei_lesen(ordner / monate[i]);
    if (!daten) return "Das Buchungsprotokoll " + anzeige + " kann nicht gelesen werden.";
    if (i == 0) aus.kasse = kasse_im_kopf(*daten);
    Protokolldatei p = protokoll_lesen(*daten, anzeige, aus.kasse, vorher);
    // The raw bytes are freed before the events are handed on, so only the parsed events of this
    // month stay in memory.
    daten.reset();
    if (p.fehler != ProtokollFehler::keiner) {
      // The till's own consequence (no receipt until it is cleared up) is not this answer's.
      const std::string folge =
          " Die Datei bleibt unverändert, und bis zur Klärung kann kein Bon abgeschlossen werden.";
      std::string m = p.meldung;
      // Strips that closing sentence only when the message ends with it exactly.
      if (m.size() >= folge.size() && m.compare(m.size() - folge.size(), folge.size(), folge) == 0)
        m.erase(m.size() - folge.size());
      return m;
    }
    // The open month of a running till is cut back at its next start; any other file ending
    // in a piece of a record lost bytes.
    if (p.ende_zerrissen)
      return "Das Buchungsprotokoll " + anzeige + " endet nach Satz Nr. " +
             std::to_string(p.stand.folge == 0 ? 0 : p.stand.folge - 1) + " mit einem unvollständigen Satz (Byte " +
             std::to_string(p.laenge) + ").";
    for (const Ereignis& e : p.ereignisse) {
      // When several start records appear, the time of the last one seen is kept.
      if (e.art == Ereignisart::start) aus.anfang = e.zeit;
      ++aus.saetze;
      if (!je_satz(e, anzeige)) {
        // Stopping early leaves the stand just past the record that stopped it, and the remaining
        // files are not read.
        aus.stand = {e.folge + 1, {}};
        return {};
      }
    }
    aus.stand = p.stand;
    vorher = p.stand;
  }
  return {};
}

std::string iso_tag(const Zeitpunkt& z) {
  char b[48];
  // Each remainder keeps a field within its width, so the text always fits the buffer.
  std::snprintf(b, sizeof b, "%04d-%02d-%02d", z.jahr % 10000, z.monat % 100, z.tag % 100);
  return b;
}

std::string deutscher_tag(const Zeitpunkt& z) {
  char b[48];
  std::snprintf(b, sizeof b, "%02d.%02d.%04d", z.tag % 100, z.monat % 100, z.jahr % 10000);
  return b;
}

std::string iso_zeit(const Zeitpunkt& z) {
  char b[64];
  std::snprintf(b, sizeof b, "%sT%02d:%02d:%02d", iso_tag(z).c_str(), z.stunde % 100, z.minute % 100, z.sekunde % 100);
  return b;
}

int tag_vergleich(const Zeitpunkt& a, const Zeitpunkt& b) {
  // Packs the day as yyyymmdd, so 2026-12-13 becomes 20261213 and numeric order is day order.
  const long x = a.jahr * 10000L + a.monat * 100L + a.tag, y = b.jahr * 10000L + b.monat * 100L + b.tag;
  return x < y ? -1 : (x > y ? 1 : 0);
}

}  // namespace quovana
