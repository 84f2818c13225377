/*
 * Article management window: a list of stored article rows, edit fields for code, name, price and
 * VAT code, a barcode image, and buttons to save, search, edit, delete and insert into the till.
 * All state lives in ArtikelVerwaltung and the window only mirrors it. Each user action goes
 * through ausfuehren, which runs an article operation, inside the till's operation when it books,
 * and then redraws. anzeigen copies the state into the widgets with zeigt_an_ set, so the change
 * signals this causes are not fed back. The model cuts fields from the rows lazily and is reset
 * only when the list's stand counter changes.
 */
#include "ui/artikelfenster.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFontDatabase>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelection>
#include <QKeyEvent>
#include <QPaintEvent>
#include <QTimer>
#include <QVBoxLayout>
#include <utility>

#include "articles/artikeldatei.h"
#include "platform/text.h"
#include "register/artikel_buchen.h"
#include "ui/fensterrahmen.h"
#include "ui/inhaber_abfrage.h"
#include "ui/meldungen.h"
#include "ui/skalieren.h"

namespace quovana {

using AFeld = ArtikelVerwaltung::Feld;

// Flat table: the children of a valid index have no rows.
int ArtikelModell::rowCount(const QModelIndex& eltern) const {
  return eltern.isValid() ? 0 : static_cast<int>(a_.liste.size());
}

// Four columns: name, price, VAT code, EAN.
int ArtikelModell::columnCount(const QModelIndex& eltern) const { return eltern.isValid() ? 0 : 4; }

QVariant ArtikelModell::data(const QModelIndex& index, int rolle) const {
  // Only display text is provided. A row past the end of the list, from a view that is out of step
  // before a reset, gives nothing.
  if (!index.isValid() || rolle != Qt::DisplayRole || index.row() >= rowCount()) return {};
  // Fields are cut out of the line only for the rows on screen.
  ArtikelFelder f = felder_aus_zeile(a_.liste[static_cast<size_t>(index.row())]);
  switch (index.column()) {
    case 0:
      return qt_text(f.bezeichnung);
    case 1:
      return qt_text(f.preis);
    case 2:
      return qt_text(f.satz);
    case 3:
      return qt_text(f.ean);
  }
  return {};
}

// Vertical headers and other roles fall back to the base class.
QVariant ArtikelModell::headerData(int abschnitt, Qt::Orientation richtung, int rolle) const {
  if (richtung != Qt::Horizontal || rolle != Qt::DisplayRole)
    return QAbstractTableModel::headerData(abschnitt, richtung, rolle);
  static const char* titel[4] = {"Bezeichnung", "Verkaufs-Preis", "MWST-Satz", "EAN-Code"};
  return abschnitt >= 0 && abschnitt < 4 ? QVariant(QString::fromLatin1(titel[abschnitt])) : QVariant();
}

// The reset has nothing between begin and end because the data is read straight from a_.liste,
// which has already changed. The view only has to drop its rows and ask again.
void ArtikelModell::neu_laden() {
  beginResetModel();
  endResetModel();
}

StrichcodeBild::StrichcodeBild(QWidget* eltern) : QWidget(eltern) {
  setMinimumSize(220, 110);
  setObjectName(QStringLiteral("strichcode"));
}

// Rebuilt only when the code changes, since anzeigen calls this on every redraw.
void StrichcodeBild::setze_code(const std::string& code) {
  if (code == code_) return;
  code_ = code;
  symbol_ = strichcode_bauen(code);
  update();
}

void StrichcodeBild::paintEvent(QPaintEvent*) {
  QPainter maler(this);
  maler.fillRect(rect(), Qt::white);
  QFontMetrics m(font());
  // The bars fill the area above the text line, with 4 pixels of margin. Example: a 110-pixel-high
  // widget with a 16-pixel font leaves 110 - 12 - 16 = 82 pixels for the bars.
  QRectF bild(4, 4, width() - 8, height() - 12 - m.height());
  strichcode_malen(maler, bild, symbol_);
  maler.setPen(Qt::black);
  // The code text is centred in a strip ending 4 pixels above the bottom edge.
  maler.drawText(QRect(0, height() - m.height() - 4, width(), m.height()), Qt::AlignCenter, qt_text(code_));
}

// kasse_ausfuehren runs a function within the till's operation. It may be empty, and ausfuehren
// then books directly.
ArtikelFenster::ArtikelFenster(ArtikelVerwaltung& a, Kasse& k,
                               std::function<void(const std::function<void()>&)> kasse_ausfuehren, QWidget* eltern)
    : QWidget(eltern), a_(a), k_(k), kasse_ausfuehren_(std::move(kasse_ausfuehren)) {
  setWindowTitle(QStringLiteral("Artikelverwaltung"));
  setObjectName(QStringLiteral("Artikelverwaltung"));

  liste_bauen();

  eingabefelder_bauen();

  status_ = new QLabel(this);
  status_->setObjectName(QStringLiteral("status"));
  status_->setStyleSheet(QStringLiteral("color: #FF0000;"));
  // A long notice takes a second line instead of widening the window past a small screen.
  status_->setWordWrap(true);
  hinweis_ = new QLabel(this);
  bild_ = new StrichcodeBild(this);

  // The list, fields, labels and image must already exist because this puts them into the grid. It
  // also creates the buttons that knoepfe_verbinden then finds by object name.
  QGroupBox* erfassen = erfassen_bauen();
  knoepfe_verbinden();

  auto* fusszeile = new QLabel(QStringLiteral("F1 oder Enter übernimmt ausgewählten Artikel auf den Bon"), this);
  fusszeile->setStyleSheet(QStringLiteral("background-color: #C0C0C0;"));

  // On a small screen the window scrolls rather than cut off its lower controls.
  auto* alles = new QVBoxLayout(rollflaeche(this));
  alles->addWidget(liste_, 1);
  alles->addWidget(erfassen);
  alles->addWidget(fusszeile);
  // knopf finds the abort button by object name, so erfassen_bauen must have run before this.
  backoffice_fenster(this, knopf(QStringLiteral("abbruch")));
  // First copy of the state into the widgets.
  anzeigen();
}

void ArtikelFenster::liste_bauen() {
  modell_ = new ArtikelModell(a_, this);
  liste_ = new QTableView(this);
  liste_->setObjectName(QStringLiteral("List1"));
  liste_->setAccessibleName(QStringLiteral("Artikelliste"));
  liste_->setModel(modell_);
  // Whole rows, several at once; auswahl_uebernehmen copies the selection into a_.markiert.
  liste_->setSelectionBehavior(QAbstractItemView::SelectRows);
  liste_->setSelectionMode(QAbstractItemView::ExtendedSelection);
  liste_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  liste_->verticalHeader()->hide();
  // Fixed row height: the view then never measures rows, however long the list.
  liste_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  liste_->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
  liste_->horizontalHeader()->setStretchLastSection(true);
  QFont listenschrift(QStringLiteral("Liberation Mono"));
  listenschrift.setStyleHint(QFont::Monospace);
  listenschrift.setPointSizeF(20.25);
  listenschrift.setBold(true);
  liste_->setFont(listenschrift);
  // The characters of a stored row: name (25) and a blank, price (13), VAT code with room for
  // its title, article code (13). Column widths and row height follow the font from here on.
  spalten_in_zeichen(liste_, {26, 13, 6, 13});
  liste_->setStyleSheet(QStringLiteral("QTableView { background-color: #FFFFC0; }"));
  // eventFilter catches Enter, Return and F1 on the list.
  liste_->installEventFilter(this);
  connect(liste_->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
    // Selection changes made by anzeigen itself are not copied back.
    if (!zeigt_an_) auswahl_uebernehmen();
  });
}

