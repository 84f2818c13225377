/*
 * Reads the locale's decimal separator, currency symbol, country and date and time formats from
 * the environment variables on every call, not from the process's setlocale state.
 * umgebungs_locale picks the locale name. frage_locale builds a temporary locale_t for one
 * category, asks one nl_langinfo_l item and frees it. Every text goes through als_w1252 before it
 * leaves, because the core works in Windows-1252. Dates and times are formatted with strftime_l in
 * the locale's own format, and SystemUhr supplies the local wall-clock time they are built from.
 */
#include "platform/gebietsschema.h"

#include <langinfo.h>
#include <locale.h>

#include <QByteArray>
#include <QString>
#include <QStringEncoder>
#include <cstdlib>
#include <ctime>

#include "settings/laender.h"

namespace quovana {

namespace {

// The locale name of one category as the environment sets it (LC_ALL wins, then the
// category, then LANG).
std::string umgebungs_locale(const char* kategorie) {
  // An empty variable counts as unset. For example, LC_ALL="" with LC_TIME unset and
  // LANG=de_DE.UTF-8 yields de_DE.UTF-8.
  for (const char* name : {"LC_ALL", kategorie, "LANG"}) {
    const char* wert = std::getenv(name);
    if (wert && *wert) return wert;
  }
  return "C";
}

// Asks one item of the given category; "" when the system has none.
std::string frage_locale(int maske, const char* kategorie, nl_item item) {
  locale_t ort = newlocale(maske, umgebungs_locale(kategorie).c_str(), static_cast<locale_t>(nullptr));
  // A locale named in the environment but not installed falls back to C, so the item still gets an
  // answer.
  if (!ort) ort = newlocale(maske, "C", static_cast<locale_t>(nullptr));
  if (!ort) return "";
  const char* wert = nl_langinfo_l(item, ort);
  std::string ergebnis = wert ? wert : "";
  // The answer is copied before freelocale, because the returned pointer belongs to the locale
  // being freed.
  freelocale(ort);
  return ergebnis;
}

std::string als_w1252(const std::string& text) {
  QStringEncoder enc("windows-1252", QStringConverter::Flag::Default);
  QString s = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
  QByteArray b = enc.encode(s);
  // When any character fails, the whole text is encoded again one QChar at a time, so only the
  // failing characters are replaced.
  if (enc.hasError()) {
    // Characters Windows-1252 lacks become "?".
    b.clear();
    for (QChar c : s) {
      QStringEncoder einzel("windows-1252");
      QByteArray z = einzel.encode(QString(c));
      b += einzel.hasError() || z.isEmpty() ? QByteArray("?") : z;
    }
  }
  return std::string(b.constData(), static_cast<size_t>(b.size()));
}

std::string formatiere(const Zeitpunkt& z, nl_item format_item) {
  std::string format = frage_locale(LC_TIME_MASK, "LC_TIME", format_item);
  // These fallbacks apply only when the locale gives no format at all.
  if (format.empty()) format = format_item == D_FMT ? "%d.%m.%Y" : "%H:%M:%S";
  std::tm tm{};
  // struct tm counts years from 1900 and months from 0, so 2014-03-12 becomes tm_year 114, tm_mon
  // 2, tm_mday 12.
  tm.tm_year = z.jahr - 1900;
  tm.tm_mon = z.monat - 1;
  tm.tm_mday = z.tag;
  tm.tm_hour = z.stunde;
  tm.tm_min = z.minute;
  tm.tm_sec = z.sekunde;
  tm.tm_isdst = -1;
  locale_t ort = newlocale(LC_TIME_MASK, umgebungs_locale("LC_TIME").c_str(), static_cast<locale_t>(nullptr));
  char puffer[128] = {};
  // Without a locale object this formats in the process's global locale. strftime returns 0 when
  // the result does not fit into 128 bytes, and the text is then empty.
  size_t n = ort ? strftime_l(puffer, sizeof puffer, format.c_str(), &tm, ort)
                 : std::strftime(puffer, sizeof puffer, format.c_str(), &tm);
  if (ort) freelocale(ort);
  return als_w1252(std::string(puffer, n));
}

}  // namespace

std::string ProzessGebietsschema::dezimalzeichen() const {
  return als_w1252(frage_locale(LC_NUMERIC_MASK, "LC_NUMERIC", RADIXCHAR));
}

std::string ProzessGebietsschema::waehrungssymbol() const {
  std::string s = frage_locale(LC_MONETARY_MASK, "LC_MONETARY", __INT_CURR_SYMBOL);
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return als_w1252(s.substr(0, 3));
}

std::string ProzessGebietsschema::landname() const {
  // The two-letter country code and the country's own name both go to landname_aus_gebiet, which
  // makes the final name.
  std::string kuerzel = frage_locale(LC_ADDRESS_MASK, "LC_ADDRESS", _NL_ADDRESS_COUNTRY_AB2);
  std::string eigen = frage_locale(LC_ADDRESS_MASK, "LC_ADDRESS", _NL_ADDRESS_COUNTRY_NAME);
  return landname_aus_gebiet(kuerzel, als_w1252(eigen));
}

std::string ProzessGebietsschema::kurzdatum(const Zeitpunkt& z) const { return formatiere(z, D_FMT); }

std::string ProzessGebietsschema::langzeit(const Zeitpunkt& z) const { return formatiere(z, T_FMT); }

Zeitpunkt SystemUhr::jetzt() const {
  std::time_t t = std::time(nullptr);
  std::tm tm{};
  localtime_r(&t, &tm);
  // This converts back from struct tm, for example tm_year 114 to 2014 and tm_mon 2 to 3.
  // localtime_r applies the process's time zone.
  return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
}

}  // namespace quovana
