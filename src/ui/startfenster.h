#pragma once
// The start window: shown borderless in the middle of the screen while the till loads. It
// shows the country of the locale with its flag, the row of the 17 flags of the countries the
// till knows, currency, decimal separator and VAT rates, and four status lines. Once the till
// is loaded, "Weiter" or any key brings the till window forward.
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QVBoxLayout>
#include <QWidget>
#include <array>

#include "platform/startpruefung.h"

namespace quovana {

class TouchKnopf;

// The flag of a two-letter territory code ("DE"), from the installed flag pictures, at `groesse`;
// a null pixmap when there is none. Drawn flags are kept in `flaggen_zwischenspeicher()`.
QPixmap flagge(const std::string& kuerzel, QSize groesse);
// The folder of the drawn flags (in the user's cache folder).
QString flaggen_zwischenspeicher();
// Where the flag pictures are installed.
QString flaggenordner();

class StartFenster : public QWidget {
  Q_OBJECT
 public:
  explicit StartFenster(const Startwerte& werte, QWidget* eltern = nullptr);

  // A status line (0-3): its text, made visible and drawn at once.
  void statuszeile(int i, const QString& text);
  QLabel* status(int i) { return status_[static_cast<size_t>(i)]; }
  // The till is loaded: the caption line takes the till's caption, the first status line the
  // first company line; "Weiter" appears and the window takes the keyboard.
  void fertig(const QString& kassentitel, const QString& erste_firmenzeile);
  // Hides this window and asks for the till window.
  void weiter();

  TouchKnopf* weiter_knopf() { return weiter_; }
  QLabel* landfeld() { return land_; }
  QLabel* grosse_flagge() { return flagge_; }
  QLineEdit* waehrungsfeld() { return waehrung_; }
  QLineEdit* dezimalfeld() { return dezimal_; }
  QLineEdit* mwstfeld() { return mwst_; }
  QLabel* titelzeile() { return titel_; }
  // The small flags, in the order of the country table.
  const std::array<QLabel*, 17>& flaggenreihe() const { return reihe_; }

 signals:
  void kasse_gewuenscht();

 protected:
  void paintEvent(QPaintEvent* ereignis) override;
  void keyPressEvent(QKeyEvent* ereignis) override;

 private:
  // The steps of the constructor, in the order the controls are made.
  QGridLayout* kopf_bauen(const Startwerte& werte);
  QVBoxLayout* statusspalte_bauen();
  QHBoxLayout* flaggenreihe_bauen();

  QLabel *titel_ = nullptr, *land_ = nullptr, *flagge_ = nullptr;
  std::array<QLabel*, 4> status_{};
  std::array<QLabel*, 17> reihe_{};
  QLineEdit *waehrung_ = nullptr, *dezimal_ = nullptr, *mwst_ = nullptr;
  TouchKnopf* weiter_ = nullptr;
  bool bereit_ = false;
};

}  // namespace quovana
