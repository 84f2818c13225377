#include "ui/startfenster.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QImage>
#include <QKeyEvent>
#include <QPainter>
#include <QStandardPaths>
#include <QSvgRenderer>
#include <QVBoxLayout>
#include <cstring>

#include "platform/text.h"
#include "ui/touchknopf.h"

namespace quovana {

QString flaggenordner() { return QStringLiteral("/usr/share/iso-flags-svg/country-4x3"); }

QString flaggen_zwischenspeicher() {
  return QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation) + QStringLiteral("/quovana/flaggen");
}

namespace {

// A drawn flag as it is kept: width and height (two 32-bit numbers), then the premultiplied
// ARGB pixels. Read without an image decoder, which would load Qt's image format plugins
// during the start.
QPixmap flagge_lesen(const QString& datei, QSize groesse) {
  QFile f(datei);
  if (!f.open(QIODevice::ReadOnly)) return {};
  // Pixel bytes for the requested size: a 96 × 72 flag needs 27648, so the file must hold 27656
  // bytes with the header.
  const qint64 pixel = qint64{groesse.width()} * groesse.height() * 4;
  // One byte more than expected is requested, so a file that is too long fails the size check just
  // as a short one does.
  const QByteArray daten = f.read(8 + pixel + 1);
  if (daten.size() != 8 + pixel) return {};
  quint32 mass[2];
  std::memcpy(mass, daten.constData(), sizeof mass);
  // A header for another size rejects the file; the null pixmap makes `flagge` draw the flag
  // again.
  if (mass[0] != static_cast<quint32>(groesse.width()) || mass[1] != static_cast<quint32>(groesse.height())) return {};
  QImage bild(groesse, QImage::Format_ARGB32_Premultiplied);
  // Row y starts at byte 8 + y × width × 4 of the data, e.g. byte 264 for row 2 of a 32-pixel-wide
  // flag.
  for (int y = 0; y < groesse.height(); ++y)
    std::memcpy(bild.scanLine(y), daten.constData() + 8 + qint64{y} * groesse.width() * 4,
                static_cast<size_t>(groesse.width()) * 4);
  return QPixmap::fromImage(std::move(bild));
}

bool flagge_schreiben(const QString& datei, const QImage& bild) {
  QFile f(datei);
  if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
  // The two numbers are written in the machine's own byte order, the same order the `memcpy` in
  // `flagge_lesen` reads them back in.
  const quint32 mass[2] = {static_cast<quint32>(bild.width()), static_cast<quint32>(bild.height())};
  bool ok = f.write(reinterpret_cast<const char*>(mass), sizeof mass) == sizeof mass;
  for (int y = 0; ok && y < bild.height(); ++y)
    ok = f.write(reinterpret_cast<const char*>(bild.constScanLine(y)), qint64{bild.width()} * 4) == bild.width() * 4;
  // The flush result counts too, so buffered data that cannot be written fails the save.
  return ok && f.flush();
}

}  // namespace

QPixmap flagge(const std::string& kuerzel, QSize groesse) {
  // Lower case, so "DE" names de.svg and a cache file such as de-96x72.argb.
  const QString name = QString::fromStdString(kuerzel).toLower();
  const QString datei = flaggenordner() + QLatin1Char('/') + name + QStringLiteral(".svg");
  const QFileInfo quelle(datei);
  // An empty code or a missing picture gives a null pixmap, with neither drawing nor caching.
  if (kuerzel.empty() || !quelle.exists()) return {};
  // Drawing the pictures is the larger part of the start window; once drawn, a flag is kept
  // beside the user's other caches and read from there while the picture it was drawn from is
  // not newer.
  const QString gespeichert = flaggen_zwischenspeicher() + QLatin1Char('/') + name + QLatin1Char('-') +
                              QString::number(groesse.width()) + QLatin1Char('x') + QString::number(groesse.height()) +
                              QStringLiteral(".argb");
  const QFileInfo kopie(gespeichert);
  // A cache with the same time as the SVG still counts as current. An unreadable cache falls
  // through to drawing.
  if (kopie.exists() && kopie.lastModified() >= quelle.lastModified()) {
    QPixmap p = flagge_lesen(gespeichert, groesse);
    if (!p.isNull()) return p;
  }
  QSvgRenderer svg(datei);
  if (!svg.isValid()) return {};
  QImage bild(groesse, QImage::Format_ARGB32_Premultiplied);
  // The new image holds undefined pixels; clearing them leaves whatever the SVG does not cover
  // transparent.
  bild.fill(Qt::transparent);
  {
    // The painter lives in its own block so it has finished with the image before the image is
    // written and converted.
    QPainter maler(&bild);
    svg.render(&maler, QRectF(QPointF(0, 0), QSizeF(groesse)));
    maler.setPen(QColor(120, 120, 120));
    // Shrunk by one pixel so the grey one-pixel frame lies inside the image: 0–95 by 0–71 for 96 ×
    // 72.
    maler.drawRect(QRect(QPoint(0, 0), groesse).adjusted(0, 0, -1, -1));
  }
  // Written under a temporary name and renamed, so that a start that ends half way leaves no
  // half picture behind; a cache that cannot be written only costs the drawing next time.
  if (QDir().mkpath(flaggen_zwischenspeicher())) {
    const QString neu = gespeichert + QStringLiteral(".neu");
    if (flagge_schreiben(neu, bild)) {
      // `QFile::rename` does not overwrite an existing file, so the old copy goes first.
      QFile::remove(gespeichert);
      QFile::rename(neu, gespeichert);
    } else {
      QFile::remove(neu);
    }
  }
  return QPixmap::fromImage(std::move(bild));
}

