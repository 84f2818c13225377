/*
 * Shows a journal file as a sortable table with a per-day sales chart below it. `JournalModell`
 * presents `daten_`, and each change to `daten_` is bracketed by
 * `aendern_beginnen`/`aendern_beenden`. `oeffnen` empties the table and refills the printer list.
 * `laden` reads a chosen file in steps, a header click sorts, `drucken` prints every row, and
 * `weitergeben` copies the loaded file to the desktop. `datei_waehlen` and `desktop_ordner` are
 * replaceable function members that supply the file and the desktop folder.
 */
#include "ui/journalfenster.h"

#include <QApplication>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QProgressDialog>
#include <QStandardPaths>
#include <QVBoxLayout>
#include <algorithm>

#include "base/dateien.h"
#include "base/zahltext.h"
#include "platform/druckteil.h"
#include "platform/text.h"
#include "ui/fensterrahmen.h"
#include "ui/meldungen.h"

namespace quovana {

namespace {
// Lines per loading step: small enough to keep the window answering between steps.
constexpr size_t schritt = 5000;
}  // namespace

JournalFenster::JournalFenster(Kassendaten& kasse, SystemDrucker& system, QWidget* eltern)
    : QWidget(eltern, Qt::Window), kasse_(kasse), system_(system) {
  setWindowTitle(QStringLiteral("Journal-Daten"));
  setObjectName(QStringLiteral("Journal"));
  auto* hinweis = new QLabel(QStringLiteral("Klick auf jeweilige Kopfzeile zum sortieren"), this);
  modell_ = new JournalModell(daten_, kasse_.satza, kasse_.satzb, kasse_.satzc, this);
  ansicht_ = new QTableView(this);
  ansicht_->setModel(modell_);
  ansicht_->setAccessibleName(QStringLiteral("Journal"));
  ansicht_->setSelectionBehavior(QAbstractItemView::SelectRows);
  ansicht_->verticalHeader()->setDefaultSectionSize(ansicht_->fontMetrics().height() + 4);
  ansicht_->horizontalHeader()->setSectionsClickable(true);
  // 1100 twips a column, and wider where that would cut the column's caption or a date.
  const int datum = ansicht_->fontMetrics().horizontalAdvance(QStringLiteral("00.00.0000")) + zellenrand(ansicht_);
  // Each of the 10 columns is at least 1100 / 15 = 73 pixels wide, widened to its header's size
  // hint; column 0 is also widened to the date width.
  for (int c = 0; c < 10; ++c)
    ansicht_->setColumnWidth(c, std::max({1100 / 15, ansicht_->horizontalHeader()->sectionSizeHint(c), c == 0 ? datum : 0}));
  connect(ansicht_->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int c) { sortieren(c); });

  oeffnen_ = new QPushButton(QStringLiteral("Öffnen"), this);
  drucken_ = new QPushButton(QStringLiteral("Alles drucken"), this);
  weitergabe_ = new QPushButton(QStringLiteral("Datei zur Weitergabe speichern"), this);
  schliessen_ = new QPushButton(QStringLiteral("Schließen"), this);
  for (auto* b : {oeffnen_, drucken_, weitergabe_, schliessen_}) b->setAccessibleName(b->text());
  auto* druckerlabel = new QLabel(QStringLiteral("Druckerauswahl"), this);
  drucker_ = new QComboBox(this);
  drucker_->setAccessibleName(druckerlabel->text());
  pfad_ = new QLabel(this);
  pfad_->hide();

  std::string fehlt;
  // The chart part may be missing; `fehlt` then carries the reason, which is shown in place of the
  // chart.
  diagramm_teil_ = diagrammteil(fehlt);
  if (diagramm_teil_) {
    diagramm_ = diagramm_teil_->ansicht_neu(this);
  } else {
    auto* hinweis_diagramm = new QLabel(qt_text("Das Diagramm kann nicht gezeigt werden. " + fehlt), this);
    hinweis_diagramm->setWordWrap(true);
    diagramm_ = hinweis_diagramm;
  }
  diagramm_->setMinimumHeight(180);
  diagramm_->setAccessibleName(QStringLiteral("Umsatz pro Tag"));

