/*
 * Converts text between the core's Windows-1252 bytes and Qt's QString, in both directions.
 */
#include "platform/text.h"

#include <QByteArray>
#include <QStringDecoder>
#include <QStringEncoder>

namespace quovana {

QString qt_text(const std::string& w1252_text) {
  QStringDecoder dec("windows-1252");
  // Each byte is decoded to one character.
  return dec.decode(QByteArray(w1252_text.data(), static_cast<qsizetype>(w1252_text.size())));
}

std::string kern_text(const QString& text) {
  std::string aus;
  aus.reserve(static_cast<size_t>(text.size()));
  QStringEncoder enc("windows-1252");
  for (qsizetype i = 0; i < text.size(); ++i) {
    // A surrogate pair is taken as one character, so a character outside the Basic Multilingual
    // Plane becomes a single "?" rather than two.
    QString zeichen = text.mid(i, text.at(i).isHighSurrogate() ? 2 : 1);
    if (zeichen.size() == 2) ++i;
    QByteArray b = enc.encode(zeichen);
    // Output that is not exactly one byte also counts as unencodable. resetState clears the error
    // so the next character is not marked as failed.
    if (enc.hasError() || b.size() != 1) {
      enc.resetState();
      aus += '?';
    } else {
      aus += b.at(0);
    }
  }
  return aus;
}

}  // namespace quovana
