/*
 * Turns an article code into a barcode as vector rectangles using zint, and paints them into a
 * rectangle. strichcode_bauen trims the code and tries EAN-13, EAN-8 and then Code 128 through
 * kodieren, which encodes, renders to zint's vector form and keeps the dark rectangles together
 * with the symbol size. strichcode_malen scales these to the target while keeping their
 * proportions.
 */
#include "platform/strichcode.h"

#include <zint.h>

#include <algorithm>
#include <memory>

namespace quovana {

namespace {

bool nur_ziffern(const std::string& t) {
  // An empty string is not treated as all digits.
  return !t.empty() && std::all_of(t.begin(), t.end(), [](char c) { return c >= '0' && c <= '9'; });
}

bool kodieren(Strichcode& ergebnis, int symbologie, const std::string& daten, const QString& art) {
  // The deleter frees the zint symbol on every return path.
  std::unique_ptr<zint_symbol, void (*)(zint_symbol*)> symbol(ZBarcode_Create(), ZBarcode_Delete);
  if (!symbol) return false;
  symbol->symbology = symbologie;
  symbol->show_hrt = 0;  // the window writes the code below the picture itself
  // DATA_MODE encodes the bytes exactly as given, with no character set conversion.
  symbol->input_mode = DATA_MODE;
  int fehler = ZBarcode_Encode(symbol.get(), reinterpret_cast<const unsigned char*>(daten.data()),
                               static_cast<int>(daten.size()));
  // Results below ZINT_ERROR are only warnings, and the symbol is still used.
  if (fehler >= ZINT_ERROR) return false;
  // The second argument is the rotation angle, so 0 means no rotation. Without a vector result
  // there is nothing to draw.
  if (ZBarcode_Buffer_Vector(symbol.get(), 0) >= ZINT_ERROR || !symbol->vector) return false;
  ergebnis.balken.clear();
  for (const zint_vector_rect* r = symbol->vector->rectangles; r; r = r->next)
    if (r->colour == -1) ergebnis.balken.emplace_back(r->x, r->y, r->width, r->height);
  ergebnis.groesse = QSizeF(symbol->vector->width, symbol->vector->height);
  ergebnis.art = art;
  // A symbol without any bar counts as a failure, so the caller tries the next symbology.
  return !ergebnis.balken.empty();
}

}  // namespace

Strichcode strichcode_bauen(const std::string& code) {
  std::string t = code;
  while (!t.empty() && t.back() == ' ') t.pop_back();
  Strichcode s;
  if (t.empty()) return s;
  // When zint rejects a 13-digit code, for example because of its check digit, the code falls
  // through to Code 128.
  if (nur_ziffern(t) && t.size() == 13 && kodieren(s, BARCODE_EANX, t, QStringLiteral("EAN-13"))) return s;
  if (nur_ziffern(t) && t.size() == 8 && kodieren(s, BARCODE_EANX, t, QStringLiteral("EAN-8"))) return s;
  // A wrong check digit or any other code still gets a picture that a scanner can read.
  if (kodieren(s, BARCODE_CODE128, t, QStringLiteral("Code 128"))) return s;
  // A fresh value is returned because a failed kodieren may have left fields set in s.
  return Strichcode{};
}

void strichcode_malen(QPainter& maler, const QRectF& ziel, const Strichcode& symbol) {
  if (symbol.balken.empty() || symbol.groesse.isEmpty()) return;
  // The smaller of the two factors keeps the proportions. For example, a 100 x 50 symbol in a 300
  // x 300 target gets factor 3, is drawn 300 x 150, and is centred with oben = top + 75.
  double faktor = std::min(ziel.width() / symbol.groesse.width(), ziel.height() / symbol.groesse.height());
  double links = ziel.left() + (ziel.width() - symbol.groesse.width() * faktor) / 2;
  double oben = ziel.top() + (ziel.height() - symbol.groesse.height() * faktor) / 2;
  // save and restore leave the caller's pen and brush unchanged.
  maler.save();
  maler.setPen(Qt::NoPen);
  maler.setBrush(Qt::black);
  for (const QRectF& b : symbol.balken)
    maler.drawRect(QRectF(links + b.x() * faktor, oben + b.y() * faktor, b.width() * faktor, b.height() * faktor));
  maler.restore();
}

}  // namespace quovana
