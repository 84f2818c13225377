#pragma once
// The till window: shows the register and forwards keys and presses to it. No arithmetic and
// no file format lives here.
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <array>
#include <functional>
#include <vector>

#include "register/kasse.h"

namespace quovana {

class KassenFenster : public QMainWindow {
  Q_OBJECT
 public:
  explicit KassenFenster(Kasse& kasse, QWidget* eltern = nullptr);

  // Shows the register's current state in every control.
  void anzeigen();
  // Runs one operation on the register and shows the result.
  void ausfuehren(const std::function<void()>& aktion);

  QLineEdit* feld(int i) { return text1_[static_cast<size_t>(i)]; }
  QPlainTextEdit* bonfeld() { return bon_; }
  QPushButton* gruppenknopf(int i) { return gruppe_[static_cast<size_t>(i)]; }
  QPushButton* zahlknopf(int i) { return zahl_[static_cast<size_t>(i)]; }
  QLabel* infozeile() { return info_; }
  // The buttons of pay, non-cash, void, cancel, receipt view, reprint, settings and end, by
  // their names `F3`, `unbar`, `storno`, `abb`, `ansehen`, `F12`, `command1_0`, `command1_1`.
  QPushButton* aktionsknopf(const QString& name) const;

 signals:
  // The register asked for another window (settings, article window); the till stays open.
  void einstellungen_gewuenscht();
  void artikelfenster_gewuenscht();
  void freie_eingabe_gewuenscht();

 protected:
  bool eventFilter(QObject* objekt, QEvent* ereignis) override;

 private:
  int feldindex(QObject* objekt) const;
  QPushButton* knopf(const QString& text, const QString& tastenhinweis);

  Kasse& kasse_;
  std::array<QLineEdit*, 5> text1_{};
  QPlainTextEdit* bon_ = nullptr;
  QLabel* info_ = nullptr;
  std::array<QPushButton*, 14> zahl_{};
  std::array<QPushButton*, 5> gruppe_{};
  QPushButton *f3_ = nullptr, *unbar_ = nullptr, *storno_ = nullptr, *abb_ = nullptr, *ansehen_ = nullptr,
              *f12_ = nullptr, *einstellungen_ = nullptr, *beenden_ = nullptr;
  // Discount, free entry, and the two option boxes "Freie Eingabe ermöglichen" (Check2) and
  // "Nur EAN13-Codes akzeptieren" (Check1).
  QPushButton *rabatt_ = nullptr, *freie_eingabe_ = nullptr;
  QCheckBox *check1_ = nullptr, *check2_ = nullptr;
  bool zeigt_an_ = false;
  std::string gezeigter_bon_;
  // Keys whose press reached an entry field. The dispatch runs on the release, so the release
  // of an Enter that closed a message box on its press must not count as a key of the till.
  std::vector<int> gedrueckt_;
};

// Key code of a Qt key as the dispatch compares it (F1 = 112 … F12 = 123, Enter = 13, …).
int qt_tastencode(int qt_taste);

}  // namespace quovana
