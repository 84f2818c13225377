#pragma once
// The company data window "Firmendaten": the four address lines (fixed installation data,
// shown only), the extra line and the footer line of the receipt, the till id and the tax numbers.
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>
#include <array>

#include "register/kasse.h"
#include "ui/buecherknoepfe.h"

namespace quovana {

class FirmendatenFenster : public QWidget {
  Q_OBJECT
 public:
  // `einstellungen` is the settings window this one returns to.
  FirmendatenFenster(Kasse& kasse, QWidget* einstellungen);

  void anzeigen();
  void oeffnen();

  QLineEdit* anschrift(int i) { return anschrift_[static_cast<size_t>(i)]; }
  QLineEdit* zusatzzeile() { return zusatz_; }
  QLineEdit* schlusszeile() { return schluss_; }
  QPushButton* speichern_knopf() { return speichern_; }
  QPushButton* abbruch_knopf() { return abbruch_; }
  SteuerdatenFelder* steuerdaten() { return steuerdaten_; }

 protected:
  void closeEvent(QCloseEvent* ereignis) override;

 private:
  bool speichern_und_zurueck();
  void zurueck();

  Kasse& kasse_;
  QWidget* einstellungen_;
  std::array<QLineEdit*, 4> anschrift_{};
  QLineEdit* zusatz_ = nullptr;
  QLineEdit* schluss_ = nullptr;
  QPushButton* speichern_ = nullptr;
  QPushButton* abbruch_ = nullptr;
  SteuerdatenFelder* steuerdaten_ = nullptr;
};

}  // namespace quovana
