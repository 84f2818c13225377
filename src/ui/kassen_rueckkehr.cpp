#include "ui/kassen_rueckkehr.h"

#include <QApplication>
#include <QEvent>
#include <QMessageBox>

#include "ui/kassenfenster.h"

namespace quovana {

KassenRueckkehr::KassenRueckkehr(KassenFenster* kassenfenster, QObject* eltern, std::function<void()> bei_rueckkehr)
    : QObject(eltern), kassenfenster_(kassenfenster), bei_rueckkehr_(std::move(bei_rueckkehr)) {
  kassenfenster_->installEventFilter(this);
}

bool KassenRueckkehr::eventFilter(QObject* objekt, QEvent* ereignis) {
  if (objekt != kassenfenster_) return QObject::eventFilter(objekt, ereignis);
  if (ereignis->type() == QEvent::WindowDeactivate) {
    // The window that takes over is already the active one. A message box hands the
    // activation straight back (a missing file would otherwise be reported forever), and
    // switching to another program and back is no return to the till either.
    QWidget* neu = QApplication::activeWindow();
    aktivierung_zaehlt_ = !kassenfenster_->isVisible() || (neu && !qobject_cast<QMessageBox*>(neu));
  } else if (ereignis->type() == QEvent::Hide) {
    aktivierung_zaehlt_ = true;
  } else if (ereignis->type() == QEvent::WindowActivate) {
    if (aktivierung_zaehlt_) bei_rueckkehr_();
  }
  return false;
}

}  // namespace quovana
