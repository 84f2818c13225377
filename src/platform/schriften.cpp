/*
 * Converts the Windows-1252 name to a QString and compares it, case-sensitively and exactly, with
 * the family names Qt's font database reports.
 */
#include "platform/schriften.h"

#include <QFontDatabase>
#include <QStringList>

#include "platform/text.h"

namespace quovana {

bool SystemFontExists(const std::string& sFontFileName) {
  return QFontDatabase::families().contains(qt_text(sFontFileName), Qt::CaseSensitive);
}

}  // namespace quovana
