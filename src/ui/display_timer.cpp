/*
 * Runs the two customer-display timers as QTimers owned by this object, while DisplayTakt decides
 * whether each should run. Each timeout hands DisplayTakt's result to fehler_melden and then calls
 * abgleichen, as einstellungen_gelesen does after a settings read, so the QTimer states follow
 * takt_.
 */
#include "ui/display_timer.h"
#include "ui/meldungen.h"

namespace quovana {

DisplayTimer::DisplayTimer(Kasse& kasse, QObject* eltern)
    : QObject(eltern), takt_(kasse, [&kasse] { return kasse.text1[2].text.empty(); }) {
  erster_.setInterval(DisplayTakt::erster_ms);
  zweiter_.setInterval(DisplayTakt::zweiter_ms);
  connect(&erster_, &QTimer::timeout, this, [this, &kasse] {
    fehler_melden(kasse, takt_.erster_abgelaufen());
    abgleichen();
  });
  connect(&zweiter_, &QTimer::timeout, this, [this, &kasse] {
    fehler_melden(kasse, takt_.zweiter_abgelaufen());
    abgleichen();
  });
}

void DisplayTimer::einstellungen_gelesen() {
  takt_.einstellungen_gelesen();
  abgleichen();
}

void DisplayTimer::abgleichen() {
  // A running timer keeps its phase; only a change of state starts or stops it.
  if (takt_.erster_an() != erster_.isActive()) takt_.erster_an() ? erster_.start() : erster_.stop();
  if (takt_.zweiter_an() != zweiter_.isActive()) takt_.zweiter_an() ? zweiter_.start() : zweiter_.stop();
}

}  // namespace quovana
