#pragma once
// "Alle Kassen": the turnover of every till from the central database, for today and for the
// current month, per till and in total: gross per VAT rate, cash, non-cash, receipts. The
// server is asked in a thread of its own, so a slow network never freezes the till.
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QWidget>
#include <thread>

#include "base/dienste.h"
#include "zentrale/bericht.h"
#include "zentrale/konfig.h"

namespace quovana {

class AlleKassenFenster : public QWidget {
  Q_OBJECT
 public:
  AlleKassenFenster(ZentraleKonfig konfig, const Uhr& uhr, QWidget* eltern = nullptr);
  ~AlleKassenFenster() override;

  // Shows the window and asks the server again, unless a question is still on its way: then
  // the window only comes to the front and the answer on its way fills it.
  void oeffnen();
  // Fills a table from a report (also for tests).
  static void fuellen(QTableWidget* tabelle, const ZentralBericht& b);

  QTableWidget* heute() { return heute_; }
  QTableWidget* monat() { return monat_; }
  QLabel* hinweis() { return hinweis_; }
  QPushButton* schliessen() { return schliessen_; }

 private:
  ZentraleKonfig konfig_;
  const Uhr& uhr_;
  QTableWidget *heute_, *monat_;
  QLabel* hinweis_;
  QPushButton* schliessen_;
  std::thread abfrage_;
  bool frage_unterwegs_ = false;  // from the start of a question until its answer is shown
};

}  // namespace quovana
