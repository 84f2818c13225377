/*
 * Shows two tables of per-till turnover from the central database, one for today and one for the
 * current month. oeffnen starts a worker thread that queries the server for both periods. The
 * worker posts the results back to the GUI thread with a queued call, where fuellen rebuilds each
 * table. frage_unterwegs_ keeps a second query from starting while one is pending. The destructor
 * joins the worker, and a QPointer lets the posted callback return early if the window is gone.
 */
#include "ui/allekassenfenster.h"

#include <QHeaderView>
#include <QMetaObject>
#include <QPointer>
#include <QVBoxLayout>

#include "base/zahltext.h"
#include "ui/fensterrahmen.h"

namespace quovana {

namespace {

// Six read-only columns sized to their contents; fuellen adds the rows.
QTableWidget* tabelle(QWidget* eltern, const QString& name) {
  auto* t = new QTableWidget(0, 6, eltern);
  t->setAccessibleName(name);
  t->setHorizontalHeaderLabels({QStringLiteral("Kasse"), QStringLiteral("USt-Satz"), QStringLiteral("Brutto"),
                                QStringLiteral("Bar"), QStringLiteral("Unbar"), QStringLiteral("Bons")});
  t->setEditTriggers(QAbstractItemView::NoEditTriggers);
  t->verticalHeader()->hide();
  t->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
  t->setMinimumWidth(560);
  return t;
}

}  // namespace

AlleKassenFenster::AlleKassenFenster(ZentraleKonfig konfig, const Uhr& uhr, QWidget* eltern)
    : QWidget(eltern, Qt::Window), konfig_(std::move(konfig)), uhr_(uhr) {
  setWindowTitle(QStringLiteral("Alle Kassen"));
  setAccessibleName(windowTitle());
  heute_ = tabelle(this, QStringLiteral("Heute"));
  monat_ = tabelle(this, QStringLiteral("Laufender Monat"));
  hinweis_ = new QLabel(this);
  hinweis_->setAccessibleName(QStringLiteral("Hinweis"));
  hinweis_->setWordWrap(true);
  schliessen_ = new QPushButton(QStringLiteral("Schließen"), this);
  schliessen_->setAccessibleName(schliessen_->text());
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(new QLabel(QStringLiteral("Heute"), this));
  layout->addWidget(heute_);
  layout->addWidget(new QLabel(QStringLiteral("Laufender Monat"), this));
  layout->addWidget(monat_);
  layout->addWidget(hinweis_);
  layout->addWidget(schliessen_);
  backoffice_fenster(this, schliessen_);
  connect(schliessen_, &QPushButton::clicked, this, &QWidget::close);
}

AlleKassenFenster::~AlleKassenFenster() {
  // Waits for a running query to finish, which can take up to the connection's timeouts, so the
  // thread never outlives the window whose pointer it captured.
  if (abfrage_.joinable()) abfrage_.join();
}

void AlleKassenFenster::fuellen(QTableWidget* t, const ZentralBericht& b) {
  // The table is rebuilt from scratch on each call.
  t->setRowCount(0);
  auto zeile = [&](const QString& kasse, const QString& satz, std::int64_t brutto, const QString& bar,
                   const QString& unbar, const QString& bons) {
    const int r = t->rowCount();
    t->insertRow(r);
    // Only the gross column is formatted here; the other texts arrive ready-made. Rate rows
    // therefore leave cash, non-cash and receipts empty.
    const QString texte[] = {kasse, satz, QString::fromStdString(geld_text(brutto)), bar, unbar, bons};
    for (int s = 0; s < 6; ++s) {
      auto* f = new QTableWidgetItem(texte[s]);
      // Columns from Brutto onwards are right-aligned.
      if (s >= 2) f->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
      t->setItem(r, s, f);
    }
  };
  // For one till: a row per VAT rate with its gross, then a Summe row with the till's gross, cash,
  // non-cash and receipt count. Example: a till with two rates gives three rows.
  auto block = [&](const QString& kasse, const KassenUmsatz& u) {
    for (const auto& [satz, brutto] : u.saetze)
      zeile(kasse, QString::fromStdString(geld_text(satz)) + QStringLiteral(" %"), brutto, {}, {}, {});
    zeile(kasse, QStringLiteral("Summe"), u.brutto, QString::fromStdString(geld_text(u.bar)),
          QString::fromStdString(geld_text(u.unbar)), QString::number(u.bons));
  };
  for (const KassenUmsatz& u : b.kassen) block(QString::fromStdString(u.kasse), u);
  // The grand-total block, named "Alle Kassen", always comes last.
  block(QStringLiteral("Alle Kassen"), b.gesamt);
}

void AlleKassenFenster::oeffnen() {
  show();
  raise();
  activateWindow();
  // A second tap while the server has not answered would wait here, on the till's thread, for
  // the first question (up to the connection's timeouts); the answer on its way will do.
  if (frage_unterwegs_) return;
  // This join cannot block for long. frage_unterwegs_ is false, so the previous answer has already
  // been handled on this thread and the worker has returned or is returning.
  if (abfrage_.joinable()) abfrage_.join();  // its answer is shown, the thread has ended or is ending
  frage_unterwegs_ = true;
  hinweis_->setText(QStringLiteral("Die Zentrale wird gefragt …"));
  const Zeitpunkt j = uhr_.jetzt();
  // Today's query covers tag to tag; the month runs from its first day to today.
  const Datum tag{j.jahr, j.monat, j.tag};
  const Datum erster{j.jahr, j.monat, 1};
  QPointer<AlleKassenFenster> selbst(this);
  // The thread gets its own copy of konfig and the two dates, so the query reads nothing from the
  // window while it runs.
  abfrage_ = std::thread([this, selbst, tag, erster, konfig = konfig_] {
    auto heute = zentral_bericht_holen(konfig, tag, tag);
    // The month is asked for only if today's query succeeded; otherwise monat repeats the failed
    // result. fehler takes the reason of the first query that failed.
    auto monat = heute ? zentral_bericht_holen(konfig, erster, tag) : heute;
    const std::string fehler = utf8(!heute ? heute.grund() : monat.grund());
    // Queued to this window's thread, so the widgets are touched only on the GUI thread.
    QMetaObject::invokeMethod(
        this,
        [this, selbst, heute = std::move(heute), monat = std::move(monat), fehler] {
          // Window already destroyed: nothing to show, and no member is touched.
          if (!selbst) return;
          frage_unterwegs_ = false;
          if (heute && monat) {
            fuellen(heute_, *heute);
            fuellen(monat_, *monat);
            hinweis_->clear();
          } else {
            hinweis_->setText(QString::fromStdString(fehler));
          }
        },
        Qt::QueuedConnection);
  });
}

}  // namespace quovana
