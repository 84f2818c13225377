#include "ui/fensterrahmen.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStyle>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>
#include <algorithm>
#include <cmath>

#include "ui/skalieren.h"

namespace quovana {

QRect eingepasst(QSize groesse, QMargins rand, const QRect& flaeche) {
  const int rand_b = rand.left() + rand.right();
  const int rand_h = rand.top() + rand.bottom();
  const int b = std::max(1, std::min(groesse.width(), flaeche.width() - rand_b));
  const int h = std::max(1, std::min(groesse.height(), flaeche.height() - rand_h));
  // Centred with its frame; a frame larger than the area still keeps the title bar's top on it.
  const int x = flaeche.x() + std::max(0, (flaeche.width() - b - rand_b) / 2) + rand.left();
  const int y = flaeche.y() + std::max(0, (flaeche.height() - h - rand_h) / 2) + rand.top();
  return QRect(x, y, b, h);
}

int touch_mindesthoehe(const QWidget* w) {
  return static_cast<int>(std::lround(touch_hoehe * bildschirm_skalierung(w).fy));
}

namespace {

QScreen* schirm_von(const QWidget* w) {
  return w && w->screen() ? w->screen() : QGuiApplication::primaryScreen();
}

// The frame the window manager puts around a window: the window's own once it is known, else
// that of another shown window (the till), else none (no window manager).
QMargins rahmen_von(const QWidget* fenster) {
  if (fenster->windowFlags().testFlag(Qt::FramelessWindowHint)) return {};
  if (QWindow* w = fenster->windowHandle(); w && w->isVisible() && !w->frameMargins().isNull())
    return w->frameMargins();
  for (QWidget* anderes : QApplication::topLevelWidgets()) {
    if (anderes == fenster || !anderes->isVisible() || anderes->windowFlags().testFlag(Qt::FramelessWindowHint))
      continue;
    if (QWindow* w = anderes->windowHandle(); w && !w->frameMargins().isNull()) return w->frameMargins();
  }
  return {};
}

bool ist_teil_von(const QWidget* w, const QWidget* fenster) { return w && (w == fenster || fenster->isAncestorOf(w)); }

QWidget* erstes_fokusziel(QWidget* fenster) {
  for (QWidget* w = fenster->nextInFocusChain(); w && w != fenster; w = w->nextInFocusChain())
    if (ist_teil_von(w, fenster) && w->isVisibleTo(fenster) && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus))
      return w;
  return nullptr;
}

class Rahmenwaechter : public QObject {
 public:
  Rahmenwaechter(QWidget* fenster, QAbstractButton* schliessen, QAbstractButton* standard)
      : QObject(fenster), fenster_(fenster), schliessen_(schliessen), standard_(standard) {}

  bool eventFilter(QObject* objekt, QEvent* ereignis) override {
    if (objekt != fenster_) return false;
    switch (ereignis->type()) {
      case QEvent::KeyPress:
        return taste(static_cast<QKeyEvent*>(ereignis));
      case QEvent::Show:
        gezeigt();
        break;
      case QEvent::Hide:
        versteckt();
        break;
      default:
        break;
    }
    return false;
  }

 private:
  static bool druecken(QAbstractButton* b) {
    if (!b || !b->isEnabled() || !b->isVisible()) return false;
    b->click();
    return true;
  }

  // Keys no control of the window used come here.
  bool taste(QKeyEvent* t) {
    if (t->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) return false;
    if (t->key() == Qt::Key_Escape) return druecken(schliessen_);
    if (t->key() == Qt::Key_Return || t->key() == Qt::Key_Enter) {
      auto* fokus = qobject_cast<QPushButton*>(QApplication::focusWidget());
      if (fokus && ist_teil_von(fokus, fenster_)) return druecken(fokus);
      return druecken(standard_);
    }
    return false;
  }

