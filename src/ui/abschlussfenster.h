#pragma once
// The closing window "Tagesabschluss": the report to check and correct, then "Nur Speichern"
// or "Drucken+Speichern" run the closing (register/tagesabschluss.h) and the program ends.
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QWidget>

#include "register/tagesabschluss.h"

namespace quovana {

// Where the caret guard of the report box begins: 210 characters of the report text, counted
// with CR LF line ends as the report is stored, less the line ends within them, which the box
// shows as one character each.
int kopf_ende_im_feld(const QString& bericht);

class AbschlussFenster : public QWidget {
  Q_OBJECT
 public:
  // `druck` and `system` print the report on the operating-system printer (may be null).
  AbschlussFenster(Kassendaten& kasse, BonDruck* druck, SystemDrucker* system, QWidget* eltern = nullptr);

  // Builds the report from the current figures and shows the window.
  void oeffnen();

  QPlainTextEdit* bericht() { return text_; }
  QPushButton* drucken_speichern() { return drucken_; }
  QPushButton* nur_speichern() { return speichern_; }
  QPushButton* zurueck() { return zurueck_; }

 signals:
  // The closing is complete: the program ends.
  void programm_ende();
  // "Zurück" or the close box: back to the settings window.
  void verlassen();

 protected:
  void closeEvent(QCloseEvent* ereignis) override;

 private:
  void schuetzen();
  void ausfuehren(AbschlussKnopf knopf);

  Kassendaten& kasse_;
  BonDruck* druck_;
  SystemDrucker* system_;
  Uebersicht daten_;
  Abschluss abschluss_;
  AbschlussLauf lauf_;
  QPlainTextEdit* text_;
  QPushButton *drucken_, *speichern_, *zurueck_;
  // The guard's limit in the box, which shows a line end as one character.
  int kopf_ende_ = 0;
};

}  // namespace quovana
