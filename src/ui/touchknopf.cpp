/*
 * Draws and lays out the touch keys: a rounded, gradient-filled face coloured by a picture number
 * 0–25, a bevel that flips while pressed, an optional icon, and a centred caption whose "&" marks
 * an access key. Free functions hold the arithmetic: choosing a picture pair from a button-set
 * text, its colours, stripping "&" and "\r", and placing icon and caption. `TouchKnopf` stores
 * caption, set, icon, key label and text colour, recomputes `lage_` through `neu_auslegen`
 * whenever size, font, caption or icon change, and paints from it. A factory installed at the
 * first construction presents every key to assistive technology as a push button.
 */
#include "ui/touchknopf.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QEvent>
#include <QFontMetrics>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace quovana {

namespace {

// Press feedback: icon and caption move up by 15 twips.
constexpr int eindruck = 1;
// Free room the caption needs below the icon before it sits at half height (50 twips).
constexpr double luft = 50.0 / twips_pro_pixel;

struct Farbpaar {
  QRgb oben;
  QRgb unten;
};

// Up and down colours of the face pictures 0-25, two by two (set 8 shows 15 up and 14 down).
constexpr Farbpaar bildfarben[13] = {
    {0xFFE234, 0xEEE8AA},  // 0/1 yellow / pale khaki
    {0x8FA88F, 0xD3D3D3},  // 2/3 grey-green / light grey
    {0x3CE63C, 0xCDF5CD},  // 4/5 bright green / pale green
    {0xFF8CC6, 0xE6D2F0},  // 6/7 pink / pale lilac
    {0xFA8072, 0xF5EBD7},  // 8/9 salmon / pale beige
    {0x3C78DC, 0xC8D2DC},  // 10/11 blue / pale blue-grey
    {0x00DDEE, 0xD2F8FA},  // 12/13 cyan / pale cyan
    {0xFFE1BE, 0xFFB450},  // 14 pale orange (down of set 8), 15 light orange (up of set 8)
    {0xC8C850, 0xEEE8AA},  // 16/17 olive yellow / pale khaki
    {0x28B428, 0xCDF5CD},  // 18/19 green / pale green
    {0xE632E6, 0xE6D2F0},  // 20/21 magenta / pale lilac
    {0xDC2828, 0xF5EBD7},  // 22/23 red / pale beige
    {0x3CE63C, 0x3CE63C},  // 24/25 bright green, double width
};
// Used for any picture number outside 0–25.
constexpr Farbpaar standardfarben = {0x87CEFA, 0xC8D2DC};  // light sky blue / pale blue-grey

}  // namespace

Bildsatz bildsatz_waehlen(const QString& buttonset) {
  bool zahl = false;
  const int n = buttonset.trimmed().toInt(&zahl);
  // Text that is not a number, and zero or below, give the default `Bildsatz`.
  if (!zahl || n <= 0) return {};
  // Numbers above 13 fall back to pictures 0 and 1.
  if (n > 13) return {0, 1};
  if (n == 8) return {15, 14};
  // For example "3" gives 4 up and 5 down.
  return {2 * (n - 1), 2 * (n - 1) + 1};
}

QColor bildfarbe(int nummer, bool unten) {
  // Within 0–25 only the parity decides the colour; `unten` matters only for this fallback.
  if (nummer < 0 || nummer > 25) return QColor::fromRgb(unten ? standardfarben.unten : standardfarben.oben);
  // `nummer / 2` picks the pair and the parity picks the side: 15 gives pair 7, odd, so `unten`,
  // the light orange listed as 15.
  const Farbpaar& paar = bildfarben[nummer / 2];
  return QColor::fromRgb(nummer % 2 == 0 ? paar.oben : paar.unten);
}

bool doppelt_breit(int nummer) { return nummer == 24 || nummer == 25; }