void ArtikelFenster::eingabefelder_bauen() {
  auto feld = [this](const QString& name, int laenge) {
    auto* e = new QLineEdit(this);
    e->setObjectName(name);
    // Length caps: EAN 13, name 25, price 13, VAT code 1.
    e->setMaxLength(laenge);
    e->installEventFilter(this);
    return e;
  };
  ean_ = feld(QStringLiteral("ean"), 13);
  bezeichnung_ = feld(QStringLiteral("bezeichnung"), 25);
  preis_ = feld(QStringLiteral("preis"), 13);
  // A code or a price is checked digit by digit while it is typed: the field shows all it takes.
  for (QLineEdit* e : {ean_, preis_}) breit_fuer(e, e->maxLength(), QLatin1Char('8'));
  satz_ = feld(QStringLiteral("satz"), 1);
  const std::pair<QLineEdit*, AFeld> felder[4] = {
      {ean_, AFeld::ean}, {bezeichnung_, AFeld::bezeichnung}, {preis_, AFeld::preis}, {satz_, AFeld::satz}};
  for (auto [e, f] : felder) {
    // The init-capture f = f is needed because a structured binding cannot be captured directly.
    // Each edit writes its field into the state through ausfuehren, which redraws the window.
    connect(e, &QLineEdit::textChanged, this, [this, f = f](const QString& t) {
      if (!zeigt_an_) ausfuehren([this, f, t] { artikel_feld_setzen(a_, f, kern_text(t)); });
    });
  }
}

