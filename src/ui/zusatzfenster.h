#pragma once
// The entry window of extra income and expenses: a description and an amount,
// "Übernehmen" books them (register/zusatz_buchen.h) through the till, which then shows the
// voucher.
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>
#include <functional>

#include "register/zusatz_buchen.h"

namespace quovana {

class ZusatzFenster : public QWidget {
  Q_OBJECT
 public:
  // `an_der_kasse` runs an operation on the till and redraws it.
  ZusatzFenster(Kasse& kasse, std::function<void(const std::function<void()>&)> an_der_kasse,
                QWidget* eltern = nullptr);

  // Shows the window for one kind, titled by it, with both fields empty.
  void oeffnen(ZusatzArt art);

  QLabel* vorgangsart() { return art_label_; }
  QLineEdit* bezeichnung() { return bezeichnung_; }
  QLineEdit* preis() { return preis_; }
  QPushButton* uebernehmen() { return uebernehmen_; }
  QPushButton* abbrechen() { return abbrechen_; }

 signals:
  // After an income entry the till is shown, after an expense entry the settings window; the
  // settings window also when no entry number is left (this window then stays open).
  void zur_kasse();
  void zu_einstellungen();

 private:
  void preis_formatieren();
  void buchen();

  Kasse& kasse_;
  std::function<void(const std::function<void()>&)> an_der_kasse_;
  ZusatzArt art_ = ZusatzArt::einnahmen;
  QLabel* art_label_;
  QLineEdit *bezeichnung_, *preis_;
  QPushButton *uebernehmen_, *abbrechen_;
};

}  // namespace quovana