namespace {

// A label in column 0 and a read-only field in column 1 of row `zeile`. The label is the field's
// buddy, and the field's accessible name is the label text without surrounding blanks.
QLineEdit* wertfeld(const QString& beschriftung, const std::string& wert, QGridLayout* raster, int zeile,
                    QWidget* eltern) {
  auto* label = new QLabel(beschriftung, eltern);
  auto* feld = new QLineEdit(qt_text(wert), eltern);
  feld->setReadOnly(true);
  // The fields take no focus, so the keyboard stays with the window whose `keyPressEvent` goes on.
  feld->setFocusPolicy(Qt::NoFocus);
  label->setBuddy(feld);
  feld->setAccessibleName(beschriftung.trimmed());
  raster->addWidget(label, zeile, 0);
  raster->addWidget(feld, zeile, 1);
  return feld;
}

}  // namespace

StartFenster::StartFenster(const Startwerte& werte, QWidget* eltern)
    : QWidget(eltern, Qt::Window | Qt::FramelessWindowHint | Qt::Tool) {
  setObjectName(QStringLiteral("Startform"));
  setWindowTitle(QStringLiteral("Quovana"));
  setAccessibleName(QStringLiteral("Quovana"));
  setAutoFillBackground(true);
  setFocusPolicy(Qt::StrongFocus);
  // White with a blue frame (paintEvent); a palette rather than a style sheet, which would
  // make every control of the window go through the style sheet machinery at the start.
  QPalette weiss = palette();
  weiss.setColor(QPalette::Window, QColor(0xFF, 0xFF, 0xFF));
  setPalette(weiss);
  // 9915 x 8940 twips at 15 twips per pixel.
  resize(661, 596);

  QGridLayout* kopf = kopf_bauen(werte);
  QVBoxLayout* statusspalte = statusspalte_bauen();
  QHBoxLayout* reihe = flaggenreihe_bauen();

  auto* werteraster = new QGridLayout;
  // Rows 0 to 2 of the value grid.
  waehrung_ = wertfeld(QStringLiteral("Währung:"), werte.waehrung, werteraster, 0, this);
  dezimal_ = wertfeld(QStringLiteral("Dezimaltrennzeichen:"), werte.dezimal, werteraster, 1, this);
  mwst_ = wertfeld(QStringLiteral("MWSt.-Sätze"), mwst_saetze_text(werte), werteraster, 2, this);

  weiter_ = new TouchKnopf(QStringLiteral("Weiter"), this);
  weiter_->setObjectName(QStringLiteral("Weiter"));
  weiter_->setMinimumSize(120, 50);
  // Hidden until `fertig`.
  weiter_->setVisible(false);
  connect(weiter_, &TouchKnopf::clicked, this, &StartFenster::weiter);

  auto* unten = new QHBoxLayout;
  unten->addLayout(werteraster, 1);
  unten->addWidget(weiter_, 0, Qt::AlignRight | Qt::AlignBottom);

  auto* alles = new QVBoxLayout(this);
  alles->addLayout(kopf);
  // The two stretches keep the status column centred between header and flag row.
  alles->addStretch();
  alles->addLayout(statusspalte);
  alles->addStretch();
  alles->addLayout(reihe);
  alles->addLayout(unten);

  statuszeile(1, QStringLiteral("Bitte warten ...      Daten werden geladen ..."));
}