  auto* knoepfe = new QHBoxLayout;
  knoepfe->addWidget(oeffnen_);
  knoepfe->addWidget(drucken_);
  knoepfe->addWidget(weitergabe_);
  knoepfe->addStretch();
  knoepfe->addWidget(druckerlabel);
  knoepfe->addWidget(drucker_, 1);
  knoepfe->addWidget(schliessen_);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(hinweis);
  layout->addWidget(ansicht_, 3);
  layout->addWidget(diagramm_, 1);
  layout->addLayout(knoepfe);
  resize(1100, 700);

  datei_waehlen = [this] {
    QString start;
    // The file box starts in the till folder's "Journal" only when that folder is writable;
    // otherwise the start is empty.
    auto journal = kasse_.umg->ordner / "Journal";
    if (ordner_beschreibbar(journal)) start = QString::fromStdString(journal.string());
    // The filter lists "*.cvs" files.
    return QFileDialog::getOpenFileName(this, QStringLiteral("Form1"), start, QStringLiteral("*.cvs"));
  };
  desktop_ordner = [] { return QStandardPaths::writableLocation(QStandardPaths::DesktopLocation); };
  connect(oeffnen_, &QPushButton::clicked, this, [this] {
    QString p = datei_waehlen();
    if (!p.isEmpty()) laden(p);
  });
  connect(drucken_, &QPushButton::clicked, this, [this] { drucken(); });
  connect(weitergabe_, &QPushButton::clicked, this, [this] { weitergeben(); });
  // Only hidden, so `oeffnen` can show the same window again.
  connect(schliessen_, &QPushButton::clicked, this, &QWidget::hide);
  backoffice_fenster(this, schliessen_);
}

void JournalFenster::oeffnen() {
  modell_->aendern_beginnen();
  // The table is emptied inside the bracket so the model sees the change.
  daten_ = JournalTabelle{};
  modell_->aendern_beenden();
  // The location is passed to the model on every opening.
  modell_->ort_setzen(*kasse_.umg->ort);
  pfad_->clear();
  weitergabe_->setEnabled(false);
  drucker_->clear();
  for (const auto& d : system_.drucker()) drucker_->addItem(qt_text(d));
  // When the current printer is not in the list, `findText` gives -1 and no entry is selected.
  drucker_->setCurrentIndex(drucker_->findText(qt_text(system_.aktueller())));
  diagramm_zeigen();
  show();
  raise();
  activateWindow();
}

bool JournalFenster::laden(const QString& pfad) {
  // The file is read before the bracket opens; a failed read still leaves the table empty.
  auto inhalt = datei_lesen(std::filesystem::path(pfad.toStdString()));
  modell_->aendern_beginnen();
  daten_.leeren();
  if (inhalt) {
    // In steps, with a progress bar once loading takes longer than a moment.
    QProgressDialog fortschritt(QStringLiteral("Journal wird geladen ..."), QString(), 0,
                                static_cast<int>(inhalt->size() / 1024 + 1), this);
    fortschritt.setWindowModality(Qt::WindowModal);
    // The bar appears only when loading looks like it will take longer than 400 ms.
    fortschritt.setMinimumDuration(400);
    size_t pos = 0;
    while (pos < inhalt->size()) {
      // `zeilen_anhaengen` adds up to `schritt` lines from `pos` and returns where the next step
      // starts.
      pos = daten_.zeilen_anhaengen(*inhalt, pos, schritt);
      fortschritt.setValue(static_cast<int>(pos / 1024));
    }
  }
  modell_->aendern_beenden();
  // The message comes after the bracket closes, so the table already shows as empty.
  if (!inhalt) {
    meldung(kasse_, "Die Datei " + pfad.toStdString() + " konnte nicht gelesen werden.", "Journal-Daten",
            Symbol::kritisch);
    return false;
  }
  pfad_->setText(pfad);
  // Passing the file on is allowed only after a successful load, because it copies the path kept
  // in `pfad_`.
  weitergabe_->setEnabled(true);
  diagramm_zeigen();
  return true;
}

