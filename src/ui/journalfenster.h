#pragma once
// The journal viewer "Journal-Daten": one month file as a sortable table, the month's
// turnover per day as a chart, printing on an A4 printer and a copy for handing on.
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QWidget>
#include <functional>

#include "base/geraete.h"
#include "base/kassendaten.h"
#include "books/journal_tabelle.h"
#include "ui/diagrammteil.h"
#include "ui/journalmodell.h"


namespace quovana {

class JournalFenster : public QWidget {
  Q_OBJECT
 public:
  JournalFenster(Kassendaten& kasse, SystemDrucker& system, QWidget* eltern = nullptr);

  // Fresh at every opening: empty table, printer list rebuilt, sort direction at its start.
  void oeffnen();
  // Loads a month file into the table (the picker's double-click). false when unreadable.
  bool laden(const QString& pfad);
  // A header click.
  void sortieren(int spalte);

  // The file picker; replaced by tests.
  std::function<QString()> datei_waehlen;
  // Where the copy for handing on goes; the user's desktop folder unless a test sets another.
  std::function<QString()> desktop_ordner;

  QTableView* tabelle() { return ansicht_; }
  JournalModell* modell() { return modell_; }
  const JournalTabelle& daten() const { return daten_; }
  QPushButton* oeffnen_knopf() { return oeffnen_; }
  QPushButton* alles_drucken() { return drucken_; }
  QPushButton* weitergabe() { return weitergabe_; }
  QPushButton* schliessen() { return schliessen_; }
  QComboBox* druckerliste() { return drucker_; }
  QWidget* diagramm() { return diagramm_; }

 private:
  void diagramm_zeigen();
  void drucken();
  void weitergeben();

  Kassendaten& kasse_;
  SystemDrucker& system_;
  JournalTabelle daten_;
  JournalModell* modell_;
  QTableView* ansicht_;
  QPushButton *oeffnen_, *drucken_, *weitergabe_, *schliessen_;
  QComboBox* drucker_;
  QLabel* pfad_;  // the loaded file (hidden)
  QWidget* diagramm_;  // the chart, or why it cannot be shown
  const Diagrammteil* diagramm_teil_ = nullptr;
};

}  // namespace quovana