QGroupBox* ArtikelFenster::erfassen_bauen() {
  auto neuer_knopf = [this](const QString& name, const QString& text, const char* farbe) {
    auto* b = new QPushButton(text, this);
    b->setObjectName(name);
    // nullptr keeps the button's default colour.
    if (farbe) b->setStyleSheet(QStringLiteral("background-color: %1;").arg(QString::fromLatin1(farbe)));
    return b;
  };
  auto* speichern = neuer_knopf(QStringLiteral("speichern"), QStringLiteral("Speichern"), "#00C000");
  auto* abbruch =
      neuer_knopf(QStringLiteral("abbruch"), QStringLiteral("Abbruch - Artikelverwaltung beenden"), "#FFFF00");
  auto* suchen = neuer_knopf(QStringLiteral("suchen"), QStringLiteral("Suchen"), nullptr);
  auto* bearbeiten =
      neuer_knopf(QStringLiteral("bearbeiten"), QStringLiteral("Markierten Artikel &bearbeiten"), nullptr);
  auto* loeschen = neuer_knopf(QStringLiteral("loeschen"), QStringLiteral("Markierten Artikel &löschen"), "#FF4040");
  // The two newlines, together with the minimum height, make this the tallest button.
  auto* einfuegen =
      neuer_knopf(QStringLiteral("einfuegen"), QStringLiteral("Artikel in Kasse einfügen\n\n"), "#00C000");
  einfuegen->setToolTip(QStringLiteral("Enter oder F1  -- Übernimmt Artikel in Kasse"));
  einfuegen->setMinimumHeight(90);
  suche_ = new QLineEdit(this);
  suche_->setObjectName(QStringLiteral("suchtext"));

  auto* erfassen = new QGroupBox(QStringLiteral("Artikeldaten erfassen/bearbeiten"), this);
  auto* raster = new QGridLayout(erfassen);
  const QString beschriftung[4] = {QStringLiteral("EAN"), QStringLiteral("Bezeichnung max 25 Zeichen"),
                                   QStringLiteral("VK-Preis"), QStringLiteral("MWST-Satz")};
  QLineEdit* eingaben[4] = {ean_, bezeichnung_, preis_, satz_};
  for (int i = 0; i < 4; ++i) {
    auto* label = new QLabel(beschriftung[i], erfassen);
    // The buddy sends each label's mnemonic focus to its field.
    label->setBuddy(eingaben[i]);
    eingaben[i]->setAccessibleName(beschriftung[i]);
    raster->addWidget(label, 0, i);
    raster->addWidget(eingaben[i], 1, i);
  }
  // Grid: labels in row 0 and fields in row 1, with the VAT hint beside the fields. The status
  // spans row 2, and the barcode spans rows 0 to 2 in column 5.
  raster->addWidget(hinweis_, 1, 4);
  raster->addWidget(status_, 2, 0, 1, 5);
  raster->addWidget(bild_, 0, 5, 3, 1);
  raster->addWidget(speichern, 3, 0);
  raster->addWidget(abbruch, 3, 1, 1, 2);

  auto* suchrahmen = new QGroupBox(QStringLiteral("allgemeine Suche"), this);
  auto* suchlayout = new QHBoxLayout(suchrahmen);
  suchlayout->addWidget(suche_);
  suchlayout->addWidget(new QLabel(QStringLiteral("Begriff oder EAN eingeben"), suchrahmen));
  suche_->setAccessibleName(QStringLiteral("Begriff oder EAN eingeben"));
  suchlayout->addWidget(suchen);
  auto* listenrahmen = new QGroupBox(QStringLiteral("Liste"), this);
  auto* listenlayout = new QHBoxLayout(listenrahmen);
  listenlayout->addWidget(bearbeiten);
  listenlayout->addWidget(loeschen);
  raster->addWidget(suchrahmen, 4, 0, 1, 3);
  // Under the insert button as wide as it: the row of fields above then has the room for a
  // whole code and price on the smallest screen.
  raster->addWidget(listenrahmen, 4, 3, 1, 3);
  raster->addWidget(einfuegen, 3, 3, 1, 3);
  return erfassen;
}

