/*
 * Shows messages and questions as Qt message boxes with touch-sized buttons, and offers a beep and
 * a blocking wait. When automatisch is set or answers are queued in naechste_antworten, no box
 * appears: each call is recorded in gezeigt, and a question takes the next queued answer, or yes
 * when none is queued.
 */
#include "ui/dialoge_qt.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QThread>
#include <algorithm>

#include "platform/text.h"
#include "ui/fensterrahmen.h"

namespace quovana {

namespace {
// Any symbol but the two mapped ones shows no icon.
QMessageBox::Icon qt_symbol(Symbol s) {
  switch (s) {
    case Symbol::kritisch:
      return QMessageBox::Critical;
    case Symbol::information:
      return QMessageBox::Information;
    default:
      return QMessageBox::NoIcon;
  }
}
}  // namespace

void touchgerecht(QMessageBox& box) {
  // The touch height comes from the parent when there is one, else from the box itself.
  const int hoehe = touch_mindesthoehe(box.parentWidget() ? box.parentWidget() : &box);
  // At least as wide as its caption needs: the message box sizes itself from the buttons'
  // minimum widths, and a narrower minimum cut "Abbrechen" off in a short question.
  for (QAbstractButton* b : box.buttons())
    b->setMinimumSize(std::max({b->minimumWidth(), b->sizeHint().width(), 2 * hoehe}), hoehe);
}

void QtDialoge::meldung(const std::string& text, const std::string& titel, Symbol symbol) {
  if (automatisch || !naechste_antworten.empty()) {
    gezeigt.push_back({text, titel, false});
    // A message also uses up one queued answer, so queued answers line up with calls of both kinds
    // in order.
    if (!naechste_antworten.empty()) naechste_antworten.pop_front();
    return;
  }
  QMessageBox box(qt_symbol(symbol), qt_text(titel), qt_text(text), QMessageBox::Ok, eltern_);
  touchgerecht(box);
  box.exec();
}

bool QtDialoge::frage(const std::string& text, const std::string& titel, Knoepfe knoepfe, Symbol symbol) {
  if (automatisch || !naechste_antworten.empty()) {
    gezeigt.push_back({text, titel, true});
    bool antwort = true;
    if (!naechste_antworten.empty()) {
      antwort = naechste_antworten.front();
      naechste_antworten.pop_front();
    }
    return antwort;
  }
  // Any other Knoepfe value gives a single OK button.
  const bool ja_nein = knoepfe == Knoepfe::ja_nein || knoepfe == Knoepfe::ja_nein_vorgabe_nein;
  const bool ok_abbrechen = knoepfe == Knoepfe::ok_abbrechen || knoepfe == Knoepfe::ok_abbrechen_vorgabe_abbrechen;
  QMessageBox::StandardButtons b = ja_nein        ? (QMessageBox::Yes | QMessageBox::No)
                                   : ok_abbrechen ? (QMessageBox::Ok | QMessageBox::Cancel)
                                                  : QMessageBox::Ok;
  QMessageBox box(qt_symbol(symbol), qt_text(titel), qt_text(text), b, eltern_);
  touchgerecht(box);
  if (knoepfe == Knoepfe::ja_nein_vorgabe_nein) box.setDefaultButton(QMessageBox::No);
  if (knoepfe == Knoepfe::ok_abbrechen_vorgabe_abbrechen) box.setDefaultButton(QMessageBox::Cancel);
  int r = box.exec();
  // Only Ok and Yes count as consent; No, Cancel or closing the box give false.
  return r == QMessageBox::Ok || r == QMessageBox::Yes;
}

void QtDialoge::piep() { QApplication::beep(); }

void QtDialoge::warte(int ms) {
  // msleep blocks the calling thread; zero or a negative time does nothing.
  if (ms > 0) QThread::msleep(static_cast<unsigned long>(ms));
}

}  // namespace quovana
