/*
 * Builds the free-entry dialog: a text of at most 25 characters, a price and a choice among three
 * VAT rates. `ok` turns the chosen radio button into a rate number 1 to 3 and passes text, price
 * and rate to `freie_eingabe_buchen`, either through the `kasse_ausfuehren_` callback or directly
 * followed by `abarbeiten`. The window closes only when that booking succeeds. Abbruch, Escape,
 * `reject` and the close box all end in `schliessen`, which hides the cover window along with this
 * one and empties both text fields.
 */
#include "ui/freiform.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QVBoxLayout>

#include "platform/text.h"
#include "register/korrekturen.h"
#include "ui/meldungen.h"
#include "ui/touchknopf.h"

namespace quovana {

FreiForm::FreiForm(Kasse& k, std::function<void(const std::function<void()>&)> kasse_ausfuehren, QWidget* eltern)
    : QDialog(eltern, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint),
      k_(k),
      kasse_ausfuehren_(std::move(kasse_ausfuehren)),
      deck_(std::make_unique<DeckForm>()) {
  setObjectName(QStringLiteral("freiform"));
  setWindowTitle(QStringLiteral("Freie Eingabe"));
  setModal(true);
  text_ = new QLineEdit(this);
  text_->setObjectName(QStringLiteral("Text1_0"));
  // Matches the limit the caption above the field names.
  text_->setMaxLength(25);
  preis_ = new QLineEdit(this);
  preis_->setObjectName(QStringLiteral("Text1_1"));

  auto* mwst = new QGroupBox(QStringLiteral("MWST"), this);
  auto* mwst_layout = new QVBoxLayout(mwst);
  // The three buttons share one group box, which makes them exclusive; checking the first at build
  // time means a rate is always chosen.
  for (size_t i = 0; i < 3; ++i) {
    optionen_[i] = new QRadioButton(mwst);
    optionen_[i]->setObjectName(QStringLiteral("Option1_%1").arg(i));
    mwst_layout->addWidget(optionen_[i]);
  }
  optionen_[0]->setChecked(true);

  auto* ok_knopf = new TouchKnopf(QStringLiteral("OK "), this);
  ok_knopf->setObjectName(QStringLiteral("Button1_0"));
  ok_knopf->setze_bildsatz(QStringLiteral("10"));
  ok_knopf->setMinimumSize(120, 56);
  auto* abbruch = new TouchKnopf(QStringLiteral("Abbruch"), this);
  abbruch->setObjectName(QStringLiteral("Button1_1"));
  abbruch->setze_bildsatz(QStringLiteral("1"));
  abbruch->setMinimumSize(120, 56);
  connect(ok_knopf, &TouchKnopf::clicked, this, &FreiForm::ok);
  connect(abbruch, &TouchKnopf::clicked, this, &FreiForm::schliessen);
  // Enter in either text field books, as "OK " does.
  connect(text_, &QLineEdit::returnPressed, this, &FreiForm::ok);
  connect(preis_, &QLineEdit::returnPressed, this, &FreiForm::ok);

  auto* raster = new QGridLayout(this);
  raster->addWidget(new QLabel(QStringLiteral("Text maximal 25 Zeichen"), this), 0, 0);
  raster->addWidget(text_, 1, 0);
  raster->addWidget(new QLabel(QStringLiteral("Preis"), this), 2, 0);
  text_->setAccessibleName(QStringLiteral("Text maximal 25 Zeichen"));
  preis_->setAccessibleName(QStringLiteral("Preis"));
  raster->addWidget(preis_, 3, 0);
  raster->addWidget(mwst, 0, 1, 4, 1);
  auto* knoepfe = new QHBoxLayout;
  knoepfe->addWidget(ok_knopf);
  knoepfe->addWidget(abbruch);
  raster->addLayout(knoepfe, 4, 0, 1, 2);
}

void FreiForm::zeigen() {
  // The button labels are read from the till's current rates on every showing, so a changed rate
  // appears the next time the window opens.
  optionen_[0]->setText(qt_text(k_.satza));
  optionen_[1]->setText(qt_text(k_.satzb));
  optionen_[2]->setText(qt_text(k_.satzc));
  // The cover window is shown first, so the following `raise` leaves this dialog above it.
  deck_->zeigen();
  show();
  raise();
  activateWindow();
  text_->setFocus();
}

void FreiForm::ok() {
  // Example: with the third button checked `satz` is 3; with neither the second nor the third
  // checked it falls back to 1.
  int satz = optionen_[1]->isChecked() ? 2 : optionen_[2]->isChecked() ? 3 : 1;
  std::string text = kern_text(text_->text());
  std::string preis = kern_text(preis_->text());
  // A refused entry (beep) keeps the window open with what was typed.
  bool gebucht = false;
  // `gebucht` is read straight after the call below, so it is true only if `buchen` has run by the
  // time that call returns.
  auto buchen = [&] { gebucht = freie_eingabe_buchen(k_, text, preis, satz); };
  if (kasse_ausfuehren_) {
    kasse_ausfuehren_(buchen);
  } else {
    buchen();
    // Without the callback the till processes the new line here itself.
    abarbeiten(k_);
  }
  if (gebucht) schliessen();
}

void FreiForm::schliessen() {
  deck_->hide();
  hide();
  // The VAT choice is left as it was for the next entry.
  text_->clear();
  preis_->clear();
}

void FreiForm::keyPressEvent(QKeyEvent* ereignis) {
  if (ereignis->key() == Qt::Key_Return || ereignis->key() == Qt::Key_Enter) {
    ok();
    return;
  }
  if (ereignis->key() == Qt::Key_Escape) {
    schliessen();
    return;
  }
  QDialog::keyPressEvent(ereignis);
}

void FreiForm::reject() { schliessen(); }

void FreiForm::closeEvent(QCloseEvent* ereignis) {
  // The close is refused so that the window is only hidden by `schliessen`, never closed.
  ereignis->ignore();
  schliessen();
}

}  // namespace quovana