void ArtikelFenster::knoepfe_verbinden() {
  // Save and insert pass true: they book into the till, so they run within its operation.
  connect(knopf(QStringLiteral("speichern")), &QPushButton::clicked, this,
          [this] { ausfuehren([this] { artikel_sichern(a_, k_); }, true); });
  connect(knopf(QStringLiteral("abbruch")), &QPushButton::clicked, this,
          [this] { ausfuehren([this] { artikel_abbrechen(a_); }); });
  connect(knopf(QStringLiteral("suchen")), &QPushButton::clicked, this,
          [this] { ausfuehren([this] { artikel_suchen(a_, k_, kern_text(suche_->text())); }); });
  connect(knopf(QStringLiteral("bearbeiten")), &QPushButton::clicked, this,
          [this] { ausfuehren([this] { artikel_bearbeiten(a_); }); });
  connect(knopf(QStringLiteral("loeschen")), &QPushButton::clicked, this, [this] {
    // Deleting first needs the owner's permission; if it is refused, nothing runs and nothing is
    // redrawn.
    if (!inhaber_erlaubt(k_, this)) return;
    ausfuehren([this] {
      auto frage = artikel_loeschen_frage(a_);
      // Deletes only when artikel_loeschen_frage returns a question and fragen answers yes; the
      // redraw follows either way.
      if (frage && fragen(k_, *frage, Knoepfe::ok_abbrechen_vorgabe_abbrechen)) artikel_loeschen(a_, k_);
    });
  });
  connect(knopf(QStringLiteral("einfuegen")), &QPushButton::clicked, this,
          [this] { ausfuehren([this] { artikel_in_kasse(a_, true); }, true); });
}

// Maps a field to its edit box; nullptr only for a value outside the four fields.
QLineEdit* ArtikelFenster::feld(AFeld f) {
  switch (f) {
    case AFeld::ean:
      return ean_;
    case AFeld::bezeichnung:
      return bezeichnung_;
    case AFeld::preis:
      return preis_;
    case AFeld::satz:
      return satz_;
  }
  return nullptr;
}

// Looks a button up by object name; a misspelled name gives nullptr.
QPushButton* ArtikelFenster::knopf(const QString& name) const { return findChild<QPushButton*>(name); }

