/*
 * Builds the receipt viewer panel and drives its three states: choosing a month, choosing one of
 * that month's files, and reading that file page by page. oeffnen fills the month list and shows
 * the selection; a month click fills the file list through ansicht_dateien; a file click switches
 * to the text view, has ansicht_seiten scan the file into pages under a progress dialog, and shows
 * page 0. seiten_ and seite_nr_ are the shared paging state, cleared whenever auswahl_zeigen(true)
 * returns to the selection. Marked text goes to the drucken callback, and printing does nothing
 * while that callback is unset.
 */
#include "ui/bonansicht.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QProgressDialog>
#include <QTextCursor>
#include <QVBoxLayout>

#include "platform/text.h"

namespace quovana {

// The text view and the paging row start hidden, and the whole panel hides itself at the end, so
// nothing shows until oeffnen; stretch factors 1, 2 and 3 split the height between month list,
// file list and text view.
BonAnsicht::BonAnsicht(Kassendaten& kasse, QWidget* eltern) : QWidget(eltern), kasse_(kasse) {
  setObjectName(QStringLiteral("Frame_ansicht"));
  setAutoFillBackground(true);
  QFont fett;
  fett.setBold(true);
  QFont liste(QStringLiteral("Liberation Sans"));
  liste.setPointSize(12);
  liste.setBold(true);
  kopf_ = new QLabel(QStringLiteral("Hier Monat auswählen"), this);
  kopf_->setFont(fett);
  kopf_->setAlignment(Qt::AlignCenter);
  monate_ = new QListWidget(this);
  monate_->setFont(liste);
  monate_->setToolTip(QStringLiteral("Monat/Jahr auswählen"));
  monate_->setAccessibleName(kopf_->text());
  monat_ = new QLineEdit(this);
  monat_->setReadOnly(true);
  monat_->setFrame(false);
  monat_->setFont(fett);
  monat_->setAlignment(Qt::AlignCenter);
  monat_->setAccessibleName(QStringLiteral("Monat"));
  dateien_ = new QListWidget(this);
  dateien_->setFont(liste);
  dateien_->setAccessibleName(QStringLiteral("Dateien"));
  text_ = new QPlainTextEdit(this);
  text_->setReadOnly(true);
  text_->setLineWrapMode(QPlainTextEdit::NoWrap);
  text_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  text_->setToolTip(QStringLiteral("Markieren Sie den Text zum Ausdrucken"));
  text_->setAccessibleName(QStringLiteral("Text"));
  text_->setStyleSheet(QStringLiteral("background-color: #C0C0C0;"));
  QFont mono(QStringLiteral("Liberation Mono"));
  mono.setStyleHint(QFont::Monospace);
  mono.setPointSizeF(9.75);
  mono.setBold(true);
  text_->setFont(mono);
  // Routes every key press of the text view through this panel's eventFilter before the view sees
  // it.
  text_->installEventFilter(this);
  text_->hide();
  drucken_knopf_ = new QPushButton(QStringLiteral("Markiertes drucken"), this);
  neu_ = new QPushButton(QStringLiteral("Neue Auswahl"), this);
  fertig_ = new QPushButton(QStringLiteral("Fertig"), this);
  zurueck_ = new QPushButton(QStringLiteral("Vorherige Seite"), this);
  vor_ = new QPushButton(QStringLiteral("Nächste Seite"), this);
  seite_ = new QLabel(this);
  seite_->setAlignment(Qt::AlignCenter);
  seite_->setAccessibleName(QStringLiteral("Seite"));
  auto* blaettern = new QHBoxLayout;
  for (auto* b : {zurueck_, vor_}) b->setAccessibleName(b->text());
  blaettern->addWidget(zurueck_);
  blaettern->addWidget(seite_, 1);
  blaettern->addWidget(vor_);
  zurueck_->hide();
  vor_->hide();
  seite_->hide();
  auto* knoepfe = new QHBoxLayout;
  for (auto* b : {drucken_knopf_, neu_, fertig_}) {
    b->setAccessibleName(b->text());
    knoepfe->addWidget(b);
  }
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(kopf_);
  layout->addWidget(monate_, 1);
  layout->addWidget(monat_);
  layout->addWidget(dateien_, 2);
  layout->addWidget(text_, 3);
  layout->addLayout(blaettern);
  layout->addLayout(knoepfe);

  // verbinden must come after every widget is made, since its lambdas reach the members directly.
  verbinden();
  hide();
}

void BonAnsicht::verbinden() {
  // Each item keeps its on-disk name in Qt::UserRole and its display text as label, so both reach
  // monat_waehlen.
  connect(monate_, &QListWidget::itemClicked, this,
          [this](QListWidgetItem* e) { monat_waehlen(e->data(Qt::UserRole).toString(), e->text()); });
  connect(dateien_, &QListWidget::itemClicked, this,
          [this](QListWidgetItem* e) { datei_waehlen(e->data(Qt::UserRole).toString()); });
  connect(zurueck_, &QPushButton::clicked, this, [this] {
    // The guard keeps seite_nr_, a size_t, from wrapping below zero.
    if (seite_nr_ > 0) seite_zeigen(seite_nr_ - 1);
  });
  // No upper check here: once pages exist, seite_zeigen ignores a number past the last page.
  connect(vor_, &QPushButton::clicked, this, [this] { seite_zeigen(seite_nr_ + 1); });
  connect(neu_, &QPushButton::clicked, this, [this] { auswahl_zeigen(true); });
  // The month list is emptied here because oeffnen refills it from disk on each opening.
  connect(fertig_, &QPushButton::clicked, this, [this] {
    hide();
    monate_->clear();
  });
  connect(drucken_knopf_, &QPushButton::clicked, this, [this] {
    // QTextCursor::selectedText marks line breaks as U+2029, the paragraph separator; they become
    // CRLF for the printed text.
    QString markiert = text_->textCursor().selectedText();
    markiert.replace(QChar(0x2029), QStringLiteral("\r\n"));
    // Selections shorter than four characters are ignored, as is any press while no drucken
    // callback is set.
    if (markiert.size() < 4 || !drucken) return;
    drucken(kern_text(markiert));
  });
}

// Each month folder name goes into UserRole and is shown through monat_anzeige;
// auswahl_zeigen(true) also drops the pages of any file read before.
void BonAnsicht::oeffnen() {
  monate_->clear();
  for (const auto& m : monatsordner_liste(kasse_)) {
    auto* e = new QListWidgetItem(qt_text(monat_anzeige(m)), monate_);
    e->setData(Qt::UserRole, qt_text(m));
  }
  auswahl_zeigen(true);
  show();
  raise();
  monate_->setFocus();
}

// The on-disk month name is kept because datei_waehlen needs it later to locate the file; the file
// list is rebuilt from scratch on each month click.
void BonAnsicht::monat_waehlen(const QString& monat, const QString& anzeige) {
  monat_name_ = monat;
  monat_->setText(anzeige);
  dateien_->clear();
  for (const auto& d : ansicht_dateien(kasse_, kern_text(monat))) {
    auto* e = new QListWidgetItem(qt_text(datei_anzeige(*kasse_.umg->ort, d)), dateien_);
    e->setData(Qt::UserRole, qt_text(d));
  }
}

void BonAnsicht::datei_waehlen(const QString& datei) {
  text_->clear();
  // Runs before seite_zeigen so that text_ is already visible when seite_zeigen decides whether
  // the paging row shows.
  auswahl_zeigen(false);
  // A large file is read once to find its pages, with a progress bar while that takes long.
  QProgressDialog fortschritt(QStringLiteral("Datei wird gelesen ..."), QString(), 0, 1000, this);
  fortschritt.setWindowModality(Qt::WindowModal);
  // Range 0 to 1000 with no cancel button (empty button text); the dialog only appears once
  // reading takes longer than 400 ms.
  fortschritt.setMinimumDuration(400);
  // The callback scales bytes read to the 0 to 1000 range, e.g. 250 of 1000 bytes gives 250; a
  // size of zero is skipped so nothing divides by zero.
  seiten_ = ansicht_seiten(kasse_, kern_text(monat_name_), kern_text(datei), [&](uint64_t gelesen, uint64_t groesse) {
    if (groesse > 0) fortschritt.setValue(static_cast<int>(gelesen * 1000 / groesse));
  });
  // reset closes the dialog even when the last callback stopped short of 1000.
  fortschritt.reset();
  seite_zeigen(0);
}

// With no pages (anzahl 0) any number passes and the view is emptied; with 3 pages, seite 3
// returns at once and the current page stays, while seite 2 shows "Seite 3 von 3" with the next
// button disabled because 3 < 3 fails.
void BonAnsicht::seite_zeigen(size_t seite) {
  const size_t anzahl = seiten_ ? seiten_->anzahl() : 0;
  if (anzahl > 0 && seite >= anzahl) return;
  seite_nr_ = seite;
  QString t = seiten_ ? qt_text(ansicht_seite(*seiten_, seite)) : QString();
  // Line ends become plain newlines and one trailing newline is dropped, so the view does not end
  // in an empty line.
  t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  if (t.endsWith(QLatin1Char('\n'))) t.chop(1);
  text_->setPlainText(t);
  // isVisibleTo rather than isVisible, because the panel itself may still be hidden while the text
  // view is shown within it.
  const bool blaettern = text_->isVisibleTo(this) && anzahl > 1;
  zurueck_->setVisible(blaettern);
  vor_->setVisible(blaettern);
  seite_->setVisible(blaettern);
  zurueck_->setEnabled(seite > 0);
  vor_->setEnabled(seite + 1 < anzahl);
  seite_->setText(QStringLiteral("Seite %1 von %2").arg(seite + 1).arg(anzahl));
}

// true shows the lists, hides text and paging and forgets the pages; false shows only the text
// view and leaves the paging row to seite_zeigen.
void BonAnsicht::auswahl_zeigen(bool an) {
  kopf_->setVisible(an);
  monate_->setVisible(an);
  monat_->setVisible(an);
  dateien_->setVisible(an);
  text_->setVisible(!an);
  if (an) {
    for (QWidget* w : {static_cast<QWidget*>(zurueck_), static_cast<QWidget*>(vor_), static_cast<QWidget*>(seite_)})
      w->hide();
    seiten_.reset();
  }
}

bool BonAnsicht::eventFilter(QObject* objekt, QEvent* ereignis) {
  // The text can only be marked: typed keys are dropped, moving keys still mark.
  if (objekt == text_ && ereignis->type() == QEvent::KeyPress) {
    auto* t = static_cast<QKeyEvent*>(ereignis);
    // Only keys whose text starts with a printable character are consumed; Ctrl+C carries a
    // control character, so copying still reaches the view.
    if (!t->text().isEmpty() && t->text().at(0).isPrint()) return true;
  }
  return QWidget::eventFilter(objekt, ereignis);
}

void BonAnsicht::keyPressEvent(QKeyEvent* ereignis) {
  // Escape leaves the panel, not the settings window around it.
  if (ereignis->key() == Qt::Key_Escape && ereignis->modifiers() == Qt::NoModifier) {
    // Goes through the button so Escape does the same hide-and-clear as "Fertig"; only Escape
    // without modifiers is taken.
    fertig_->click();
    return;
  }
  QWidget::keyPressEvent(ereignis);
}

}  // namespace quovana
