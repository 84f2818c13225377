/*
 * Shows the day's closing report in an editable monospace box and runs the closing when one of the
 * two buttons is pressed. Opening rebuilds the report and resets the run state. The box shows LF
 * line ends while the closing code works with CR LF, so the text is converted both ways and the
 * caret guard's limit is recomputed for the box. A run that comes back with a question is repeated
 * once after a yes, and a finished run hides the window and signals the program's end.
 */
#include "ui/abschlussfenster.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QTextCursor>
#include <QVBoxLayout>

#include "platform/text.h"
#include "ui/fensterrahmen.h"
#include "ui/meldungen.h"

namespace quovana {

namespace {
// The caret stays out of the company header block at the top of the report: below 210
// characters of the report text, whose line ends are CR LF, it moves to 211.
constexpr int kopf_ende = 210;
}  // namespace

// Example: if the first 210 characters hold 5 CR LF pairs, the box shows them as 5 single LFs, so
// the limit there is 205. A CR at index 209 whose LF lies past the cut is not counted.
int kopf_ende_im_feld(const QString& bericht) {
  const QString kopf = bericht.left(kopf_ende);
  return kopf_ende - static_cast<int>(kopf.count(QStringLiteral("\r\n")));
}

AbschlussFenster::AbschlussFenster(Kassendaten& kasse, BonDruck* druck, SystemDrucker* system, QWidget* eltern)
    : QWidget(eltern, Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                          Qt::CustomizeWindowHint),
      kasse_(kasse),
      druck_(druck),
      system_(system) {
  setWindowTitle(QStringLiteral("Tagesabschluss"));
  setObjectName(QStringLiteral("Abschluss"));
  auto* label = new QLabel(
      QStringLiteral("Wollen Sie den Abschluss jetzt drucken oder speichern für einen späteren Ausdruck ?"), this);
  label->setWordWrap(true);
  text_ = new QPlainTextEdit(this);
  text_->setAccessibleName(QStringLiteral("Bericht"));
  text_->setLineWrapMode(QPlainTextEdit::NoWrap);
  text_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  QFont schrift(QStringLiteral("Liberation Mono"));
  schrift.setStyleHint(QFont::Monospace);
  schrift.setPointSizeF(9.75);
  text_->setFont(schrift);
  // Wide enough for 44 characters of the monospace font and at least 420 pixels high.
  text_->setMinimumSize(QFontMetrics(schrift).horizontalAdvance(QString(44, QLatin1Char('M'))), 420);
  drucken_ = new QPushButton(QStringLiteral("&Drucken+Speichern"), this);
  speichern_ = new QPushButton(QStringLiteral("Nur &Speichern"), this);
  zurueck_ = new QPushButton(QStringLiteral("&Zurück"), this);
  auto* knoepfe = new QHBoxLayout;
  for (auto* b : {drucken_, speichern_, zurueck_}) {
    // Accessible names drop the mnemonic's '&', e.g. "Nur Speichern".
    b->setAccessibleName(b->text().remove(QLatin1Char('&')));
    knoepfe->addWidget(b);
  }
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(label);
  layout->addWidget(text_, 1);
  layout->addLayout(knoepfe);

  backoffice_fenster(this, zurueck_);

  // Every caret move goes through the guard, whether by keys, mouse or setPlainText.
  connect(text_, &QPlainTextEdit::cursorPositionChanged, this, [this] { schuetzen(); });
  connect(drucken_, &QPushButton::clicked, this, [this] { ausfuehren(AbschlussKnopf::drucken_speichern); });
  connect(speichern_, &QPushButton::clicked, this, [this] { ausfuehren(AbschlussKnopf::nur_speichern); });
  // Leaving keeps the prepared report and run state until the next oeffnen rebuilds them.
  connect(zurueck_, &QPushButton::clicked, this, [this] {
    hide();
    emit verlassen();
  });
}

void AbschlussFenster::oeffnen() {
  // Rebuilt at each opening (not at each activation: a message box of a failed closing hands
  // the activation back, and the corrections and the progress must survive it).
  abschluss_ = abschluss_vorbereiten(kasse_, daten_);
  // A fresh run state: no pending question or progress from an earlier opening.
  lauf_ = {};
  meldungen_zeigen(kasse_);
  QString t = qt_text(abschluss_.text);
  // The limit is taken before CR LF becomes LF, because it counts the stored form.
  kopf_ende_ = kopf_ende_im_feld(t);
  t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  text_->setPlainText(t);
  show();
  raise();
  activateWindow();
}

void AbschlussFenster::schuetzen() {
  QTextCursor c = text_->textCursor();
  // Only a bare caret is moved; a selection reaching into the header is left alone. A report too
  // short to hold the header plus one character keeps the caret where it is.
  if (c.position() < kopf_ende_ && !c.hasSelection() && text_->document()->characterCount() > kopf_ende_ + 1) {
    c.setPosition(kopf_ende_ + 1);
    text_->setTextCursor(c);
  }
}

void AbschlussFenster::ausfuehren(AbschlussKnopf knopf) {
  QString t = text_->toPlainText();
  // The text goes back to CR LF before the corrected report is handed to the closing, matching the
  // report's stored form.
  t.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
  AbschlussStand stand = abschluss_durchfuehren(kasse_, abschluss_, kern_text(t), knopf, lauf_, druck_, system_);
  meldungen_zeigen(kasse_);
  // A further report of the day: yes closes under the proposed name, no changes nothing.
  if (stand == AbschlussStand::rueckfrage && lauf_.frage && fragen(kasse_, *lauf_.frage, AbschlussLauf::frage_knoepfe)) {
    abschluss_zustimmen(lauf_);
    stand = abschluss_durchfuehren(kasse_, abschluss_, kern_text(t), knopf, lauf_, druck_, system_);
    meldungen_zeigen(kasse_);
  }
  // Any other outcome leaves the window open with the messages shown, so the user can try again.
  if (stand == AbschlussStand::fertig) {
    hide();
    emit programm_ende();
  }
}

void AbschlussFenster::closeEvent(QCloseEvent* ereignis) {
  // The close box does not close the window: it hides it and goes back, the same as Zurück.
  ereignis->ignore();
  hide();
  emit verlassen();
}

}  // namespace quovana