void ArtikelFenster::ausfuehren(const std::function<void()>& aktion, bool kasse) {
  // What the article window asks the till to book is served within the till's operation, so
  // the till redraws and serves its own requests afterwards.
  auto mit_buchung = [this, &aktion] {
    aktion();
    artikel_wunsch_bedienen(k_);
  };
  // Three paths: booking through the till's runner when one is set, booking directly without it,
  // or the bare action without artikel_wunsch_bedienen when nothing is booked.
  if (kasse && kasse_ausfuehren_)
    kasse_ausfuehren_(mit_buchung);
  else if (kasse)
    mit_buchung();
  else
    aktion();
  // abarbeiten and the redraw run on every path.
  abarbeiten(k_);
  anzeigen();
  // The operation's message comes up over the redrawn window.
  if (auto m = std::exchange(a_.meldung, std::nullopt)) zeigen(k_, *m);
}

void ArtikelFenster::oeffnen() {
  // The article file is loaded only on the first opening.
  if (!a_.geladen) artikel_laden(a_, k_);
  a_.sichtbar = true;
  artikel_aktivieren(a_, k_);
  anzeigen();
  // Shown maximised only when hidden, so an already visible window keeps its size.
  if (!isVisible()) maximiert_zeigen(this);
  raise();
  activateWindow();
  // Focus goes to the field the state asks for; the request then falls back to EAN for the next
  // opening.
  feld(a_.fokus)->setFocus();
  a_.fokus = AFeld::ean;
}

void ArtikelFenster::anzeigen() {
  zeigt_an_ = true;
  // The model resets only after the list has changed. A reset on every redraw would drop the
  // view's selection and current row each time.
  if (gezeigter_stand_ != a_.listen_stand) {
    modell_->neu_laden();
    gezeigter_stand_ = a_.listen_stand;
  }
  const std::pair<QLineEdit*, const std::string*> felder[4] = {{ean_, &a_.felder.ean},
                                                               {bezeichnung_, &a_.felder.bezeichnung},
                                                               {preis_, &a_.felder.preis},
                                                               {satz_, &a_.felder.satz}};
  for (auto [e, t] : felder) {
    QString neu = qt_text(*t);
    // setText runs only on a difference, which keeps the caret and undo history of the field being
    // typed in.
    if (e->text() != neu) e->setText(neu);
  }
  status_->setText(qt_text(a_.status));
  hinweis_->setText(qt_text(a_.satz_hinweis));
  bild_->setze_code(a_.strichcode);
  auswahl_zeigen();
  zeigt_an_ = false;
  // Hiding is driven by the state. When an operation clears sichtbar, the window hides here and
  // emits verlassen once, since isVisible is false on later redraws.
  if (!a_.sichtbar && isVisible()) {
    hide();
    emit verlassen();
  }
}

void ArtikelFenster::auswahl_uebernehmen() {
  // Rebuilt from the view's selection ranges. Rows beyond the size of markiert are skipped.
  std::fill(a_.markiert.begin(), a_.markiert.end(), 0);
  for (const QItemSelectionRange& r : liste_->selectionModel()->selection())
    for (int z = r.top(); z <= r.bottom() && z < static_cast<int>(a_.markiert.size()); ++z)
      a_.markiert[static_cast<size_t>(z)] = 1;
  QModelIndex aktuell = liste_->selectionModel()->currentIndex();
  // The current row is remembered even when it is not selected.
  if (aktuell.isValid()) a_.letzte_zeile = aktuell.row();
}