  void gezeigt() {
    // Where the keys went before, so they go there again when this window hides.
    QWidget* vorher = QApplication::focusWidget();
    if (!vorher)
      if (QWidget* aktiv = QApplication::activeWindow()) vorher = aktiv->focusWidget();
    if (!ist_teil_von(vorher, fenster_)) vorher_ = vorher;
    einpassen(fenster_);
    fokus_hinein();
    // Once mapped: to the front with the keyboard, and inside the screen now that the window
    // manager has told its frame.
    QTimer::singleShot(0, this, [this] {
      if (!fenster_->isVisible()) return;
      einpassen(fenster_);
      fenster_->raise();
      fenster_->activateWindow();
      fokus_hinein();
    });
  }

  void fokus_hinein() {
    QWidget* jetzt = fenster_->focusWidget();
    if (ist_teil_von(jetzt, fenster_) && jetzt != fenster_ && jetzt->isVisibleTo(fenster_)) {
      if (fenster_->isActiveWindow() && QApplication::focusWidget() != jetzt) jetzt->setFocus(Qt::OtherFocusReason);
      return;
    }
    QWidget* ziel = standard_ && standard_->isEnabled() ? standard_.data() : erstes_fokusziel(fenster_);
    if (ziel) ziel->setFocus(Qt::OtherFocusReason);
  }

  void versteckt() {
    QPointer<QWidget> ziel = vorher_;
    vorher_ = nullptr;
    if (!ziel || !ziel->isVisible() || ist_teil_von(ziel, fenster_)) return;
    QWidget* anderes = ziel->window();
    anderes->raise();
    anderes->activateWindow();
    if (ziel->isEnabled()) ziel->setFocus(Qt::OtherFocusReason);
  }

  QWidget* fenster_;
  QPointer<QAbstractButton> schliessen_, standard_;
  QPointer<QWidget> vorher_;
};

class Spaltenwaechter : public QObject {
 public:
  Spaltenwaechter(QTableView* tabelle, std::vector<int> zeichen)
      : QObject(tabelle), tabelle_(tabelle), zeichen_(std::move(zeichen)), schrift_(tabelle->font()), gesetzt_(schrift_) {}
  bool eventFilter(QObject* ziel, QEvent* ereignis) override {
    const bool neue_schrift = ereignis->type() == QEvent::FontChange && ziel == tabelle_ && !setzt_schrift_;
    if ((ereignis->type() == QEvent::Resize && ziel != tabelle_) || neue_schrift) verteilen();
    return false;
  }
  void verteilen() {
    int summe = 0;
    for (int z : zeichen_) summe += z;
    if (summe <= 0) return;
    // While the font is being set, the list is laid out anew: only the columns follow then.
    // Before the list is on the screen its size is not yet the one it will show with, and the
    // window's scaling is still to read the designed font from it.
    if (!setzt_schrift_ && tabelle_->isVisible()) schrift_einpassen(summe);
    // Each column gets its characters and its margins; what the list has beyond that is
    // shared out in the proportions of the characters.
    const QFontMetrics m(tabelle_->font());
    const int ziffer = m.horizontalAdvance(QLatin1Char('0'));
    const int rest = std::max(0, tabelle_->viewport()->width() - zeilenbreite(tabelle_->font(), summe));
    for (size_t i = 0; i < zeichen_.size(); ++i)
      tabelle_->setColumnWidth(static_cast<int>(i), zeichen_[i] * ziffer + zellenrand(tabelle_) + rest * zeichen_[i] / summe);
    // The rows follow the font, whoever set it.
    const int zeilenhoehe = m.height() + 4;
    if (tabelle_->verticalHeader()->defaultSectionSize() != zeilenhoehe)
      tabelle_->verticalHeader()->setDefaultSectionSize(zeilenhoehe);
  }

 private:
  // The room a whole row needs.
  int zeilenbreite(const QFont& f, int zeichen) const {
    return QFontMetrics(f).horizontalAdvance(QLatin1Char('0')) * zeichen +
           static_cast<int>(zeichen_.size()) * zellenrand(tabelle_);
  }
  // Measured against the list's width less a vertical scroll bar, whether one shows or not: the
  // font then depends on the list's size alone, and a scroll bar that comes or goes with the
  // smaller rows cannot make the list measure again.
  void schrift_einpassen(int zeichen) {
    const int breite =
        tabelle_->width() - 2 * tabelle_->frameWidth() - tabelle_->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    if (breite <= 0) return;
    // A font set from outside (the window's scaling to the screen) is the list's own from now on.
    if (tabelle_->font() != gesetzt_) schrift_ = tabelle_->font();
    QFont f = schrift_;
    while (f.pointSizeF() > 6.0 && zeilenbreite(f, zeichen) > breite) f.setPointSizeF(f.pointSizeF() - 0.25);
    if (f != tabelle_->font()) {
      gesetzt_ = f;
      setzt_schrift_ = true;
      tabelle_->setFont(f);
      setzt_schrift_ = false;
    }
  }

