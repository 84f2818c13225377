#pragma once
// The printer window "Drucker": every setting of receipt printing, drawer, cutter and
// customer display. Its controls show `Kasse::einst.drucker` and edit it live; the rules of
// the controls live in src/settings/druckereinstellungen.
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <QWidget>
#include <array>
#include <string>
#include <vector>

#include "base/geraete.h"
#include "register/kasse.h"
#include "settings/druckereinstellungen.h"

namespace quovana {

class DruckerFenster : public QWidget {
  Q_OBJECT
 public:
  // `schriften`: the usable fonts found at start-up (`druck_einstellung_lesen`).
  DruckerFenster(Kasse& kasse, Anschluss& anschluss, SystemDrucker& system, std::vector<std::string> schriften,
                 QWidget* eltern = nullptr);

  // Shows the settings in every control and the enabled states of the rules.
  void anzeigen();
  // Fills the printer list with the installed printers and selects the current one.
  void drucker_auflisten();

  QCheckBox* check(int i) { return check_[static_cast<size_t>(i)]; }  // Check1 … Check9
  QRadioButton* option1(int i) { return option1_[static_cast<size_t>(i)]; }
  QRadioButton* option2(int i) { return option2_[static_cast<size_t>(i)]; }
  QLineEdit* text(int i) { return text_[static_cast<size_t>(i)]; }  // Text1 … Text5
  QComboBox* combo1() { return combo1_; }
  QComboBox* combo2() { return combo2_; }
  QPushButton* command(int i) { return command_[static_cast<size_t>(i)]; }  // Command1 … Command4
  QLabel* port_gruende() { return port_gruende_; }

  // Runs a setting that came from the settings file (or elsewhere) through the window.
  const DruckerformZustand& zustand() const { return zustand_; }

 protected:
  void showEvent(QShowEvent* ereignis) override;
  bool event(QEvent* ereignis) override;
  void closeEvent(QCloseEvent* ereignis) override;
  bool eventFilter(QObject* objekt, QEvent* ereignis) override;

 private:
  // The steps of the constructor, in the order the controls are made (the tab order).
  void felder_anlegen();
  void systemdrucker_bauen(QVBoxLayout* links, const std::vector<std::string>& schriften);
  void direktdruck_bauen(QVBoxLayout* rechts);
  void optionen_bauen(QVBoxLayout* rechts);
  void displayport_bauen(QVBoxLayout* rechts);
  void knopfzeile_bauen(QVBoxLayout* haupt);
  void regeln_verbinden();
  void aktivieren();
  void speichern();
  void verwerfen();
  void schriften_hilfe();
  void auswahl_zeigen(QButtonGroup* gruppe, int index);

  Kasse& kasse_;
  Anschluss& anschluss_;
  SystemDrucker& system_;
  DruckerformZustand zustand_;
  bool zeigt_an_ = false;
  std::array<QCheckBox*, 10> check_{};  // index 1 … 9 used
  std::array<QRadioButton*, 10> option1_{};
  std::array<QRadioButton*, 8> option2_{};
  std::array<QLineEdit*, 6> text_{};       // index 1 … 5 used
  std::array<QPushButton*, 5> command_{};  // index 1 … 4 used
  QComboBox* combo1_ = nullptr;
  QComboBox* combo2_ = nullptr;
  QButtonGroup* gruppe1_ = nullptr;
  QButtonGroup* gruppe2_ = nullptr;
  QLabel* port_gruende_ = nullptr;  // why ports are not offered, shown rather than hovered
};

}  // namespace quovana
