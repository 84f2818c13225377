#pragma once
// The first start of a new installation: no settings file yet. The shop owner types the four
// address lines that head every receipt; they are stored with the design values of the
// settings, so the till can be set up without editing files.
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <array>

#include "register/kasse.h"

namespace quovana {

class ErststartDialog : public QDialog {
  Q_OBJECT
 public:
  explicit ErststartDialog(Kasse& kasse, QWidget* eltern = nullptr);

  QLineEdit* zeile(int i) { return zeilen_[static_cast<size_t>(i)]; }
  QPushButton* speichern_knopf() { return speichern_; }
  QPushButton* spaeter_knopf() { return spaeter_; }

 private:
  void speichern_geklickt();

  Kasse& kasse_;
  std::array<QLineEdit*, 4> zeilen_{};
  QPushButton* speichern_ = nullptr;
  QPushButton* spaeter_ = nullptr;
};

// Asks for the address lines when the program folder has no settings file yet. true when
// the settings file was written.
bool erststart_abfragen(Kasse& kasse, QWidget* eltern = nullptr);

}  // namespace quovana