void JournalFenster::sortieren(int spalte) {
  modell_->aendern_beginnen();
  // Sorting uses the till's decimal sign and the date order of the location.
  daten_.sortieren(spalte, dezimal(kasse_), datums_folge(*kasse_.umg->ort));
  modell_->aendern_beenden();
}

void JournalFenster::diagramm_zeigen() {
  if (!diagramm_teil_) return;
  std::vector<TagesBalken> balken;
  // Amounts are divided by 100 for the chart; for example, 1250 becomes 12.5.
  for (const auto& [tag, umsatz] : umsatz_pro_tag(daten_.zeilen(), dezimal(kasse_), datums_folge(*kasse_.umg->ort)))
    balken.push_back(
        {QString::number(tag), static_cast<double>(umsatz.bar) / 100, static_cast<double>(umsatz.unbar) / 100});
  diagramm_teil_->zeigen(diagramm_, balken, qt_text(kasse_.umg->ort->waehrungssymbol()));
}

void JournalFenster::drucken() {
  // The A4 question is asked first; a "no" or an empty table ends the call without printing.
  if (!frage(kasse_, "Die Liste können Sie nur mit einem A4-Drucker ausdrucken. Haben Sie einen A4-Drucker gewählt ?",
             "Drucker wählen", Knoepfe::ja_nein) ||
      daten_.anzahl() == 0)
    return;
  std::string name = kern_text(drucker_->currentText());
  if (name.empty()) {
    meldung(kasse_, "Sie haben keinen Drucker ausgewählt!", "Error", Symbol::information);
    return;
  }
  bool installiert = false;
  // A name that is not among the installed printers falls back to the current printer instead.
  for (const auto& d : system_.drucker()) installiert = installiert || d == name;
  if (installiert)
    system_.setze_aktuellen(name);
  else
    name = system_.aktueller();
  std::vector<std::string> zeilen;
  zeilen.reserve(daten_.anzahl());
  for (size_t r = 0; r < daten_.anzahl(); ++r) {
    const JournalZeile& z = daten_.zeile(r);
    std::string t = z[0];
    // Example: a row {"a", "b", "c"} becomes "a|b|c".
    for (size_t i = 1; i < z.size(); ++i) t += "|" + z[i];
    zeilen.push_back(std::move(t));
  }
  // The wait cursor covers the printing call and is restored before any message.
  QApplication::setOverrideCursor(Qt::WaitCursor);
  std::string fehler = journal_tabelle_drucken(name, zeilen);
  QApplication::restoreOverrideCursor();
  if (!fehler.empty() && kasse_.umg && kasse_.umg->dialoge) {
    kasse_.umg->dialoge->meldung(fehler, "Drucken...", Symbol::kritisch);
    return;
  }
  meldung(kasse_, "Fertig!", "Drucken...", Symbol::information);
}

void JournalFenster::weitergeben() {
  // Without a loaded file there is nothing to pass on.
  if (pfad_->text().isEmpty()) return;
  std::filesystem::path desktop(desktop_ordner().toStdString());
  std::error_code f;
  // The `error_code` form does not throw; a folder that cannot be made shows up as a failed copy
  // below.
  std::filesystem::create_directories(desktop, f);
  if (!journal_weitergeben(std::filesystem::path(pfad_->text().toStdString()), desktop)) {
    meldung(kasse_, "Die Datei konnte nicht auf dem Desktop gespeichert werden (" + desktop.string() + ").",
            "Speichern", Symbol::kritisch);
    return;
  }
  // The message names the copy Journal.cvs on the desktop.
  meldung(kasse_, "Datei wurde als Journal.cvs auf dem Desktop gespeichert", "Speichern", Symbol::keins);
}

}  // namespace quovana
