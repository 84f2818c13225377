#pragma once
// The till window: shows the register and forwards keys and presses to it. No arithmetic and
// no file format lives here.
#include <QCheckBox>
#include <QGridLayout>
#include <QVBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPlainTextEdit>
#include <QTimer>
#include <array>
#include <functional>
#include <map>

#include "register/kasse.h"
#include "ui/touchknopf.h"

namespace quovana {

// The change field's background: red while the given amount does not cover the total.
QColor rueckgeld_farbe(bool rot);

class KassenFenster : public QMainWindow {
  Q_OBJECT
 public:
  explicit KassenFenster(Kasse& kasse, QWidget* eltern = nullptr);

  // Shows the register's current state in every control.
  void anzeigen();
  // Gives the touch buttons less height (never below `knopf_mindesthoehe`) until the whole
  // window fits into `hoehe` pixels: under a window manager a 768-line screen loses its title
  // bar, and the status line must stay on the screen.
  void in_hoehe_einpassen(int hoehe);
  static constexpr int knopf_mindesthoehe = 40;  // over 9 mm on a 15-inch 1024 x 768 screen
  // Runs one operation on the register and shows the result.
  void ausfuehren(const std::function<void()>& aktion);

  QLineEdit* feld(int i) { return text1_[static_cast<size_t>(i)]; }
  QPlainTextEdit* bonfeld() { return bon_; }
  TouchKnopf* gruppenknopf(int i) { return gruppe_[static_cast<size_t>(i)]; }
  TouchKnopf* zahlknopf(int i) { return zahl_[static_cast<size_t>(i)]; }
  QLabel* infozeile() { return info_; }
  // The buttons of pay, non-cash, void, cancel, receipt view, reprint, settings and end, by
  // their names `F3`, `unbar`, `storno`, `abb`, `ansehen`, `F12`, `command1_0`, `command1_1`.
  TouchKnopf* aktionsknopf(const QString& name) const;
  QLabel* versionslabel() { return version_; }
  // The state of the central database in the status line; hidden while the text is empty.
  void zentrale_melden(const QString& text);
  QLabel* zentralezeile() { return zentrale_; }
  // ESC in the receipt view prints the marked text (`auswahl_drucken`); set by the program.
  std::function<void(const std::string& markiert)> auswahl_drucken;

 signals:
  // The register asked for another window (settings, article window); the till stays open.
  void einstellungen_gewuenscht();
  void artikelfenster_gewuenscht();
  void freie_eingabe_gewuenscht();
  // The window changed its size: the article window hides.
  void groesse_geaendert();
  // An operation ran and the window shows its result (the closing overview follows postings).
  void ausgefuehrt();

 protected:
  bool eventFilter(QObject* objekt, QEvent* ereignis) override;
  void resizeEvent(QResizeEvent* ereignis) override;
  void focusOutEvent(QFocusEvent* ereignis) override;
  // Closing the window with a receipt open asks first, as "Beenden" does.
  void closeEvent(QCloseEvent* ereignis) override;

 private:
  // The steps of the constructor, in the order the controls are made (the tab order).
  void hintergrund_setzen(QWidget* mitte);
  QGridLayout* felder_bauen();
  void bonfeld_bauen();
  QGridLayout* zahlknoepfe_bauen();
  QVBoxLayout* gruppenknoepfe_bauen();
  QGridLayout* aktionsknoepfe_bauen();
  void optionen_verbinden();
  void fusszeile_bauen();
  int feldindex(QObject* objekt) const;
  // A touch key of picture set `satz`; `taste` is its key label in the corner, or its tooltip
  // where the key has no label of its own.
  TouchKnopf* knopf(const QString& text, const QString& taste, const char* satz, bool als_tooltip = false);

  Kasse& kasse_;
  // A second without input: the files posted since the last checkpoint go to the disk.
  QTimer ruhe_;
  std::array<QLineEdit*, 5> text1_{};
  QPlainTextEdit* bon_ = nullptr;
  QLabel* info_ = nullptr;
  std::array<TouchKnopf*, 14> zahl_{};
  std::array<TouchKnopf*, 5> gruppe_{};
  TouchKnopf *f3_ = nullptr, *unbar_ = nullptr, *storno_ = nullptr, *abb_ = nullptr, *ansehen_ = nullptr,
             *f12_ = nullptr, *einstellungen_ = nullptr, *beenden_ = nullptr;
  // Discount, free entry, and the two option boxes "Freie Eingabe ermöglichen" (Check2) and
  // "Nur EAN13-Codes akzeptieren" (Check1).
  TouchKnopf *rabatt_ = nullptr, *freie_eingabe_ = nullptr;
  QCheckBox *check1_ = nullptr, *check2_ = nullptr;
  QLabel* version_ = nullptr;
  QLabel* zentrale_ = nullptr;
  bool zeigt_an_ = false;
  std::string gezeigter_bon_;
  bool rueckgeld_rot_gezeigt_ = false;  // the change field starts in its normal colour
  // Which field (or the receipt box) received the press of each key still held down. A release
  // is only dispatched where its press went: the Enter that closed a message box must not reach
  // the price field as a second Enter.
  std::map<int, const QObject*> gedrueckt_;
  bool freigabe_erwartet(const QObject* objekt, const QKeyEvent* ereignis);
};

// Key code of a Qt key as the dispatch compares it (F1 = 112 … F12 = 123, Enter = 13, …).
int qt_tastencode(int qt_taste);

}  // namespace quovana
