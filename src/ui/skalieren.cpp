#include "ui/skalieren.h"

#include <QEvent>
#include <QGuiApplication>
#include <QLayout>
#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <vector>

#include "ui/touchknopf.h"

namespace quovana {

Skalierung skalierung_fuer(QSize pixel) {
  // Twips per pixel stay 15 on every screen: the factors compare pixels with the design.
  const double twips_breite = pixel.width() * twips_pro_pixel;
  const double twips_hoehe = pixel.height() * twips_pro_pixel;
  return {twips_breite / twips_pro_pixel / entwurf_breite, twips_hoehe / twips_pro_pixel / entwurf_hoehe};
}

QRectF skaliert(const QRectF& r, Skalierung s) {
  return QRectF(r.left() * s.fx, r.top() * s.fy, r.width() * s.fx, r.height() * s.fy);
}

QLineF skaliert(const QLineF& l, Skalierung s) {
  return QLineF(l.x1() * s.fx, l.y1() * s.fy, l.x2() * s.fx, l.y2() * s.fy);
}

double schrift_skaliert(double punkte, Skalierung s) { return punkte * s.fy; }

namespace {

bool von_layout_gesetzt(const QWidget* w) {
  const QWidget* eltern = w->parentWidget();
  return eltern && eltern->layout() && eltern->layout()->indexOf(const_cast<QWidget*>(w)) >= 0;
}

bool liegt_in_layout(const QWidget* w) {
  if (von_layout_gesetzt(w)) return true;
  // Nested layouts: the widget's parent holds a layout and the widget is one of its items.
  const QWidget* eltern = w->parentWidget();
  if (!eltern || !eltern->layout()) return false;
  std::vector<QLayout*> offen = {eltern->layout()};
  while (!offen.empty()) {
    QLayout* l = offen.back();
    offen.pop_back();
    for (int i = 0; i < l->count(); ++i) {
      QLayoutItem* item = l->itemAt(i);
      if (item->widget() == w) return true;
      if (item->layout()) offen.push_back(item->layout());
    }
  }
  return false;
}

QRect gerundet(const QRectF& r) { return r.toRect(); }

}  // namespace

void skalieren(QWidget* fenster, Skalierung s) {
  if (!fenster) return;
  std::vector<QWidget*> alle = {fenster};
  for (QWidget* w : fenster->findChildren<QWidget*>()) alle.push_back(w);
  // Sizes are read before any font changes, so an inherited size is scaled once only.
  std::vector<double> punkte;
  punkte.reserve(alle.size());
  for (QWidget* w : alle) punkte.push_back(w->font().pointSizeF());

  fenster->setGeometry(gerundet(skaliert(QRectF(fenster->geometry()), s)));
  for (size_t i = 0; i < alle.size(); ++i) {
    QWidget* w = alle[i];
    if (w != fenster && w->isWindow()) continue;  // a window of its own scales itself
    if ((w == fenster || w->testAttribute(Qt::WA_SetFont)) && punkte[i] > 0) {
      QFont f = w->font();
      f.setPointSizeF(schrift_skaliert(punkte[i], s));
      w->setFont(f);
    }
    if (w == fenster) continue;
    if (liegt_in_layout(w)) {
      const QSize min = w->minimumSize();
      // A minimum in one direction only (a touch height) is scaled as well.
      if (min.width() > 0 || min.height() > 0) w->setMinimumSize(gerundet(skaliert(QRectF(QPointF(), QSizeF(min)), s)).size());
    } else {
      w->setGeometry(gerundet(skaliert(QRectF(w->geometry()), s)));
    }
    if (auto* k = qobject_cast<TouchKnopf*>(w)) k->setze_caption(k->caption() + QLatin1Char(' '));
  }
}

Skalierung bildschirm_skalierung(const QWidget* fenster) {
  QScreen* schirm = fenster && fenster->screen() ? fenster->screen() : QGuiApplication::primaryScreen();
  if (!schirm) return {};
  return skalierung_fuer(schirm->size());
}

void maximiert_zeigen(QWidget* fenster) {
  QScreen* schirm = fenster->screen() ? fenster->screen() : QGuiApplication::primaryScreen();
  if (schirm) fenster->setGeometry(schirm->availableGeometry());
  fenster->showMaximized();
}

void vorn(QWidget* fenster, bool an) {
  if (!fenster || fenster->windowFlags().testFlag(Qt::WindowStaysOnTopHint) == an) return;
  // Told to the window system directly: setWindowFlags would hide and re-create the window,
  // which costs it the activation and the focus of its fields.
  Qt::WindowFlags flaggen = fenster->windowFlags();
  flaggen.setFlag(Qt::WindowStaysOnTopHint, an);
  fenster->overrideWindowFlags(flaggen);
  if (QWindow* w = fenster->windowHandle()) w->setFlags(flaggen);
}

namespace {

class VornWaechter : public QObject {
 public:
  using QObject::QObject;
  bool eventFilter(QObject* objekt, QEvent* ereignis) override {
    auto* w = static_cast<QWidget*>(objekt);
    if (ereignis->type() == QEvent::WindowActivate && w->isVisible()) vorn(w, true);
    if (ereignis->type() == QEvent::WindowDeactivate || ereignis->type() == QEvent::Hide) vorn(w, false);
    return false;
  }
};

}  // namespace

void vorn_bei_aktivierung(QWidget* fenster) {
  if (fenster) fenster->installEventFilter(new VornWaechter(fenster));
}

}  // namespace quovana
