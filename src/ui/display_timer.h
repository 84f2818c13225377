#pragma once
// The two customer-display timers of the settings window as real timers on the window
// thread; what they do is decided by `DisplayTakt`.
#include <QObject>
#include <QTimer>

#include "output/kunden_display.h"
#include "register/kasse.h"

namespace quovana {

class DisplayTimer : public QObject {
  Q_OBJECT
 public:
  explicit DisplayTimer(Kasse& kasse, QObject* eltern = nullptr);
  // After every reading of the settings.
  void einstellungen_gelesen();
  QTimer* erster() { return &erster_; }
  QTimer* zweiter() { return &zweiter_; }

 private:
  void abgleichen();

  DisplayTakt takt_;
  QTimer erster_, zweiter_;
};

}  // namespace quovana
