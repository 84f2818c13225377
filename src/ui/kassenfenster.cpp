#include "ui/kassenfenster.h"

#include <QCloseEvent>
#include <QEvent>
#include <QFocusEvent>
#include <QFont>
#include <QFontMetrics>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QScrollBar>
#include <QTextCursor>
#include <QTextDocument>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

#include "platform/text.h"
#include "register/dispatch.h"
#include "register/korrekturen.h"
#include "register/protokoll_buchen.h"
#include "register/schalter.h"
#include "settings/farbe.h"
#include "ui/meldungen.h"

namespace quovana {

int qt_tastencode(int t) {
  if (t >= Qt::Key_F1 && t <= Qt::Key_F12) return 112 + (t - Qt::Key_F1);
  if (t == Qt::Key_Return || t == Qt::Key_Enter) return taste::enter;
  if (t == Qt::Key_Insert) return taste::einfg;
  if (t == Qt::Key_Backspace) return taste::rueck;
  if (t >= Qt::Key_A && t <= Qt::Key_Z) return 65 + (t - Qt::Key_A);
  if (t >= Qt::Key_0 && t <= Qt::Key_9) return 48 + (t - Qt::Key_0);
  if (t == Qt::Key_Comma) return 188;
  if (t == Qt::Key_Period) return 190;
  if (t == Qt::Key_Minus) return 189;
  if (t == Qt::Key_Escape) return 27;
  return -1;
}

namespace {

// The colours are palettes rather than style sheets: a style sheet sends every control below
// it through the style sheet machinery, which costs the start and every repolish.
void farbe_setzen(QWidget* w, QPalette::ColorRole rolle, const QColor& farbe) {
  QPalette p = w->palette();
  p.setColor(rolle, farbe);
  w->setPalette(p);
}

}  // namespace

QColor rueckgeld_farbe(bool rot) { return rot ? QColor(0xFF, 0x00, 0x00) : QColor(0xC0, 0xFF, 0xFF); }

TouchKnopf* KassenFenster::knopf(const QString& text, const QString& taste, const char* satz, bool als_tooltip) {
  auto* b = new TouchKnopf(text, this);
  b->setMinimumHeight(56);
  b->setze_bildsatz(QString::fromLatin1(satz));
  if (als_tooltip)
    b->setToolTip(taste);
  else
    b->setze_tastenbeschriftung(taste);
  return b;
}

KassenFenster::KassenFenster(Kasse& kasse, QWidget* eltern) : QMainWindow(eltern), kasse_(kasse) {
  ruhe_.setSingleShot(true);
  ruhe_.setInterval(1000);
  connect(&ruhe_, &QTimer::timeout, this, [this] {
    if (kasse_.umg) pruefpunkt_bei_ruhe(kasse_);
  });
  setWindowTitle(QStringLiteral("Quovana V. 25.1"));
  auto* mitte = new QWidget(this);
  setCentralWidget(mitte);
  hintergrund_setzen(mitte);
  auto* felder = felder_bauen();
  bonfeld_bauen();
  auto* tasten = zahlknoepfe_bauen();
  auto* gruppen = gruppenknoepfe_bauen();
  auto* aktionen = aktionsknoepfe_bauen();
  optionen_verbinden();
  gruppen->addLayout(aktionen);
  fusszeile_bauen();

  auto* unten = new QHBoxLayout;
  unten->addWidget(bon_, 2);
  unten->addLayout(tasten, 2);
  unten->addLayout(gruppen, 1);
  auto* alles = new QVBoxLayout(mitte);
  alles->addLayout(felder);
  alles->addLayout(unten, 1);
  auto* fuss = new QHBoxLayout;
  fuss->addWidget(info_, 1);
  fuss->addWidget(zentrale_);
  fuss->addWidget(version_);
  alles->addLayout(fuss);

  anzeigen();
}

void KassenFenster::hintergrund_setzen(QWidget* mitte) {
  // The background is the shop's colour from farbe.txt where that file can be read.
  QColor hintergrundfarbe(0xE2, 0xEF, 0xFE);
  if (kasse_.umg)
    if (std::optional<Farbe> f = farbe_lesen(kasse_.umg->ordner)) hintergrundfarbe = QColor(f->rot, f->gruen, f->blau);
  mitte->setObjectName(QStringLiteral("Hintergrund"));
  mitte->setAutoFillBackground(true);
  farbe_setzen(mitte, QPalette::Window, hintergrundfarbe);
}

QGridLayout* KassenFenster::felder_bauen() {
  const QStringList beschriftung = {QStringLiteral("Einzelpreis"), QStringLiteral("Anzahl"), QStringLiteral("Gesamt"),
                                    QStringLiteral("Gegeben"), QStringLiteral("Rückgeld")};
  const QColor hintergrund[5] = {QColor(0xFF, 0xFF, 0xFF), QColor(0xFF, 0xFF, 0xFF), QColor(0xFF, 0xFF, 0xC0),
                                 QColor(0xC0, 0xFF, 0xC0), rueckgeld_farbe(false)};
  QFont feldschrift(QStringLiteral("Liberation Sans"));
  feldschrift.setPointSizeF(21.75);
  feldschrift.setBold(true);
  QFont beschriftungsschrift(QStringLiteral("Liberation Sans"));
  beschriftungsschrift.setBold(true);

  auto* felder = new QGridLayout;
  // The "X" between unit price and quantity.
  auto* mal = new QLabel(QStringLiteral("X"), this);
  mal->setFont(feldschrift);
  felder->addWidget(mal, 1, 1);
  for (int i = 0; i < 5; ++i) {
    auto* label = new QLabel(beschriftung[i], this);
    label->setFont(beschriftungsschrift);
    auto* e = new QLineEdit(this);
    e->setObjectName(QStringLiteral("Text1_%1").arg(i));
    e->setFont(feldschrift);
    farbe_setzen(e, QPalette::Base, hintergrund[i]);
    e->installEventFilter(this);
    label->setBuddy(e);
    e->setAccessibleName(beschriftung[i]);
    if (i == 0) e->setToolTip(QStringLiteral("Einzelpreis mit Komma eingeben"));
    if (i == 1) e->setToolTip(QStringLiteral("Stückzahl"));
    text1_[static_cast<size_t>(i)] = e;
    felder->addWidget(label, 0, i == 0 ? 0 : i + 1);
    felder->addWidget(e, 1, i == 0 ? 0 : i + 1);
  }
  // Fields only the register writes: the total and the change. Tab passes them by; the given
  // amount joins the chain while a payment is open (`anzeigen`).
  for (size_t i : {2u, 4u}) {
    text1_[i]->setReadOnly(true);
    text1_[i]->setFocusPolicy(Qt::NoFocus);
  }
  return felder;
}

void KassenFenster::bonfeld_bauen() {
  bon_ = new QPlainTextEdit(this);
  bon_->setObjectName(QStringLiteral("bon"));
  bon_->setAccessibleName(QStringLiteral("Bon"));
  bon_->installEventFilter(this);
  bon_->viewport()->installEventFilter(this);
  bon_->setReadOnly(true);
  bon_->setLineWrapMode(QPlainTextEdit::NoWrap);
  farbe_setzen(bon_, QPalette::Base, Qt::white);
  QFont bonschrift(QStringLiteral("Liberation Mono"));
  bonschrift.setStyleHint(QFont::Monospace);
  bonschrift.setFixedPitch(true);
  bonschrift.setPointSizeF(11.25);
  bonschrift.setBold(true);
  bon_->setFont(bonschrift);
  bon_->setMinimumWidth(QFontMetrics(bonschrift).horizontalAdvance(QString(42, QLatin1Char('M'))) +
                        bon_->verticalScrollBar()->sizeHint().width());
  bon_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
}

QGridLayout* KassenFenster::zahlknoepfe_bauen() {
  auto* tasten = new QGridLayout;
  const int reihe[14] = {3, 2, 2, 2, 1, 1, 1, 0, 0, 0, 3, 3, 4, 4};
  const int spalte[14] = {0, 0, 1, 2, 0, 1, 2, 0, 1, 2, 1, 2, 0, 1};
  for (int i = 0; i < 14; ++i) {
    QString text = i <= 9 ? QString::number(i) : QString();
    if (i == 10) text = qt_text(dezimal(kasse_));
    if (i == 11) text = QStringLiteral("x");
    if (i == 12) text = QStringLiteral("Minus");
    if (i == 13) text = QStringLiteral("Rücktaste");
    auto* b = knopf(text,
                    i == 12   ? QStringLiteral("-")
                    : i == 13 ? QStringLiteral("Löscht Einzelpreis und Stückzahl  (c)")
                              : QString(),
                    i == 12   ? "4"
                    : i == 13 ? "0"
                              : "7",
                    true);
    b->setObjectName(QStringLiteral("zahl_%1").arg(i));
    zahl_[static_cast<size_t>(i)] = b;
    tasten->addWidget(b, reihe[i], spalte[i]);
    connect(b, &TouchKnopf::clicked, this, [this, i] { ausfuehren([this, i] { zahl_knopf(kasse_, i); }); });
  }
  return tasten;
}

QVBoxLayout* KassenFenster::gruppenknoepfe_bauen() {
  auto* gruppen = new QVBoxLayout;
  for (int i = 0; i < 5; ++i) {
    auto* b = knopf(QString(), QStringLiteral("F%1").arg(i < 4 ? 5 + i : 1), i < 4 ? "3" : "11");
    b->setObjectName(QStringLiteral("Warengrupped3_%1").arg(i));
    gruppe_[static_cast<size_t>(i)] = b;
    gruppen->addWidget(b);
    if (i < 4)
      connect(b, &TouchKnopf::clicked, this, [this, i] { ausfuehren([this, i] { gruppen_knopf(kasse_, i); }); });
  }
  gruppe_[4]->setze_caption(QStringLiteral("Artikel-\r\nVerwaltung"));
  connect(gruppe_[4], &TouchKnopf::clicked, this, [this] { ausfuehren([this] { artikel_knopf(kasse_); }); });
  return gruppen;
}

QGridLayout* KassenFenster::aktionsknoepfe_bauen() {
  // Pay, non-cash, corrections, receipt view, reprint, and the two ways out of the till.
  auto* aktionen = new QGridLayout;
  auto aktion = [&](TouchKnopf*& ziel, const QString& name, const QString& text, const QString& taste, int r, int s,
                    void (*op)(Kasse&), const char* satz, bool als_tooltip = false) {
    ziel = knopf(text, taste, satz, als_tooltip);
    ziel->setObjectName(name);
    aktionen->addWidget(ziel, r, s);
    connect(ziel, &TouchKnopf::clicked, this, [this, op] { ausfuehren([this, op] { op(kasse_); }); });
  };
  aktion(f3_, QStringLiteral("F3"), QStringLiteral("Bezahlen"), QStringLiteral("F3"), 0, 0, f3_knopf, "9");
  aktion(unbar_, QStringLiteral("unbar"), QStringLiteral("Unbar"), QStringLiteral("F2"), 0, 1, unbar_knopf, "8");
  aktion(storno_, QStringLiteral("storno"), QStringLiteral("Pos.storno"), QStringLiteral("F10"), 1, 0, storno_knopf,
         "12");
  aktion(abb_, QStringLiteral("abb"), QStringLiteral("Bon-Abbruch"), QStringLiteral("F9"), 1, 1, abb_knopf, "12");
  aktion(ansehen_, QStringLiteral("ansehen"), QStringLiteral("Bons ansehen"), QStringLiteral("F11"), 2, 0,
         ansehen_knopf, "0");
  aktion(f12_, QStringLiteral("F12"), QStringLiteral("letzten Bon\r\ndrucken"), QStringLiteral("F12"), 2, 1, f12_knopf,
         "0");
  // The letters act on their own in every entry field (Alt may be held or not): the hint names
  // the plain key.
  aktion(einstellungen_, QStringLiteral("command1_0"), QStringLiteral("Einstellungen"), QStringLiteral("Taste e"), 3,
         0, einstellungen_knopf, "1", true);
  aktion(beenden_, QStringLiteral("command1_1"), QStringLiteral("Beenden"), QStringLiteral("Taste b"), 3, 1,
         beenden_knopf, "2", true);
  aktion(rabatt_, QStringLiteral("Rabatt"), QStringLiteral("Rabatt %"), QStringLiteral("F4"), 4, 0, rabatt, "5");
  aktion(freie_eingabe_, QStringLiteral("Button1"), QStringLiteral("Freie Eingabe "), QStringLiteral("Einfg"), 4, 1,
         freie_eingabe, "10");
  check2_ = new QCheckBox(QStringLiteral("Freie Eingabe ermöglichen"), this);
  check2_->setObjectName(QStringLiteral("Check2"));
  check1_ = new QCheckBox(QStringLiteral("Nur EAN13-Codes akzeptieren"), this);
  check1_->setObjectName(QStringLiteral("Check1"));
  aktionen->addWidget(check2_, 5, 0, 1, 2);
  aktionen->addWidget(check1_, 6, 0, 1, 2);
  return aktionen;
}

void KassenFenster::optionen_verbinden() {
  // Toggled, not clicked: assistive technology ticks a box without a click. What the window
  // sets while showing the till is no choice of the cashier.
  connect(check2_, &QCheckBox::toggled, this, [this](bool an) {
    if (zeigt_an_) return;
    ausfuehren([this, an] {
      freie_eingabe_schalten(kasse_, an);
      fokus_auf(kasse_, 0);
    });
  });
  connect(check1_, &QCheckBox::toggled, this, [this](bool an) {
    if (zeigt_an_) return;
    ausfuehren([this, an] {
      nur_ean13_schalten(kasse_, an);
      fokus_auf(kasse_, 0);
    });
  });
}

void KassenFenster::fusszeile_bauen() {
  info_ = new QLabel(this);
  info_->setObjectName(QStringLiteral("info"));
  info_->setAccessibleName(QStringLiteral("Hinweiszeile"));
  info_->setAlignment(Qt::AlignCenter);
  // A long hint is cut at the window's edge; it must never widen the till beyond the screen.
  info_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  QFont infoschrift(QStringLiteral("Liberation Sans"));
  infoschrift.setPointSize(12);
  infoschrift.setBold(true);
  info_->setFont(infoschrift);
  info_->setAutoFillBackground(true);
  farbe_setzen(info_, QPalette::Window, QColor(0xC0, 0xC0, 0xC0));

  // The version label; the window title is its text.
  version_ = new QLabel(QStringLiteral("Quovana V. 25.1"), this);
  version_->setObjectName(QStringLiteral("Version"));
  setWindowTitle(version_->text());
  setAccessibleName(windowTitle());

  zentrale_ = new QLabel(this);
  zentrale_->setObjectName(QStringLiteral("zentrale"));
  zentrale_->setAccessibleName(QStringLiteral("Zentrale"));
  zentrale_->hide();
}

void KassenFenster::zentrale_melden(const QString& text) {
  if (zentrale_->text() != text) zentrale_->setText(text);
  zentrale_->setVisible(!text.isEmpty());
}

int KassenFenster::feldindex(QObject* objekt) const {
  for (int i = 0; i < 5; ++i)
    if (text1_[static_cast<size_t>(i)] == objekt) return i;
  return -1;
}

void KassenFenster::in_hoehe_einpassen(int hoehe) {
  const auto knoepfe = findChildren<TouchKnopf*>();
  // The layouts keep their sizes until they are told, also while the window is not shown yet.
  auto mindesthoehe = [this] {
    for (QLayout* l : centralWidget()->findChildren<QLayout*>()) l->invalidate();
    centralWidget()->updateGeometry();
    layout()->invalidate();
    return minimumSizeHint().height();
  };
  while (mindesthoehe() > hoehe) {
    bool kleiner = false;
    for (TouchKnopf* b : knoepfe)
      if (b->minimumHeight() > knopf_mindesthoehe) {
        b->setMinimumHeight(b->minimumHeight() - 1);
        kleiner = true;
      }
    if (!kleiner) return;
  }
}

TouchKnopf* KassenFenster::aktionsknopf(const QString& name) const { return findChild<TouchKnopf*>(name); }

void KassenFenster::resizeEvent(QResizeEvent* ereignis) {
  QMainWindow::resizeEvent(ereignis);
  emit groesse_geaendert();
}

void KassenFenster::focusOutEvent(QFocusEvent* ereignis) {
  QMainWindow::focusOutEvent(ereignis);
  // The window itself lost the focus: the next key goes to the unit price.
  if (isVisible()) text1_[0]->setFocus();
}

void KassenFenster::closeEvent(QCloseEvent* ereignis) {
  if (!bon_mit_zeilen(kasse_)) {
    QMainWindow::closeEvent(ereignis);
    return;
  }
  ereignis->ignore();
  // Asked once this close has returned: the close that follows a yes must not nest in it.
  QTimer::singleShot(0, this, [this] { ausfuehren([this] { beenden_knopf(kasse_); }); });
}

void KassenFenster::ausfuehren(const std::function<void()>& aktion) {
  aktion();
  // The screen shows what the operation did before each of its messages and questions comes
  // up; each answer is carried out and shown in turn.
  rueckmeldungen_abgeben(
      kasse_,
      [this](const Meldung& m) {
        anzeigen();
        zeigen(kasse_, m);
      },
      [this](const Rueckfrage& f) {
        anzeigen();
        return fragen(kasse_, f.frage, f.knoepfe);
      });
  anzeigen();
  ruhe_.start();
  emit ausgefuehrt();
  // Requests for other windows are served once the register's operation has returned.
  Kasse::Wunsch wunsch = kasse_.wunsch;
  kasse_.wunsch = Kasse::Wunsch::keiner;
  if (wunsch == Kasse::Wunsch::beenden) close();
  if (wunsch == Kasse::Wunsch::einstellungen) emit einstellungen_gewuenscht();
  if (wunsch == Kasse::Wunsch::artikelfenster) emit artikelfenster_gewuenscht();
  if (wunsch == Kasse::Wunsch::freie_eingabe) emit freie_eingabe_gewuenscht();
}

bool KassenFenster::freigabe_erwartet(const QObject* objekt, const QKeyEvent* ereignis) {
  auto gefunden = gedrueckt_.find(ereignis->key());
  if (gefunden == gedrueckt_.end()) return false;
  bool hier = gefunden->second == objekt;
  gedrueckt_.erase(gefunden);
  return hier;
}

bool KassenFenster::eventFilter(QObject* objekt, QEvent* ereignis) {
  // A mouse button in the receipt box shows the marked text on the customer display.
  // (Only mouse events look at the box: other events also arrive while the window is torn down.)
  if ((ereignis->type() == QEvent::MouseButtonPress || ereignis->type() == QEvent::MouseButtonRelease) && !zeigt_an_ &&
      objekt->parent() == bon_) {
    bool ergebnis = QMainWindow::eventFilter(objekt, ereignis);
    std::string markiert = kern_text(bon_->textCursor().selectedText());
    fehler_melden(kasse_, display_senden(kasse_, markiert));
    return ergebnis;
  }
  // The receipt box while it shows today's receipts: F11 there leaves the view.
  if (objekt == bon_ && !zeigt_an_) {
    if (ereignis->type() == QEvent::KeyPress && !static_cast<QKeyEvent*>(ereignis)->isAutoRepeat())
      gedrueckt_[static_cast<QKeyEvent*>(ereignis)->key()] = objekt;
    if (ereignis->type() == QEvent::KeyRelease) {
      auto* t = static_cast<QKeyEvent*>(ereignis);
      if (!t->isAutoRepeat() && freigabe_erwartet(objekt, t) && t->key() == Qt::Key_F11)
        ausfuehren([this] { text1_KeyUp(kasse_, kasse_.letztes_feld, taste::f11, 0); });
      // ESC prints what is marked, as the status line of the view says.
      if (!t->isAutoRepeat() && t->key() == Qt::Key_Escape && auswahl_drucken) {
        QString markiert = bon_->textCursor().selectedText();
        markiert.replace(QChar(0x2029), QStringLiteral("\r\n"));
        if (!markiert.isEmpty()) auswahl_drucken(kern_text(markiert));
      }
    }
    if (ereignis->type() == QEvent::FocusIn && isVisible() && kasse_.fokus != fokus_bon &&
        kasse_.text1[0].aktiv)  // outside the view a click into the box returns to the price
      ausfuehren([this] { fokus_auf(kasse_, 0); });
    return QMainWindow::eventFilter(objekt, ereignis);
  }
  int i = feldindex(objekt);
  if (i < 0 || zeigt_an_) return QMainWindow::eventFilter(objekt, ereignis);
  switch (ereignis->type()) {
    case QEvent::KeyPress: {
      auto* taste_ereignis = static_cast<QKeyEvent*>(ereignis);
      // The register owns the text: every typed character goes through its key filter.
      QString zeichen = taste_ereignis->text();
      if (!taste_ereignis->isAutoRepeat()) gedrueckt_[taste_ereignis->key()] = objekt;
      kasse_.fokus = i;
      if (taste_ereignis->key() == Qt::Key_Backspace) {
        ausfuehren([this] { eingeben(kasse_, static_cast<char>(taste::rueck)); });
      } else if (zeichen.size() == 1 && zeichen.at(0).unicode() >= 0x20) {
        std::string z = kern_text(zeichen);
        ausfuehren([this, z] { eingeben(kasse_, z.at(0)); });
      }
      if (taste_ereignis->key() == Qt::Key_Tab || taste_ereignis->key() == Qt::Key_Backtab) return false;
      return true;
    }
    case QEvent::KeyRelease: {
      auto* taste_ereignis = static_cast<QKeyEvent*>(ereignis);
      if (taste_ereignis->isAutoRepeat() || !freigabe_erwartet(objekt, taste_ereignis)) return true;
      int code = qt_tastencode(taste_ereignis->key());
      if (code >= 0) ausfuehren([this, i, code] { text1_KeyUp(kasse_, i, code, 0); });
      return true;
    }
    case QEvent::FocusIn:
      if (kasse_.fokus != i) ausfuehren([this, i] { fokus_auf(kasse_, i); });
      return false;
    case QEvent::MouseButtonRelease:
      ausfuehren([this, i] { Text1_Click(kasse_, i); });
      return false;
    default:
      return QMainWindow::eventFilter(objekt, ereignis);
  }
}

void KassenFenster::anzeigen() {
  zeigt_an_ = true;
  // The receipt box always shows the 40 receipt columns whole, at whatever size the scaling
  // gave its font.
  const QFontMetrics masse(bon_->font());
  const int bon_breite = masse.horizontalAdvance(QString(40, QLatin1Char('0'))) + 2 * bon_->frameWidth() +
                         2 * static_cast<int>(bon_->document()->documentMargin()) +
                         bon_->verticalScrollBar()->sizeHint().width() + 2;
  if (bon_->minimumWidth() != bon_breite) bon_->setMinimumWidth(bon_breite);
  for (int i = 0; i < 5; ++i) {
    const Feld& f = kasse_.text1[static_cast<size_t>(i)];
    QLineEdit* e = text1_[static_cast<size_t>(i)];
    QString t = qt_text(f.text);
    if (e->text() != t) e->setText(t);
    e->setEnabled(f.aktiv);
    if (i == 3) {
      const bool beschreibbar = feld_beschreibbar(kasse_, 3);
      e->setReadOnly(!beschreibbar);
      e->setFocusPolicy(beschreibbar ? Qt::StrongFocus : Qt::NoFocus);
    }
    if (f.sel_len > 0)
      e->setSelection(f.sel_start, f.sel_len);
    else
      e->setCursorPosition(f.sel_start);
  }
  // A new palette repaints the field: set it only when the colour changes, not at every key.
  if (rueckgeld_rot_gezeigt_ != kasse_.rueckgeld_rot) {
    rueckgeld_rot_gezeigt_ = kasse_.rueckgeld_rot;
    farbe_setzen(text1_[4], QPalette::Base, rueckgeld_farbe(kasse_.rueckgeld_rot));
  }
  if (kasse_.bon != gezeigter_bon_) {
    // A receipt only grows while lines are booked: append the new lines instead of redrawing
    // the whole receipt, so a long receipt costs no more per line than a short one.
    if (kasse_.bon.size() > gezeigter_bon_.size() && !gezeigter_bon_.empty() &&
        kasse_.bon.compare(0, gezeigter_bon_.size(), gezeigter_bon_) == 0 && gezeigter_bon_.size() >= 2 &&
        gezeigter_bon_.compare(gezeigter_bon_.size() - 2, 2, "\r\n") == 0) {
      QString neu = qt_text(kasse_.bon.substr(gezeigter_bon_.size()));
      neu.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
      QTextCursor ende(bon_->document());
      ende.movePosition(QTextCursor::End);
      ende.insertText(neu);
    } else {
      QString text = qt_text(kasse_.bon);
      text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
      bon_->setPlainText(text);
    }
    gezeigter_bon_ = kasse_.bon;
    bon_->verticalScrollBar()->setValue(bon_->verticalScrollBar()->maximum());
  }
  info_->setText(qt_text(kasse_.info));
  for (int i = 0; i < 14; ++i) zahl_[static_cast<size_t>(i)]->setEnabled(kasse_.knoepfe.zahl[static_cast<size_t>(i)]);
  for (int i = 0; i < 5; ++i) {
    gruppe_[static_cast<size_t>(i)]->setEnabled(kasse_.knoepfe.gruppe[static_cast<size_t>(i)]);
    if (i < 4) gruppe_[static_cast<size_t>(i)]->setze_caption(qt_text(kasse_.gruppen_caption[static_cast<size_t>(i)]));
  }
  const Knopfzustand& k = kasse_.knoepfe;
  f3_->setEnabled(k.f3);
  unbar_->setEnabled(k.unbar);
  storno_->setEnabled(k.storno);
  freie_eingabe_->setVisible(kasse_.freie_eingabe);
  check2_->setChecked(kasse_.freie_eingabe);
  check1_->setChecked(kasse_.nur_ean13);
  abb_->setEnabled(k.abb);
  ansehen_->setEnabled(k.ansehen);
  ansehen_->setze_caption(qt_text(ansehen_beschriftung(kasse_)));
  f12_->setEnabled(k.f12);
  if (kasse_.fokus >= 0 && kasse_.fokus <= 4) text1_[static_cast<size_t>(kasse_.fokus)]->setFocus();
  if (kasse_.fokus == fokus_bon) bon_->setFocus();
  zeigt_an_ = false;
}

}  // namespace quovana