QChar zugriffstaste(const QString& caption) {
  // Stops before the last character, so a trailing lone "&" marks nothing. "&&" is skipped as a
  // literal ampersand: "Sto&rno" gives 'r', "A&&B" gives a null QChar.
  for (qsizetype i = 0; i + 1 < caption.size(); ++i) {
    if (caption.at(i) != QLatin1Char('&')) continue;
    if (caption.at(i + 1) == QLatin1Char('&')) {
      ++i;
      continue;
    }
    return caption.at(i + 1);
  }
  return {};
}

QString sichtbare_beschriftung(const QString& caption) {
  QString s;
  s.reserve(caption.size());
  for (qsizetype i = 0; i < caption.size(); ++i) {
    const QChar c = caption.at(i);
    if (c == QLatin1Char('&')) {
      // "&&" keeps one "&", a single "&" vanishes and "\r" is dropped: "Sa&&ve &Ok" becomes "Sa&ve
      // Ok".
      if (i + 1 < caption.size() && caption.at(i + 1) == QLatin1Char('&')) {
        s += c;
        ++i;
      }
      continue;
    }
    if (c == QLatin1Char('\r')) continue;
    s += c;
  }
  return s;
}

Knopflage knopf_lage(QSize groesse, QSize bild, int beschriftungshoehe) {
  const int w = groesse.width(), h = groesse.height();
  // An empty caption still takes 15 twips, a key without icon gives it no height.
  const int ch = beschriftungshoehe > 0 ? beschriftungshoehe : 1;
  const int bh = bild.isEmpty() ? 0 : bild.height();
  const int bw = bild.isEmpty() ? 0 : bild.width();
  Knopflage lage;
  // Icon and caption are centred together: h = 50, caption 16, icon 20 give an icon top of 7.
  const int bild_oben = (h - (ch + bh)) / 2;
  lage.bild = QRect((w - bw) / 2, bild_oben, bw, bh);
  int oben = bild_oben + bh;
  // `luft` is 50/15 ≈ 3.33 px. With h = 50 the sum is 7 + 20 + 16 + 3.33 = 46.33, so the caption
  // starts at 27. With h = 40 the icon top is 2 and the sum 41.33 exceeds 40, so the caption moves
  // to 20.
  if (bild_oben + bh + ch + luft > h) oben = h / 2;
  lage.beschriftung = QRect(0, oben, w, ch);
  return lage;
}

QColor beschriftungsfarbe(bool aktiv, bool eben_abgeschaltet, const QColor& textfarbe) {
  if (aktiv) return textfarbe;
  // The slightly darker grey marks a key that was just disabled; see `eben_abgeschaltet_`.
  return eben_abgeschaltet ? QColor(192, 188, 188) : QColor(200, 200, 200);
}

TouchKnopf::TouchKnopf(const QString& caption, QWidget* eltern) : QAbstractButton(eltern) {
  // Taken from the palette once; later palette changes reach the caption only through
  // `setze_textfarbe`.
  textfarbe_ = palette().color(QPalette::ButtonText);
  // A touch never takes the keyboard away from the entry field the cashier is typing in.
  setFocusPolicy(Qt::NoFocus);
  touchknopf_zugaenglich_machen();
  setze_caption(caption);
}

void TouchKnopf::setze_caption(const QString& caption) {
  // An unchanged non-empty caption is ignored, which is why `skalieren` appends a blank to force a
  // new layout. An empty caption is always laid out again.
  if (caption == text() && !caption.isEmpty()) return;
  // QAbstractButton takes the access key from the "&" itself.
  setText(caption);
  neu_auslegen();
}

void TouchKnopf::setze_bildsatz(const QString& buttonset) {
  buttonset_ = buttonset;
  satz_ = bildsatz_waehlen(buttonset);
  neu_auslegen();
}

void TouchKnopf::setze_textfarbe(const QColor& farbe) {
  textfarbe_ = farbe;
  update();
}

void TouchKnopf::setze_bild(const QPixmap& bild) {
  bild_ = bild;
  neu_auslegen();
}

void TouchKnopf::setze_tastenbeschriftung(const QString& taste) {
  taste_ = taste;
  update();
}

QColor TouchKnopf::aktuelle_beschriftungsfarbe() const {
  return beschriftungsfarbe(isEnabled(), eben_abgeschaltet_, textfarbe_);
}