void ArtikelFenster::auswahl_zeigen() {
  QItemSelection auswahl;
  const int n = static_cast<int>(a_.markiert.size());
  // Groups runs of marked rows into ranges. Example: markiert 0,1,1,0,1 gives rows 1 to 2 and row
  // 4.
  for (int z = 0; z < n;) {
    if (!a_.markiert[static_cast<size_t>(z)]) {
      ++z;
      continue;
    }
    int ende = z;
    while (ende + 1 < n && a_.markiert[static_cast<size_t>(ende + 1)]) ++ende;
    auswahl.select(modell_->index(z, 0), modell_->index(ende, modell_->columnCount() - 1));
    z = ende + 1;
  }
  // An unchanged selection is not set again, so the current row and scroll position stay.
  if (auswahl == liste_->selectionModel()->selection()) return;
  liste_->selectionModel()->select(auswahl, QItemSelectionModel::ClearAndSelect);
  int zeile = gewaehlte_zeile(a_);
  if (zeile >= 0) {
    // NoUpdate moves the current index without altering the selection just made.
    liste_->selectionModel()->setCurrentIndex(modell_->index(zeile, 0), QItemSelectionModel::NoUpdate);
    liste_->scrollTo(modell_->index(zeile, 0));
  }
}

bool ArtikelFenster::eventFilter(QObject* objekt, QEvent* ereignis) {
  if (ereignis->type() == QEvent::KeyPress) {
    auto* t = static_cast<QKeyEvent*>(ereignis);
    // Enter, Return and F1 in the list insert the selected article and consume the key.
    if (objekt == liste_ && (t->key() == Qt::Key_Return || t->key() == Qt::Key_Enter || t->key() == Qt::Key_F1)) {
      ausfuehren([this] { artikel_in_kasse(a_, false); }, true);
      return true;
    }
    const QString text = t->text();
    // Only single printable characters count. Backspace, arrows and other control keys give empty
    // text or a code below 0x20.
    bool zeichen = text.size() == 1 && text.at(0).unicode() >= 0x20;
    // A printable key typed into a 12-digit EAN with nothing selected runs ean_taste first. The
    // key itself still reaches the field afterwards.
    if (objekt == ean_ && zeichen && ean_->text().size() == 12 && !ean_->hasSelectedText())
      ausfuehren([this] { ean_taste(a_); });
    if (objekt == preis_ && zeichen) {
      std::string z = kern_text(text);
      // preis_zeichen decides each key. 0 swallows it, a different character is inserted in its
      // place, and the same character passes through.
      char c = preis_zeichen(a_, k_, z.at(0));
      if (c == 0) return true;
      if (c != z.at(0)) {
        preis_->insert(QString(QLatin1Char(c)));
        return true;
      }
    }
  }
  // Focus leaving the price field runs preis_verlassen; the event still passes on.
  if (objekt == preis_ && ereignis->type() == QEvent::FocusOut) ausfuehren([this] { preis_verlassen(a_, k_); });
  return QWidget::eventFilter(objekt, ereignis);
}

bool ArtikelFenster::event(QEvent* ereignis) {
  if (ereignis->type() == QEvent::WindowActivate && isVisible()) vorn(this, true);
  if (ereignis->type() == QEvent::WindowDeactivate && isVisible()) {
    // Decided once the activation has settled: a message box of this window keeps it open,
    // another window taking over hides it and brings the till back.
    QTimer::singleShot(0, this, [this] {
      // Nothing happens if the window is hidden already, is active again, or a modal dialog is up.
      if (!isVisible() || isActiveWindow() || QApplication::activeModalWidget()) return;
      QWidget* aktiv = QApplication::activeWindow();
      // A window whose parent chain reaches this one, such as its own dialog, also keeps it open.
      for (QWidget* w = aktiv; w; w = w->parentWidget())
        if (w == this) return;
      vorn(this, false);
      // Otherwise the window is hidden through the state, so anzeigen hides it and emits
      // verlassen.
      a_.sichtbar = false;
      anzeigen();
    });
  }
  return QWidget::event(ereignis);
}

void ArtikelFenster::closeEvent(QCloseEvent* ereignis) {
  // The close is turned into the state's hidden flag, with the status cleared; anzeigen then does
  // the hiding.
  ereignis->ignore();
  a_.sichtbar = false;
  a_.status.clear();
  anzeigen();
}

}  // namespace quovana
