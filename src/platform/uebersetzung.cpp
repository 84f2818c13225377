/*
 * Loads qtbase_<language>.qm from Qt's installed translations path; QTranslator::load with a
 * locale tries its UI languages from most to least specific.
 */
#include "platform/uebersetzung.h"

#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace quovana {

bool qt_uebersetzung_laden(QTranslator& t, const QLocale& ort) {
  return t.load(ort, QStringLiteral("qtbase"), QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath));
}

}  // namespace quovana
