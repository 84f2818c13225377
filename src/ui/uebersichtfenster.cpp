#include "ui/uebersichtfenster.h"

#include <QCloseEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "platform/text.h"
#include "register/tagesabschluss.h"
#include "settings/einstellungsdatei.h"
#include "ui/buecherknoepfe.h"
#include "ui/fensterrahmen.h"
#include "ui/inhaber_abfrage.h"
#include "ui/meldungen.h"

namespace quovana {

UebersichtFenster::UebersichtFenster(Kassendaten& kasse, QWidget* eltern)
    : QWidget(eltern, Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                          Qt::CustomizeWindowHint),
      kasse_(kasse) {
  setWindowTitle(QStringLiteral("Tagesabschluss"));
  setObjectName(QStringLiteral("Tagesabschluss"));
  QFont fett;
  fett.setBold(true);
  auto* raster = new QGridLayout;
  int reihe = 0;
  auto trennlinie = [&] {
    auto* linie = new QFrame(this);
    linie->setFrameShape(QFrame::HLine);
    raster->addWidget(linie, reihe++, 0, 1, 2);
  };
  auto feld = [&](size_t index, QLabel* label) {
    auto* f = new QLineEdit(this);
    f->setReadOnly(true);
    f->setAlignment(Qt::AlignRight);
    f->setFont(fett);
    f->setAccessibleName(label->text());
    felder_[index] = f;
    raster->addWidget(label, reihe, 0);
    raster->addWidget(f, reihe++, 1);
  };
  for (size_t i = 0; i < 7; ++i) {
    if (i == 4) trennlinie();
    auto* l = new QLabel(i < 4 ? QStringLiteral("Warengruppe-------") : QStringLiteral("EAN%1").arg(i - 3), this);
    if (i >= 4) l->setToolTip(QStringLiteral("EAN mit MWST-Satz %1").arg(i - 3));
    namen_[i] = l;
    feld(i, l);
  }
  trennlinie();
  feld(8, new QLabel(QStringLiteral("Gesamt"), this));
  feld(7, new QLabel(QStringLiteral("Unbar"), this));
  feld(9, new QLabel(QStringLiteral("Kundenanzahl"), this));

  durchfuehren_ = new QPushButton(QStringLiteral("Abschluss durchführen"), this);
  abbrechen_ = new QPushButton(QStringLiteral("Abbrechen"), this);
  alle_kassen_ = new QPushButton(QStringLiteral("Alle Kassen"), this);
  alle_kassen_->hide();
  for (auto* b : {durchfuehren_, abbrechen_, alle_kassen_}) b->setAccessibleName(b->text());
  auto* knoepfe = new QHBoxLayout;
  knoepfe->addWidget(alle_kassen_);
  auto* steuerexport = steuerexport_knopf(kasse_, this);
  knoepfe->addWidget(steuerexport);
  // In the Tab chain before the closing, as it stands on the screen: the way to "Abschluss
  // durchführen" and "Abbrechen" from the window's first field stays what it was.
  QWidget::setTabOrder(steuerexport, durchfuehren_);
  QWidget::setTabOrder(durchfuehren_, abbrechen_);
  knoepfe->addWidget(durchfuehren_);
  knoepfe->addWidget(abbrechen_);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(raster);
  layout->addLayout(knoepfe);
  layout->setSizeConstraint(QLayout::SetFixedSize);

  backoffice_fenster(this, abbrechen_);
  frage_ = new FrageDialog(this);
  knoepfe_verbinden();
  erneuern();
}

void UebersichtFenster::knoepfe_verbinden() {
  connect(abbrechen_, &QPushButton::clicked, this, [this] {
    hide();
    emit verlassen();
  });
  connect(alle_kassen_, &QPushButton::clicked, this, &UebersichtFenster::alle_kassen_gewuenscht);
  connect(durchfuehren_, &QPushButton::clicked, this, [this] {
    // Refused (with its message) while a sale is open or an extra list cannot be read whole.
    const bool moeglich = abschluss_moeglich(kasse_);
    meldungen_zeigen(kasse_);
    if (!moeglich) return;
    if (!inhaber_erlaubt(kasse_, this)) return;
    frage_->fragen(QStringLiteral(
        "Durch den Abschluss werden alle Tageseinnahmen zurückgesetzt.! Sie sollten Dies nur tun,wenn heute keine "
        "Transaktionen mehr durchgeführt werden .  Abschluss durchführen ?"));
    // Yes discards the day totals: Enter answers no.
    frage_->nein_knopf()->setDefault(true);
    frage_->nein_knopf()->setFocus();
  });
  connect(frage_, &FrageDialog::ja, this, [this] {
    // The drawer opens before anything is printed, so the cash can be counted meanwhile;
    // each path acts only in its own printer mode and with the drawer option set.
    if (kasse_.umg && kasse_.umg->drucker) {
      fehler_melden(kasse_, kasse_.umg->drucker->lade_auf());
      if (kasse_.einst.drucker.modus != Druckermodus::direkt) fehler_melden(kasse_, kasse_.umg->drucker->lade_normal());
    }
    hide();
    emit abschluss_gewuenscht();
  });
}

void UebersichtFenster::erneuern() {
  leere_mwst_codes_nullen(kasse_);
  daten_erneuern(kasse_, daten_);
  for (size_t i = 0; i < 7; ++i) {
    namen_[i]->setText(qt_text(daten_.namen[i]));
    felder_[i]->setText(qt_text(daten_.betraege[i]));
    // Each amount is read out by its group's name; a group without one by its place.
    QString name = namen_[i]->text().trimmed();
    if (name.isEmpty() || name.contains(QStringLiteral("---"))) name = QStringLiteral("Warengruppe %1").arg(i + 1);
    felder_[i]->setAccessibleName(name);
  }
  felder_[7]->setText(qt_text(daten_.unbar));
  felder_[8]->setText(qt_text(daten_.gesamt));
  felder_[9]->setText(qt_text(daten_.kunden));
}

void UebersichtFenster::oeffnen() {
  erneuern();
  show();
  raise();
  activateWindow();
}

bool UebersichtFenster::event(QEvent* ereignis) {
  if (ereignis->type() == QEvent::WindowActivate) erneuern();
  return QWidget::event(ereignis);
}

void UebersichtFenster::closeEvent(QCloseEvent* ereignis) {
  ereignis->ignore();
  hide();
  emit verlassen();
}

}  // namespace quovana
