/*
 * Prints the journal rows as a table on one named printer, as a single job. A lambda lays each row
 * out with `tabellenzeile`, draws its cells and starts a new page when the next row would pass the
 * bottom margin. The header row is printed first, then a 5 mm gap, then the rows in order.
 */
#include "platform/druckteil/tabellendruck.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>

#include "base/zahltext.h"
#include "books/journal_tabelle.h"
#include "platform/text.h"

namespace quovana {

std::string tabelle_drucken(const std::string& drucker, const std::vector<std::string>& zeilen) {
  // An unknown printer is refused before a job is created.
  if (QPrinterInfo::printerInfo(qt_text(drucker)).isNull())
    return w1252("Der Drucker ") + drucker + w1252(" ist nicht verfügbar.");
  QPrinter printer(QPrinter::HighResolution);
  printer.setPrinterName(qt_text(drucker));
  printer.setPageSize(QPageSize(QPageSize::A4));
  // With full page, coordinates count from the edge of the paper, not from the printable area.
  printer.setFullPage(true);
  printer.setDocName(QStringLiteral("Journal"));
  QPainter maler;
  if (!maler.begin(&printer)) return w1252("Der Druckauftrag ließ sich nicht beginnen.");
  QFont schrift(QStringLiteral("Courier"));
  schrift.setStyleHint(QFont::TypeWriter);
  schrift.setPointSizeF(8);
  schrift.setBold(false);
  maler.setFont(schrift);
  const double dpi = printer.resolution();
  auto px = [dpi](double mm) { return mm / 25.4 * dpi; };
  const QFontMetricsF masse(schrift, &printer);
  // The text width in device pixels is turned back into millimetres, so `tabellenzeile` can place
  // the cells.
  auto breite_mm = [&](const std::string& t) { return masse.horizontalAdvance(qt_text(t)) / dpi * 25.4; };
  const double zeilenhoehe = masse.lineSpacing();
  const double seitenhoehe = printer.pageLayout().fullRectPixels(printer.resolution()).height();
  double y = px(2);

  auto zeile_drucken = [&](const std::string& text) {
    // 5 mm at the bottom stay empty; a row that would reach into them moves to a new page, where
    // the top 2 mm are left free again.
    if (y + zeilenhoehe > seitenhoehe - px(5)) {
      printer.newPage();
      y = px(2);
    }
    for (const DruckZelle& z : tabellenzeile(5, journal_drucklayout, text, breite_mm))
      maler.drawText(QPointF(px(z.x_mm), y + masse.ascent()), qt_text(z.text));
    y += zeilenhoehe;
  };
  zeile_drucken(journal_druckkopf);
  // The gap after the header is added only once, so later pages start without a header.
  y += px(5);
  for (const auto& z : zeilen) zeile_drucken(z);
  // Only a failure while ending the job is reported; a break between pages is not.
  if (!maler.end()) return w1252("Der Druckauftrag konnte nicht abgeschlossen werden.");
  return "";
}

}  // namespace quovana
