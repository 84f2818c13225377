#pragma once
// The windows' ways to the books' check and the tax export, each one button that a window
// places where it wants it:
//   "Daten prüfen" (settings window): the books against the posting log, the answer in a
//   message box;
//   "Steuerexport (DSFinV-K)" (closing overview): the period and an empty folder, then the
//   export, the answer in a message box;
//   the fields "Kassen-ID", "Steuernummer" and "USt-IdNr." of the company data window.
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QString>
#include <functional>

#include "base/kassendaten.h"

namespace quovana {

QPushButton* daten_pruefen_knopf(Kassendaten& k, QWidget* fenster);
QPushButton* steuerexport_knopf(Kassendaten& k, QWidget* fenster);

// The period and the target folder of the export; nothing when the owner cancels. Tests
// replace it, so no dialog waits for them.
struct Exportwahl {
  int von_jahr, von_monat, von_tag, bis_jahr, bis_monat, bis_tag;
  QString ziel;
};
extern std::function<std::optional<Exportwahl>(QWidget*)> exportwahl_fragen;

// The till id and the tax numbers of daten/steuerdaten as three labelled fields.
class SteuerdatenFelder : public QGroupBox {
  Q_OBJECT
 public:
  explicit SteuerdatenFelder(QWidget* eltern);
  // Reads the file of the shop folder into the fields (a missing till id is made and stored).
  void anzeigen(Kassendaten& k);
  // Stores the fields; a refusal is reported in a message box and gives false.
  bool speichern(Kassendaten& k);

  QLineEdit* kassen_id() { return kassen_id_; }
  QLineEdit* steuernummer() { return steuernummer_; }
  QLineEdit* ust_id() { return ust_id_; }

 private:
  QLineEdit *kassen_id_, *steuernummer_, *ust_id_;
};

}  // namespace quovana
