/*
 * A white frameless tool window; zeigen shows it maximized through maximiert_zeigen and raises it
 * to the top.
 */
#include "ui/deckform.h"

#include "ui/skalieren.h"

namespace quovana {

DeckForm::DeckForm(QWidget* eltern) : QWidget(eltern, Qt::Window | Qt::FramelessWindowHint | Qt::Tool) {
  setObjectName(QStringLiteral("deckform"));
  setAutoFillBackground(true);
  QPalette p = palette();
  p.setColor(QPalette::Window, Qt::white);
  setPalette(p);
}

void DeckForm::zeigen() {
  maximiert_zeigen(this);
  raise();
}

}  // namespace quovana
