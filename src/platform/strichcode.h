#pragma once
// The barcode picture of an article code: EAN-13 for 13 digits, EAN-8 for 8, Code 128 for
// any other code; nothing when the code cannot be encoded (the code text alone is shown then).
#include <QPainter>
#include <QRectF>
#include <QString>
#include <string>
#include <vector>

namespace quovana {

struct Strichcode {
  QString art;                 // "EAN-13", "EAN-8", "Code 128" or "" when nothing could be drawn
  std::vector<QRectF> balken;  // the dark bars in the symbol's own units
  QSizeF groesse;              // the symbol's size in the same units
};

// `code` as the article window holds it (trailing blanks are ignored).
Strichcode strichcode_bauen(const std::string& code);
// Paints the bars scaled into `ziel`, keeping their proportions.
void strichcode_malen(QPainter& maler, const QRectF& ziel, const Strichcode& symbol);

}  // namespace quovana
