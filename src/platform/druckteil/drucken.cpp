/*
 * Prints through the operating system. Text jobs go through Qt: the first `zeile_drucken` starts
 * the job on the current printer, later lines flow down its pages, and `auftrag_beenden` finishes
 * the job and gives the result. The destructor also ends any open job. Raw jobs bypass Qt and send
 * their bytes through CUPS to the same queue as one unformatted document. The chosen printer name,
 * when set, takes the place of the system default for both.
 */
#include "platform/druckteil/drucken.h"

#include <cups/cups.h>

#include <QFontMetricsF>
#include <QPrinterInfo>

#include "base/zahltext.h"
#include "platform/text.h"

namespace quovana {

namespace {
std::string kein_drucker() { return w1252("Es ist kein Drucker eingerichtet. Der Ausdruck ist nicht möglich."); }
}  // namespace

QtSystemDrucker::QtSystemDrucker() = default;

QtSystemDrucker::~QtSystemDrucker() { (void)auftrag_beenden(); }

std::vector<std::string> QtSystemDrucker::drucker() const {
  std::vector<std::string> namen;
  for (const QString& n : QPrinterInfo::availablePrinterNames()) namen.push_back(kern_text(n));
  return namen;
}

std::string QtSystemDrucker::aktueller() const {
  // A printer chosen by `setze_aktuellen` wins over the system default; names are not checked
  // against the installed list.
  if (!gewaehlt_.empty()) return gewaehlt_;
  return kern_text(QPrinterInfo::defaultPrinterName());
}

void QtSystemDrucker::setze_aktuellen(const std::string& name) { gewaehlt_ = name; }

bool QtSystemDrucker::auftrag_beginnen() {
  fehler_.clear();
  std::string name = aktueller();
  if (name.empty()) {
    fehler_ = kein_drucker();
    return false;
  }
  printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
  printer_->setPrinterName(qt_text(name));
  printer_->setDocName(QStringLiteral("Quovana"));
  painter_ = std::make_unique<QPainter>();
  // On failure only the painter is dropped; `printer_` stays until `auftrag_beenden` resets it.
  if (!printer_->isValid() || !painter_->begin(printer_.get())) {
    fehler_ = w1252("Der Drucker „") + name + w1252("“ kann nicht drucken.");
    painter_.reset();
    return false;
  }
  y_ = 0;
  return true;
}

void QtSystemDrucker::zeile_drucken(const DruckZeile& zeile) {
  // A job starts only when none is open and no start has failed. After a failed start, every line
  // is skipped until `auftrag_beenden` clears the reason.
  if (!painter_ && fehler_.empty() && !auftrag_beginnen()) return;
  if (!painter_) return;  // the job could not start; its reason waits for the end of it
  QFont schrift(qt_text(zeile.schriftart));
  if (zeile.groesse > 0) schrift.setPointSizeF(zeile.groesse);
  schrift.setBold(zeile.fett);
  schrift.setItalic(zeile.kursiv);
  painter_->setFont(schrift);
  QFontMetricsF masse(schrift, printer_.get());
  double dpi = printer_->resolution();
  // Millimetres to device pixels: 10 mm at 600 dpi is 10 / 25.4 * 600, about 236 pixels.
  double x = zeile.links_mm / 25.4 * dpi;
  double seite = printer_->pageRect(QPrinter::DevicePixel).height();
  // A CR LF inside the text ends a line and starts the next, as on a line printer.
  QString text = qt_text(zeile.text);
  const QStringList teile = text.split(QStringLiteral("\r\n"));
  for (const QString& teil : teile) {
    // The `y_ > 0` test keeps a line taller than the page from opening empty pages without end; it
    // is printed at the top instead.
    if (y_ > 0 && y_ + masse.height() > seite) {
      printer_->newPage();
      y_ = 0;
    }
    // Text is drawn at its baseline, so the top of the line sits at `y_`.
    painter_->drawText(QPointF(x, y_ + masse.ascent()), teil);
    y_ += masse.height();
  }
}

Ergebnis<> QtSystemDrucker::auftrag_beenden() {
  // The reason for a failed start is kept and reported here, at the end of the job.
  std::string fehler = fehler_;
  fehler_.clear();
  if (painter_) {
    // A failure while ending replaces any earlier reason.
    if (!painter_->end() || printer_->printerState() == QPrinter::Error)
      fehler = w1252("Der Druckauftrag konnte nicht an den Drucker „") + kern_text(printer_->printerName()) +
               w1252("“ übergeben werden.");
  }
  painter_.reset();
  printer_.reset();
  return fehler.empty() ? Ergebnis<>::gut() : Ergebnis<>::fehler(fehler);
}

Ergebnis<> QtSystemDrucker::roh_drucken(const std::string& bytes) {
  std::string name = aktueller();
  if (name.empty()) return Ergebnis<>::fehler(kein_drucker());
  QByteArray ziel = qt_text(name).toUtf8();
  std::string fehler = w1252("Der Befehl an den Drucker „") + name + w1252("“ konnte nicht gesendet werden: ");
  // CUPS returns a job number of 0 on failure.
  int job = cupsCreateJob(CUPS_HTTP_DEFAULT, ziel.constData(), "Quovana", 0, nullptr);
  if (job <= 0) return Ergebnis<>::fehler(fehler + cupsLastErrorString());
  // The bytes are written only when the document was accepted, because the `||` stops evaluating
  // at the first failure.
  if (cupsStartDocument(CUPS_HTTP_DEFAULT, ziel.constData(), job, "Quovana", CUPS_FORMAT_RAW, 1) !=
          HTTP_STATUS_CONTINUE ||
      cupsWriteRequestData(CUPS_HTTP_DEFAULT, bytes.data(), bytes.size()) != HTTP_STATUS_CONTINUE) {
    // The document is closed before the job is cancelled, so the connection is left without an
    // open request.
    cupsFinishDocument(CUPS_HTTP_DEFAULT, ziel.constData());
    cupsCancelJob2(CUPS_HTTP_DEFAULT, ziel.constData(), job, 0);
    return Ergebnis<>::fehler(fehler + cupsLastErrorString());
  }
  // Finishing the document returns an IPP status, not an HTTP one.
  if (cupsFinishDocument(CUPS_HTTP_DEFAULT, ziel.constData()) != IPP_STATUS_OK)
    return Ergebnis<>::fehler(fehler + cupsLastErrorString());
  return Ergebnis<>::gut();
}

}  // namespace quovana
