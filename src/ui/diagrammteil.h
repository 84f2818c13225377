#pragma once
// The journal's chart "Umsatz pro Tag" as the program part libquovana_diagramm.so
// (src/ui/diagrammteil): Qt Charts and OpenGL are loaded when the journal window is first
// opened, not at the till's start.
#include <QString>
#include <QWidget>
#include <string>
#include <vector>

namespace quovana {

struct TagesBalken {
  QString tag;
  double bar = 0;
  double unbar = 0;
};

// What the part exports under the name "quovana_diagrammteil". `stand` changes with the table.
struct Diagrammteil {
  int stand;
  // An empty chart view, child of `eltern`.
  QWidget* (*ansicht_neu)(QWidget* eltern);
  // Stacked cash and non-cash bars per day; the value axis in the locale's numbers with `waehrung`.
  void (*zeigen)(QWidget* ansicht, const std::vector<TagesBalken>& tage, const QString& waehrung);
};
inline constexpr int diagrammteil_stand = 1;

// The loaded part, or nullptr and the German reason (Windows-1252) in `fehler`.
const Diagrammteil* diagrammteil(std::string& fehler);

}  // namespace quovana
