/*
 * Entry window for one extra income or expense. oeffnen stores the kind in art_ and empties both
 * fields. Leaving either field formats the amount. "Übernehmen" runs buchen, which books through
 * the till callback and chooses the next window from the result. buchen depends on art_ as the
 * last oeffnen left it.
 */
#include "ui/zusatzfenster.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "base/zahltext.h"
#include "platform/text.h"
#include "ui/fensterrahmen.h"

namespace quovana {

ZusatzFenster::ZusatzFenster(Kasse& kasse, std::function<void(const std::function<void()>&)> an_der_kasse,
                             QWidget* eltern)
    : QWidget(eltern, Qt::Window), kasse_(kasse), an_der_kasse_(std::move(an_der_kasse)) {
  setWindowTitle(QStringLiteral("Zusätzliche Einnahme"));
  setObjectName(QStringLiteral("Form4"));
  art_label_ = new QLabel(QStringLiteral("Vorgangsart"), this);
  QFont fett = art_label_->font();
  fett.setBold(true);
  fett.setPointSize(14);
  art_label_->setFont(fett);
  auto* l0 = new QLabel(QStringLiteral("Bezeichnung maximal 40 Zeichen"), this);
  auto* l1 = new QLabel(QStringLiteral("Betrag"), this);
  bezeichnung_ = new QLineEdit(this);
  // The limit matches the caption above the field.
  bezeichnung_->setMaxLength(40);
  bezeichnung_->setAccessibleName(l0->text());
  preis_ = new QLineEdit(this);
  preis_->setMaxLength(10);
  preis_->setAccessibleName(l1->text());
  uebernehmen_ = new QPushButton(QStringLiteral("Übernehmen"), this);
  abbrechen_ = new QPushButton(QStringLiteral("Abbrechen"), this);
  for (auto* b : {uebernehmen_, abbrechen_}) b->setAccessibleName(b->text());
  auto* raster = new QGridLayout;
  raster->addWidget(l0, 0, 0);
  raster->addWidget(bezeichnung_, 1, 0);
  raster->addWidget(l1, 0, 1);
  raster->addWidget(preis_, 1, 1);
  auto* knoepfe = new QHBoxLayout;
  knoepfe->addWidget(uebernehmen_);
  knoepfe->addWidget(abbrechen_);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(art_label_);
  layout->addLayout(raster);
  layout->addLayout(knoepfe);

  backoffice_fenster(this, abbrechen_, uebernehmen_);

  // Leaving either field formats the amount.
  connect(preis_, &QLineEdit::editingFinished, this, [this] { preis_formatieren(); });
  connect(bezeichnung_, &QLineEdit::editingFinished, this, [this] { preis_formatieren(); });
  connect(uebernehmen_, &QPushButton::clicked, this, [this] { buchen(); });
  // Cancelling books nothing. The fields keep their text until the next oeffnen empties them.
  connect(abbrechen_, &QPushButton::clicked, this, [this] {
    hide();
    emit zu_einstellungen();
  });
}

// Which window follows a successful booking in buchen depends on the art_ set here.
void ZusatzFenster::oeffnen(ZusatzArt art) {
  art_ = art;
  art_label_->setText(qt_text(zusatz_titel(art)));
  setWindowTitle(art == ZusatzArt::einnahmen ? QStringLiteral("Zusätzliche Einnahme")
                                             : QStringLiteral("Zusätzliche Ausgabe"));
  // Every entry starts empty: a kept text would run into the next description, and a kept
  // amount would be booked again by one press of "Übernehmen".
  bezeichnung_->clear();
  preis_->clear();
  show();
  raise();
  activateWindow();
  bezeichnung_->setFocus();
}

// The field's core text is formatted with the till's decimal setting. The field is written only
// when the result differs, because setText also resets the cursor and undo history.
void ZusatzFenster::preis_formatieren() {
  QString neu = qt_text(format_00_text(kern_text(preis_->text()), dezimal(kasse_)));
  if (neu != preis_->text()) preis_->setText(neu);
}

void ZusatzFenster::buchen() {
  // wert is not const. After the booking attempt the field shows wert as zusatz_an_der_kasse left
  // it, whether or not anything was booked.
  std::string wert = kern_text(preis_->text());
  const std::string text = kern_text(bezeichnung_->text());
  // If the callback never runs the operation, stand stays abgewiesen and the window stays open.
  ZusatzStand stand = ZusatzStand::abgewiesen;
  an_der_kasse_([&] { stand = zusatz_an_der_kasse(kasse_, art_, wert, text); });
  preis_->setText(qt_text(wert));
  // When no entry number is left, the settings window is requested while this one stays shown. The
  // next line then returns as well, because voll is not gebucht.
  if (stand == ZusatzStand::voll) emit zu_einstellungen();
  if (stand != ZusatzStand::gebucht) return;
  hide();
  if (art_ == ZusatzArt::einnahmen)
    emit zur_kasse();
  else
    emit zu_einstellungen();
}

}  // namespace quovana