void TouchKnopf::neu_auslegen() {
  const QString s = sichtbare_beschriftung(text()).trimmed();
  // A caption of blanks only counts as empty; otherwise its height is measured within the key's
  // width.
  const int hoehe = s.isEmpty() ? 0 : QFontMetrics(font()).boundingRect(QRect(0, 0, width(), 10000), 0, s).height();
  lage_ = knopf_lage(size(), bild_.isNull() ? QSize() : bild_.size(), hoehe);
  // Any new layout ends the "just disabled" shade.
  eben_abgeschaltet_ = false;
  update();
}

QSize TouchKnopf::sizeHint() const {
  const QFontMetrics fm(font());
  const QSize t = fm.size(0, sichtbare_beschriftung(text()));
  // Text plus 8 pixels on each side, but never below 48 × 48.
  return QSize(qMax(t.width() + 16, 48), qMax(t.height() + 16, 48));
}

void TouchKnopf::resizeEvent(QResizeEvent* ereignis) {
  QAbstractButton::resizeEvent(ereignis);
  neu_auslegen();
}

void TouchKnopf::changeEvent(QEvent* ereignis) {
  QAbstractButton::changeEvent(ereignis);
  if (ereignis->type() == QEvent::EnabledChange) {
    // Set when the key is disabled and cleared when it is enabled again.
    eben_abgeschaltet_ = !isEnabled();
    update();
  }
  if (ereignis->type() == QEvent::FontChange) neu_auslegen();
}

void TouchKnopf::paintEvent(QPaintEvent*) {
  // Recomputed here too: QAbstractButton::setText gives no notice of a new caption.
  const QString s = sichtbare_beschriftung(text());
  const int hoehe = s.trimmed().isEmpty() ? 0 : fontMetrics().boundingRect(QRect(0, 0, width(), 10000), 0, s).height();
  lage_ = knopf_lage(size(), bild_.isNull() ? QSize() : bild_.size(), hoehe);

  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const bool gedrueckt = isDown();
  const QColor grund = bildfarbe(gedrueckt ? satz_.unten : satz_.oben, gedrueckt);
  const QRectF flaeche = QRectF(rect()).adjusted(1, 1, -1, -1);
  // Corner radius is 12 % of the shorter side: a 100 × 50 key has a 98 × 48 face and a radius of
  // 5.76.
  const qreal rund = qMin(flaeche.width(), flaeche.height()) * 0.12;
  QPainterPath form;
  form.addRoundedRect(flaeche, rund, rund);
  QLinearGradient verlauf(flaeche.topLeft(), flaeche.bottomLeft());
  // A pressed face gets a flatter gradient.
  verlauf.setColorAt(0, grund.lighter(gedrueckt ? 105 : 130));
  verlauf.setColorAt(0.5, grund);
  verlauf.setColorAt(1, grund.darker(gedrueckt ? 110 : 135));
  p.fillPath(form, verlauf);
  // The bevel: light on the upper left, dark on the lower right, swapped while pressed.
  const qreal rand = 3;
  QPen hell(grund.lighter(160), rand), dunkel(grund.darker(170), rand);
  // Inset by half the pen width so the 3-pixel bevel lines stay inside the face.
  const QRectF innen = flaeche.adjusted(rand / 2, rand / 2, -rand / 2, -rand / 2);
  p.setPen(gedrueckt ? dunkel : hell);
  // The lines stop one radius short of each end so they do not cross the rounded corners.
  p.drawLine(QPointF(innen.left() + rund, innen.top()), QPointF(innen.right() - rund, innen.top()));
  p.drawLine(QPointF(innen.left(), innen.top() + rund), QPointF(innen.left(), innen.bottom() - rund));
  p.setPen(gedrueckt ? hell : dunkel);
  p.drawLine(QPointF(innen.left() + rund, innen.bottom()), QPointF(innen.right() - rund, innen.bottom()));
  p.drawLine(QPointF(innen.right(), innen.top() + rund), QPointF(innen.right(), innen.bottom() - rund));
  p.setPen(QPen(grund.darker(200), 1));
  p.drawPath(form);

  // While pressed, icon and caption move up by `eindruck` pixels.
  const int versatz = gedrueckt ? -eindruck : 0;
  if (!bild_.isNull()) p.drawPixmap(lage_.bild.topLeft() + QPoint(0, versatz), bild_);
  p.setFont(font());
  p.setPen(aktuelle_beschriftungsfarbe());
  QRect beschriftung = lage_.beschriftung.translated(0, versatz);
  // Stretched to the key's bottom edge, so a caption taller than measured still has room below its
  // top.
  beschriftung.setHeight(qMax(beschriftung.height(), height() - beschriftung.top()));
  // `TextShowMnemonic` underlines the access key and shows "&&" as "&".
  p.drawText(beschriftung, Qt::AlignHCenter | Qt::AlignTop | Qt::TextShowMnemonic, text().remove(QLatin1Char('\r')));

  if (!taste_.isEmpty()) {
    QFont klein = font();
    klein.setBold(false);
    // The key label is drawn at 60 % of the caption font, never below 6 pt.
    klein.setPointSizeF(qMax(6.0, font().pointSizeF() * 0.6));
    p.setFont(klein);
    p.setPen(isEnabled() ? QColor(40, 40, 40) : QColor(200, 200, 200));
    p.drawText(rect().adjusted(5, 3, -5, -3), Qt::AlignTop | Qt::AlignLeft, taste_);
  }
}

