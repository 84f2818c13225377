#pragma once
// The closing overview "Tagesabschluss": the day totals in currency units, the only way into
// the closing. It mirrors the record and keeps nothing of its own.
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>
#include <array>

#include "books/abschluss.h"
#include "ui/frage_dialog.h"

namespace quovana {

class UebersichtFenster : public QWidget {
  Q_OBJECT
 public:
  explicit UebersichtFenster(Kassendaten& kasse, QWidget* eltern = nullptr);

  // `daten_erneuern` and the figures into the fields.
  void erneuern();
  void oeffnen();

  QLineEdit* betrag(int i) { return felder_[static_cast<size_t>(i)]; }  // 0..6, 7 Unbar, 8 Gesamt, 9 Kunden
  QLabel* gruppe(int i) { return namen_[static_cast<size_t>(i)]; }
  QPushButton* durchfuehren() { return durchfuehren_; }
  QPushButton* abbrechen() { return abbrechen_; }
  // "Alle Kassen": hidden until the program has a central database.
  QPushButton* alle_kassen() { return alle_kassen_; }
  FrageDialog* frage() { return frage_; }

 signals:
  // Yes in the question window: the drawer is open; the closing window is wanted.
  void abschluss_gewuenscht();
  // "Abbrechen" or the close box: back to the settings window.
  void verlassen();
  // "Alle Kassen": the turnover of every till from the central database.
  void alle_kassen_gewuenscht();

 protected:
  bool event(QEvent* ereignis) override;
  void closeEvent(QCloseEvent* ereignis) override;

 private:
  // The connections of the buttons, made by the constructor.
  void knoepfe_verbinden();

  Kassendaten& kasse_;
  Uebersicht daten_;
  std::array<QLabel*, 7> namen_{};
  std::array<QLineEdit*, 10> felder_{};
  QPushButton *durchfuehren_, *abbrechen_, *alle_kassen_;
  FrageDialog* frage_;
};

}  // namespace quovana
