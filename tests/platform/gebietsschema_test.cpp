/*
 * Checks ProzessGebietsschema, which reads the decimal separator, currency symbol, country name,
 * short date and long time from the process locale chosen through LC_ALL. This is tested over five
 * locales, together with the fallback for an unknown locale. A last test checks that
 * qt_uebersetzung_laden loads Qt's own button texts for a QLocale and reports false when there is
 * no translation. LC_ALL is set back to C.UTF-8 after each test, so no locale leaks into later
 * tests.
 */
#include "platform/gebietsschema.h"

#include <gtest/gtest.h>

#include <QLocale>
#include <QTranslator>
#include <cstdlib>

#include "base/zahltext.h"
#include "platform/uebersetzung.h"

namespace quovana {
namespace {

struct Erwartung {
  const char* locale;
  const char* dez;
  const char* waehrung;
  const char* land;  // UTF-8
  const char* datum;
  const char* zeit;
};

class Gebietsschema : public ::testing::TestWithParam<Erwartung> {
 protected:
  // LC_ALL is process-wide, so it is reset after every case.
  void TearDown() override { ::setenv("LC_ALL", "C.UTF-8", 1); }
};

TEST_P(Gebietsschema, LiestDieProzessLocale) {
  const Erwartung& e = GetParam();
  ::setenv("LC_ALL", e.locale, 1);
  // Created only after LC_ALL is set, so it sees the locale under test.
  ProzessGebietsschema ort;
  EXPECT_EQ(ort.dezimalzeichen(), e.dez);
  EXPECT_EQ(ort.waehrungssymbol(), e.waehrung);
  EXPECT_EQ(utf8(ort.landname()), e.land);
  // 11 December 2024, 14:03:22. en_US puts the month first and uses a 12-hour clock with PM; es_ES
  // shortens the year to two digits.
  Zeitpunkt z{2024, 12, 11, 14, 3, 22};
  EXPECT_EQ(ort.kurzdatum(z), e.datum);
  EXPECT_EQ(ort.langzeit(z), e.zeit);
}

INSTANTIATE_TEST_SUITE_P(
    Locales, Gebietsschema,
    ::testing::Values(Erwartung{"de_DE.UTF-8", ",", "EUR", "Deutschland", "11.12.2024", "14:03:22"},
                      Erwartung{"es_ES.UTF-8", ",", "EUR", "Spanien", "11/12/24", "14:03:22"},
                      Erwartung{"it_IT.UTF-8", ",", "EUR", "Italien", "11/12/2024", "14:03:22"},
                      Erwartung{"de_CH.UTF-8", ".", "CHF", "Schweiz", "11.12.2024", "14:03:22"},
                      Erwartung{"en_US.UTF-8", ".", "USD", "United States", "12/11/2024", "02:03:22 PM"}));

// An unknown locale falls back to the C values: "." as separator and no currency symbol.
TEST(GebietsschemaOhneLocale, UnbekannteLocaleFaelltAufCZurueck) {
  ::setenv("LC_ALL", "xx_YY.UTF-8", 1);
  ProzessGebietsschema ort;
  EXPECT_EQ(ort.dezimalzeichen(), ".");
  EXPECT_EQ(ort.waehrungssymbol(), "");
  ::setenv("LC_ALL", "C.UTF-8", 1);
}

}  // namespace
}  // namespace quovana

namespace quovana {
namespace {

// Qt's own button texts follow the language of the locale; a language without a translation
// leaves them English rather than failing.
TEST(QtUebersetzung, KnoepfeInDerSpracheDesGebietsschemas) {
  struct Fall {
    const char* ort;
    const char* ja;  // "&Yes" as Qt's question boxes show it; nullptr: no translation
  };
  // de_CH reuses the German texts. "C" has no translation, so loading returns false and the check
  // below is skipped.
  for (const Fall& f : {Fall{"de_DE", "&Ja"}, Fall{"de_CH", "&Ja"}, Fall{"es_ES", "&S\u00ed"}, Fall{"C", nullptr}}) {
    QTranslator t;
    const bool geladen = qt_uebersetzung_laden(t, QLocale(QString::fromLatin1(f.ort)));
    EXPECT_EQ(geladen, f.ja != nullptr) << f.ort;
    if (f.ja) {
      // The button text is looked up under the context "QPlatformTheme", where Qt keeps the texts
      // of its question boxes.
      EXPECT_EQ(t.translate("QPlatformTheme", "&Yes").toStdString(), f.ja) << f.ort;
    }
  }
}

}  // namespace
}  // namespace quovana
