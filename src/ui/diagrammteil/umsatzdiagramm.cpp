// The chart of the journal window, built in libquovana_diagramm.so (ui/diagrammteil.h).
#include <QBarCategoryAxis>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QLocale>
#include <QStackedBarSeries>
#include <QValueAxis>
#include <algorithm>

#include "ui/diagrammteil.h"

namespace {

// A bare chart view; zeigen later gives it a chart.
QWidget* ansicht_neu(QWidget* eltern) { return new QChartView(eltern); }

// Anything but a QChartView is ignored; each day adds its label and one value to each bar set, and
// hoechst tracks the tallest stacked total.
void zeigen(QWidget* ansicht, const std::vector<quovana::TagesBalken>& tage, const QString& waehrung) {
  auto* view = qobject_cast<QChartView*>(ansicht);
  if (!view) return;
  auto* bar = new QBarSet(QStringLiteral("Bar"));
  auto* unbar = new QBarSet(QStringLiteral("Unbar"));
  QStringList tage_text;
  double hoechst = 0;
  for (const auto& t : tage) {
    tage_text << t.tag;
    *bar << t.bar;
    *unbar << t.unbar;
    hoechst = std::max(hoechst, t.bar + t.unbar);
  }
  auto* reihe = new QStackedBarSeries;
  reihe->append(bar);
  reihe->append(unbar);
  auto* chart = new QChart;
  chart->addSeries(reihe);
  chart->setTitle(QStringLiteral("Umsatz pro Tag"));
  auto* x = new QBarCategoryAxis;
  x->append(tage_text);
  auto* y = new QValueAxis;
  // The axis tops out 10% above the tallest day, e.g. 200 cash plus 50 non-cash gives 275; with no
  // days or only zeros the range is 0 to 1.
  y->setRange(0, hoechst > 0 ? hoechst * 1.1 : 1);
  // Amounts in the locale's number form with its currency ("1.234,50 EUR").
  y->setLabelFormat(QStringLiteral("%.2f ") + waehrung);
  chart->setLocalizeNumbers(true);
  chart->setLocale(QLocale());
  chart->addAxis(x, Qt::AlignBottom);
  chart->addAxis(y, Qt::AlignLeft);
  reihe->attachAxis(x);
  reihe->attachAxis(y);
  chart->legend()->setAlignment(Qt::AlignRight);
  // setChart does not delete the chart it replaces, so the old one is deleted only after the view
  // holds the new one.
  QChart* alt = view->chart();
  view->setChart(chart);
  delete alt;
}

}  // namespace

// The symbol name must match the one diagrammteil() looks up; default visibility keeps it exported
// from the library.
extern "C" __attribute__((visibility("default")))
const quovana::Diagrammteil quovana_diagrammteil = {quovana::diagrammteil_stand, ansicht_neu, zeigen};
