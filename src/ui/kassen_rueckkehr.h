#pragma once
// Notices the cashier's return to the till window from another window of the program, the
// moment at which the settings file is read again. A message box that hands the activation
// straight back, and a switch to another program and back, are no return.
#include <QObject>
#include <functional>

namespace quovana {

class KassenFenster;

class KassenRueckkehr : public QObject {
  Q_OBJECT
 public:
  // Watches `kassenfenster` and runs `bei_rueckkehr` at each return to it.
  KassenRueckkehr(KassenFenster* kassenfenster, QObject* eltern, std::function<void()> bei_rueckkehr);

 protected:
  bool eventFilter(QObject* objekt, QEvent* ereignis) override;

 private:
  KassenFenster* kassenfenster_;
  std::function<void()> bei_rueckkehr_;
  // Whether the till's next activation comes from another window of the program (or from
  // being shown again) rather than from one of its own message boxes or another program.
  bool aktivierung_zaehlt_ = true;
};

}  // namespace quovana
