#pragma once
// The window edge: Windows-1252 bytes of the core to and from Qt's strings.
#include <QString>
#include <string>

namespace quovana {

QString qt_text(const std::string& w1252_text);
// Characters that Windows-1252 lacks become "?".
std::string kern_text(const QString& text);

}  // namespace quovana
