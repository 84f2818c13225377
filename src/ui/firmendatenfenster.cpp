/*
 * Shows the company data window: the four address lines read-only, with the additional line, the
 * closing line and the SteuerdatenFelder editable. Typed text goes straight into `kasse_.einst`.
 * anzeigen refills every field from that working copy, and oeffnen does so before showing. Saving
 * writes the settings file first and then the tax data. Only when both succeed does the window
 * hide and give way to the settings window. Closing the window saves in the same way.
 */
#include "ui/firmendatenfenster.h"

#include <QCloseEvent>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "platform/text.h"
#include "settings/einstellungsdatei.h"
#include "ui/fensterrahmen.h"
#include "ui/meldungen.h"

namespace quovana {

FirmendatenFenster::FirmendatenFenster(Kasse& kasse, QWidget* einstellungen)
    : QWidget(einstellungen, Qt::Window), kasse_(kasse), einstellungen_(einstellungen) {
  setWindowTitle(QStringLiteral("Firmendaten"));
  setObjectName(QStringLiteral("Firmendaten"));

  auto* rahmen = new QGroupBox(QStringLiteral("Firmenanschrift"), this);
  auto* rahmen_layout = new QVBoxLayout(rahmen);
  for (size_t i = 0; i < 4; ++i) {
    auto* e = new QLineEdit(rahmen);
    e->setMaxLength(40);
    // Fixed installation data: shown, never edited here.
    e->setReadOnly(true);
    e->setAccessibleName(QStringLiteral("Firmenanschrift Zeile %1").arg(i + 1));
    anschrift_[i] = e;
    rahmen_layout->addWidget(e);
  }

  zusatz_ = new QLineEdit(this);
  zusatz_->setMaxLength(40);
  schluss_ = new QLineEdit(this);
  schluss_->setMaxLength(40);
  // The fields are the working copy: a save from any window writes what they show.
  connect(zusatz_, &QLineEdit::textEdited, this, [this](const QString& t) { kasse_.einst.zusatzzeile = kern_text(t); });
  connect(schluss_, &QLineEdit::textEdited, this,
          [this](const QString& t) { kasse_.einst.schlusszeile = kern_text(t); });

  auto* linie = new QFrame(this);
  linie->setFrameShape(QFrame::HLine);

  speichern_ = new QPushButton(QStringLiteral("Speichern"), this);
  abbruch_ = new QPushButton(QStringLiteral("Abbruch"), this);
  connect(speichern_, &QPushButton::clicked, this, [this] { speichern_und_zurueck(); });
  connect(abbruch_, &QPushButton::clicked, this, [this] { zurueck(); });

  auto* knoepfe = new QHBoxLayout;
  knoepfe->addStretch();
  knoepfe->addWidget(speichern_);
  knoepfe->addWidget(abbruch_);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(rahmen);
  layout->addWidget(new QLabel(QStringLiteral("Zusatzzeile z.B. Steuernummer o.ä."), this));
  layout->addWidget(zusatz_);
  layout->addWidget(linie);
  layout->addWidget(new QLabel(QStringLiteral("Untere Schlusszeile beim Bon"), this));
  layout->addWidget(schluss_);
  steuerdaten_ = new SteuerdatenFelder(this);
  layout->addWidget(steuerdaten_);
  layout->addLayout(knoepfe);
  // A line of the receipt is seen whole while it is typed (40 characters of ordinary text).
  for (QLineEdit* e : {anschrift_[0], anschrift_[1], anschrift_[2], anschrift_[3], zusatz_, schluss_})
    breit_fuer(e, 40, QLatin1Char('n'));
  zusatz_->setAccessibleName(QStringLiteral("Zusatzzeile"));
  schluss_->setAccessibleName(QStringLiteral("Untere Schlusszeile beim Bon"));
  // Escape presses "Abbruch", and Enter presses "Speichern" when no button has the focus.
  backoffice_fenster(this, abbruch_, speichern_);
  // The fields start out showing the working copy as it is when the window is built.
  anzeigen();
}

void FirmendatenFenster::anzeigen() {
  for (size_t i = 0; i < 4; ++i) anschrift_[i]->setText(qt_text(kasse_.einst.firma[i]));
  zusatz_->setText(qt_text(kasse_.einst.zusatzzeile));
  schluss_->setText(qt_text(kasse_.einst.schlusszeile));
  steuerdaten_->anzeigen(kasse_);
}

void FirmendatenFenster::oeffnen() {
  anzeigen();
  show();
  raise();
  activateWindow();
}

void FirmendatenFenster::zurueck() {
  // Nothing is saved here; the settings window is shown again and brought to the keyboard.
  hide();
  einstellungen_->show();
  einstellungen_->activateWindow();
}

bool FirmendatenFenster::speichern_und_zurueck() {
  // A save that did not happen keeps the window open, so the typed lines are not lost.
  if (!einstellungsdatei_speichern(kasse_) || !steuerdaten_->speichern(kasse_)) return false;
  zurueck();
  return true;
}

void FirmendatenFenster::closeEvent(QCloseEvent* ereignis) {
  // Closing through the title bar saves as well; when the save fails the event is ignored, so the
  // window stays open.
  if (speichern_und_zurueck())
    ereignis->accept();
  else
    ereignis->ignore();
}

}  // namespace quovana