QGridLayout* StartFenster::kopf_bauen(const Startwerte& werte) {
  auto* logo = new QLabel(QStringLiteral("Q"), this);
  QFont logoschrift(QStringLiteral("Liberation Sans"), 36, QFont::Bold);
  logo->setFont(logoschrift);
  QPalette blau = logo->palette();
  blau.setColor(QPalette::WindowText, QColor(0x20, 0x50, 0xA0));
  logo->setPalette(blau);
  auto* gdpdu = new QLabel(QStringLiteral("GDPDu"), this);
  titel_ = new QLabel(this);
  titel_->setObjectName(QStringLiteral("Titelzeile"));
  QFont titelschrift(QStringLiteral("Liberation Sans"), 14, QFont::Bold);
  titel_->setFont(titelschrift);
  land_ = new QLabel(qt_text(werte.landname), this);
  land_->setObjectName(QStringLiteral("Land"));
  land_->setFont(titelschrift);
  land_->setAlignment(Qt::AlignCenter);
  land_->setAccessibleName(QStringLiteral("Land"));
  flagge_ = new QLabel(this);
  flagge_->setObjectName(QStringLiteral("Flagge"));
  flagge_->setFixedSize(96, 72);
  // Without a country the big flag label stays empty but keeps its fixed size.
  if (werte.land) {
    flagge_->setPixmap(flagge(werte.land->kuerzel, flagge_->size()));
    flagge_->setAccessibleName(qt_text(werte.land->name));
  }

  auto* kopf = new QGridLayout;
  auto* logospalte = new QVBoxLayout;
  logospalte->addWidget(logo);
  logospalte->addWidget(gdpdu);
  // The logo column spans both header rows.
  kopf->addLayout(logospalte, 0, 0, 2, 1);
  kopf->addWidget(titel_, 0, 1);
  kopf->addWidget(land_, 1, 1);
  kopf->addWidget(flagge_, 0, 2, 2, 1, Qt::AlignRight | Qt::AlignTop);
  kopf->setColumnStretch(1, 1);
  return kopf;
}

QVBoxLayout* StartFenster::statusspalte_bauen() {
  auto* statusspalte = new QVBoxLayout;
  QFont statusschrift(QStringLiteral("Liberation Sans"), 11, QFont::Bold);
  // Four hidden labels, Status_0 to Status_3, each appearing at its first `statuszeile`.
  for (size_t i = 0; i < status_.size(); ++i) {
    status_[i] = new QLabel(this);
    status_[i]->setObjectName(QStringLiteral("Status_%1").arg(i));
    status_[i]->setFont(statusschrift);
    status_[i]->setAlignment(Qt::AlignCenter);
    status_[i]->setVisible(false);
    statusspalte->addWidget(status_[i]);
  }
  return statusspalte;
}

QHBoxLayout* StartFenster::flaggenreihe_bauen() {
  auto* reihe = new QHBoxLayout;
  const auto& tabelle = laendertabelle();
  // Stops at the shorter of the 17 slots and the country table; slots beyond the table stay
  // nullptr.
  for (size_t i = 0; i < reihe_.size() && i < tabelle.size(); ++i) {
    reihe_[i] = new QLabel(this);
    reihe_[i]->setFixedSize(32, 24);
    // A flag without a picture leaves an empty 32 × 24 label that still holds its place.
    reihe_[i]->setPixmap(flagge(tabelle[i].kuerzel, reihe_[i]->size()));
    reihe_[i]->setToolTip(qt_text(tabelle[i].name));
    reihe_[i]->setAccessibleName(qt_text(tabelle[i].name));
    reihe->addWidget(reihe_[i]);
  }
  return reihe;
}

void StartFenster::statuszeile(int i, const QString& text) {
  // `i` must be 0 to 3; it indexes `status_` unchecked.
  QLabel* z = status_[static_cast<size_t>(i)];
  // An unchanged, visible line is not redrawn.
  if (z->text() == text && z->isVisible()) return;
  z->setText(text);
  z->setVisible(true);
  // `repaint` paints at once instead of queueing as `update` does, so the text is on screen when
  // the call returns; this is skipped while the window is hidden.
  if (isVisible()) z->repaint();
}

void StartFenster::fertig(const QString& kassentitel, const QString& erste_firmenzeile) {
  titel_->setText(kassentitel);
  statuszeile(0, erste_firmenzeile);
  // From here on `keyPressEvent` turns any key into `weiter`.
  bereit_ = true;
  weiter_->setVisible(true);
  setFocus();
}

void StartFenster::weiter() {
  // Hidden before the signal, so the start window is gone when its receivers bring up the till
  // window.
  hide();
  emit kasse_gewuenscht();
}

void StartFenster::paintEvent(QPaintEvent* ereignis) {
  QWidget::paintEvent(ereignis);
  QPainter maler(this);
  maler.setPen(QPen(QColor(0x50, 0x70, 0xA0), 2));
  maler.setBrush(Qt::NoBrush);
  // The 2-pixel pen is centred on a line one pixel in, so the whole frame lies inside the widget.
  maler.drawRect(QRectF(rect()).adjusted(1, 1, -1, -1));
}

void StartFenster::keyPressEvent(QKeyEvent* ereignis) {
  // Any key goes on, once the till is there to go on to.
  if (bereit_) {
    // Accepted so the key is not passed on to a parent.
    ereignis->accept();
    weiter();
    return;
  }
  QWidget::keyPressEvent(ereignis);
}

}  // namespace quovana
