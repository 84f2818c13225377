#pragma once
// Qt's own texts (Yes/No/Cancel of every question, the file dialog, the context menu of a
// field) in the language of the locale, from the translations Debian ships with Qt
// (qt6-translations-l10n).
class QLocale;
class QTranslator;

namespace quovana {

// Loads Qt's translation for the language of `ort` (de_CH falls back to de) into `t`; false
// when none is installed, and Qt's texts then stay English.
bool qt_uebersetzung_laden(QTranslator& t, const QLocale& ort);

}  // namespace quovana