  QTableView* tabelle_;
  std::vector<int> zeichen_;
  QFont schrift_;   // the list's own font, as designed and scaled
  QFont gesetzt_;   // the font this list was last given here
  bool setzt_schrift_ = false;
};

}  // namespace

void einpassen(QWidget* fenster) {
  QScreen* schirm = schirm_von(fenster);
  if (!schirm || fenster->isMaximized() || fenster->isFullScreen()) return;
  QSize groesse = fenster->size();
  // A window that scrolls was laid out for the smallest screen: where the screen has room, it
  // grows to show all of its content instead of hiding its lower buttons behind the scroll bar.
  if (fenster->findChild<Rollflaeche*>()) groesse = groesse.expandedTo(fenster->sizeHint());
  const QRect ziel = eingepasst(groesse, rahmen_von(fenster), schirm->availableGeometry());
  if (ziel != fenster->geometry()) fenster->setGeometry(ziel);
}

void backoffice_fenster(QWidget* fenster, QAbstractButton* schliessen, QAbstractButton* standard) {
  if (!fenster) return;
  fenster->installEventFilter(new Rahmenwaechter(fenster, schliessen, standard));
  // Touch height for everything a finger presses; scaling stretches it with the screen.
  for (QAbstractButton* b : fenster->findChildren<QAbstractButton*>()) {
    if (!qobject_cast<QPushButton*>(b) && !qobject_cast<QCheckBox*>(b) && !qobject_cast<QRadioButton*>(b)) continue;
    if (b->minimumHeight() < touch_hoehe && b->maximumHeight() >= touch_hoehe) b->setMinimumHeight(touch_hoehe);
  }
}

Rollflaeche::Rollflaeche(QWidget* eltern) : QScrollArea(eltern) {
  setWidgetResizable(true);
  setFrameShape(QFrame::NoFrame);
}

QSize Rollflaeche::sizeHint() const {
  if (!widget()) return QScrollArea::sizeHint();
  const int f = 2 * frameWidth();
  return widget()->sizeHint().expandedTo(widget()->minimumSizeHint()) + QSize(f, f);
}

QWidget* rollflaeche(QWidget* fenster) {
  auto* aussen = new QVBoxLayout(fenster);
  aussen->setContentsMargins(0, 0, 0, 0);
  auto* rolle = new Rollflaeche(fenster);
  rolle->setObjectName(QStringLiteral("Rollflaeche"));
  // The controls take the keyboard, not the frame around them.
  rolle->setFocusPolicy(Qt::NoFocus);
  auto* flaeche = new QWidget;
  flaeche->setObjectName(QStringLiteral("Inhalt"));
  rolle->setWidget(flaeche);
  aussen->addWidget(rolle);
  return flaeche;
}

int zellenrand(const QWidget* ansicht) {
  return 2 * (ansicht->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, ansicht) + 1) + 1;
}

void breit_fuer(QLineEdit* feld, int zeichen, QChar muster) {
  if (!feld) return;
  // The frame and a line edit's inner margin of 2 pixels on both sides, and the cursor.
  const int rand = 2 * feld->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, feld) + 2 * 2 + 2;
  feld->setMinimumWidth(feld->fontMetrics().horizontalAdvance(QString(zeichen, muster)) + rand);
}

void spalten_in_zeichen(QTableView* tabelle, std::vector<int> zeichen) {
  if (!tabelle) return;
  auto* w = new Spaltenwaechter(tabelle, std::move(zeichen));
  tabelle->viewport()->installEventFilter(w);
  tabelle->installEventFilter(w);
  w->verteilen();
}

}  // namespace quovana