namespace {

// What assistive technology sees of a touch key: a push button named by its caption.
class ZugangTouchKnopf : public QAccessibleWidget {
 public:
  explicit ZugangTouchKnopf(TouchKnopf* k) : QAccessibleWidget(k, QAccessible::Button) {}
  TouchKnopf* knopf() const { return static_cast<TouchKnopf*>(widget()); }

  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Name) {
      const QString eigen = widget()->accessibleName();
      // An accessible name set on the widget takes precedence over the caption.
      if (!eigen.isEmpty()) return eigen;
      return sichtbare_beschriftung(knopf()->text()).replace(QLatin1Char('\n'), QLatin1Char(' ')).trimmed();
    }
    if (t == QAccessible::Accelerator) {
      const QChar taste = zugriffstaste(knopf()->text());
      // "&Bar" gives "Alt+B"; a caption without an access key gives an empty text.
      return taste.isNull() ? QString() : QStringLiteral("Alt+") + taste.toUpper();
    }
    if (t == QAccessible::Description && !knopf()->tastenbeschriftung().isEmpty()) return knopf()->tastenbeschriftung();
    return QAccessibleWidget::text(t);
  }
  QAccessible::State state() const override {
    QAccessible::State s = QAccessibleWidget::state();
    s.pressed = knopf()->isDown();
    s.disabled = !knopf()->isEnabled();
    return s;
  }
  QStringList actionNames() const override { return {QAccessibleActionInterface::pressAction()}; }
  void doAction(const QString& name) override {
    // A disabled key ignores the press action.
    if (name == QAccessibleActionInterface::pressAction() && knopf()->isEnabled()) knopf()->click();
  }
  QStringList keyBindingsForAction(const QString& name) const override {
    const QChar taste = zugriffstaste(knopf()->text());
    if (name == QAccessibleActionInterface::pressAction() && !taste.isNull())
      return {QStringLiteral("Alt+") + taste.toUpper()};
    return {};
  }
};

QAccessibleInterface* zugang_fabrik(const QString& klasse, QObject* objekt) {
  // The class name includes the namespace; any other object gets nullptr, which leaves it to Qt's
  // other factories.
  if (klasse == QLatin1String("quovana::TouchKnopf") && objekt && objekt->isWidgetType())
    return new ZugangTouchKnopf(static_cast<TouchKnopf*>(objekt));
  return nullptr;
}

}  // namespace

void touchknopf_zugaenglich_machen() {
  // The guard makes only the first key constructed install the factory.
  static bool eingerichtet = false;
  if (eingerichtet) return;
  eingerichtet = true;
  QAccessible::installFactory(zugang_fabrik);
}

}  // namespace quovana
