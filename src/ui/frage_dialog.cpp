/*
 * Builds the yes/no question window whose two buttons carry only a painted round picture, a tick
 * on green or a cross on red. Each click hides the window first and then emits `ja` or `nein`, so
 * the answer arrives only through those signals. `fragen` sets the question text and brings the
 * window to the front without waiting for an answer.
 */
#include "ui/frage_dialog.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPixmap>
#include <QVBoxLayout>

#include "ui/fensterrahmen.h"

namespace quovana {

namespace {

// A round picture in the button's colour with a tick or a cross.
QPixmap bild(const QColor& farbe, bool haken) {
  // The 64 by 64 pixmap starts transparent, so only the 60-pixel circle drawn 2 pixels in from
  // each edge shows on the button.
  QPixmap p(64, 64);
  p.fill(Qt::transparent);
  QPainter m(&p);
  m.setRenderHint(QPainter::Antialiasing);
  m.setBrush(farbe);
  m.setPen(Qt::NoPen);
  m.drawEllipse(2, 2, 60, 60);
  m.setPen(QPen(Qt::white, 7, Qt::SolidLine, Qt::RoundCap));
  if (haken) {
    // The tick is two white round-capped strokes, from (16,34) down to (28,46) and then up to
    // (48,20); the cross joins the opposite corners of the square from 20 to 44.
    m.drawLine(16, 34, 28, 46);
    m.drawLine(28, 46, 48, 20);
  } else {
    m.drawLine(20, 20, 44, 44);
    m.drawLine(44, 20, 20, 44);
  }
  return p;
}

QPushButton* bildknopf(QWidget* eltern, const QColor& farbe, bool haken, const QString& name) {
  auto* b = new QPushButton(eltern);
  QPixmap p = bild(farbe, haken);
  b->setIcon(QIcon(p));
  b->setIconSize(p.size());
  // The button is 12 pixels larger than its picture each way, 76 by 76 for the 64-pixel picture.
  b->setFixedSize(p.size() + QSize(12, 12));
  b->setAccessibleName(name);
  b->setToolTip(name);
  // The one name serves as accessible name, tooltip and object name, so "Ja" and "Nein" find the
  // buttons by any of the three.
  b->setObjectName(name);
  return b;
}

}  // namespace

FrageDialog::FrageDialog(QWidget* eltern)
    : QDialog(eltern, Qt::Tool | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowStaysOnTopHint | Qt::WindowTitleHint |
                          Qt::CustomizeWindowHint) {
  setObjectName(QStringLiteral("Dialog"));
  setWindowTitle(QStringLiteral("Quovana"));
  label_ = new QLabel(this);
  QFont schrift(QStringLiteral("Liberation Sans"));
  schrift.setPointSize(12);
  schrift.setBold(true);
  label_->setFont(schrift);
  label_->setAlignment(Qt::AlignCenter);
  label_->setWordWrap(true);
  label_->setMinimumWidth(420);
  ja_ = bildknopf(this, QColor(0x20, 0xA0, 0x20), true, QStringLiteral("Ja"));
  nein_ = bildknopf(this, QColor(0xD0, 0x20, 0x20), false, QStringLiteral("Nein"));
  auto* knoepfe = new QHBoxLayout;
  knoepfe->addWidget(ja_);
  knoepfe->addStretch();
  knoepfe->addWidget(nein_);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(label_);
  layout->addLayout(knoepfe);
  layout->setSizeConstraint(QLayout::SetFixedSize);
  // The window is hidden before the signal goes out, so a receiver that asks the next question
  // with `fragen` finds it hidden and shows it again.
  connect(ja_, &QPushButton::clicked, this, [this] {
    hide();
    emit ja();
  });
  connect(nein_, &QPushButton::clicked, this, [this] {
    hide();
    emit nein();
  });
  // Escape is the safe answer.
  backoffice_fenster(this, nein_);
}

// Returns at once; the answer comes later through `ja` or `nein`.
void FrageDialog::fragen(const QString& text) {
  label_->setText(text);
  show();
  raise();
  activateWindow();
}

}  // namespace quovana
