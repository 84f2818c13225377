/*
 * Draws the keyboard help as SVG text. `tastatur` lists each key with its position and width in
 * key units, and `tastatur_svg` turns every key into a grey rectangle with a small label. A key
 * also gets a bold red label when its text is one of `hilfe_tasten`, the labelled entries of the
 * till's key map. `Tastaturbild` parses that SVG once and scales it to fill the widget. The
 * `Hilfe` window is hidden instead of closed and then emits `geschlossen`.
 */
#include "ui/hilfe.h"

#include <QCloseEvent>
#include <QLabel>
#include <QPainter>
#include <QSvgRenderer>
#include <QVBoxLayout>
#include <algorithm>
#include <vector>

#include "register/tastenbelegung.h"
#include "ui/fensterrahmen.h"

namespace quovana {

// Entries of the key map without a label are left out; the labels are read as Latin-1.
QStringList hilfe_tasten() {
  QStringList tasten;
  for (const Tastenbelegung& b : tastenbelegung())
    if (b.beschriftung) tasten << QString::fromLatin1(b.beschriftung);
  return tasten;
}

namespace {

struct Taste {
  // `x` and `b` are the left edge and the width, both in key units.
  double x, y, b;  // in key units of 40 pixels, row y
  QString text;
};

// A German 105-key layout, main block and the function row; the number block on the right.
std::vector<Taste> tastatur() {
  std::vector<Taste> t;
  // Lays keys side by side from `x`, each `b` wide; for example, F1 to F4 from x = 2 land at 2, 3,
  // 4 and 5.
  auto reihe = [&](double x, double y, const QStringList& namen, double b = 1) {
    for (const QString& n : namen) {
      t.push_back({x, y, b, n});
      x += b;
    }
  };
  t.push_back({0, 0, 1, QStringLiteral("Esc")});
  reihe(2, 0, {QStringLiteral("F1"), QStringLiteral("F2"), QStringLiteral("F3"), QStringLiteral("F4")});
  reihe(6.5, 0, {QStringLiteral("F5"), QStringLiteral("F6"), QStringLiteral("F7"), QStringLiteral("F8")});
  reihe(11, 0, {QStringLiteral("F9"), QStringLiteral("F10"), QStringLiteral("F11"), QStringLiteral("F12")});
  // The number row starts at y = 1.5, which leaves half a key of gap below the function row.
  reihe(0, 1.5, QString::fromUtf8("^ 1 2 3 4 5 6 7 8 9 0 ß ´").split(QLatin1Char(' ')));
  t.push_back({13, 1.5, 2, QStringLiteral("←")});
  t.push_back({0, 2.5, 1.5, QStringLiteral("Tab")});
  reihe(1.5, 2.5, QString::fromUtf8("q w e r t z u i o p ü +").split(QLatin1Char(' ')));
  t.push_back({0, 3.5, 1.75, QStringLiteral("Caps")});
  reihe(1.75, 3.5, QString::fromUtf8("a s d f g h j k l ö ä #").split(QLatin1Char(' ')));
  // Enter sits in the q row at y = 2.5 and fills the 1.25 units after "+", which ends at 13.5.
  t.push_back({13.75, 2.5, 1.25, QStringLiteral("Enter")});
  t.push_back({0, 4.5, 1.25, QStringLiteral("Shift")});
  reihe(1.25, 4.5, QString::fromUtf8("< y x c v b n m , . -").split(QLatin1Char(' ')));
  t.push_back({12.25, 4.5, 2.75, QStringLiteral("Shift")});
  t.push_back({0, 5.5, 1.5, QStringLiteral("Strg")});
  t.push_back({1.5, 5.5, 1.25, QStringLiteral("Alt")});
  // The space bar has an empty label and is 7.5 units wide.
  t.push_back({2.75, 5.5, 7.5, QString()});
  t.push_back({10.25, 5.5, 1.25, QStringLiteral("AltGr")});
  t.push_back({13.5, 5.5, 1.5, QStringLiteral("Strg")});
  // The arrow labels here and the umlauts above are why the text is later written out as UTF-8.
  reihe(15.5, 1.5, {QStringLiteral("Einfg"), QStringLiteral("Pos1"), QStringLiteral("Bild↑")});
  reihe(15.5, 2.5, {QStringLiteral("Entf"), QStringLiteral("Ende"), QStringLiteral("Bild↓")});
  reihe(19, 1.5, {QStringLiteral("Num"), QStringLiteral("/"), QStringLiteral("*"), QStringLiteral("-")});
  reihe(19, 2.5, {QStringLiteral("7"), QStringLiteral("8"), QStringLiteral("9"), QStringLiteral("+")});
  reihe(19, 3.5, {QStringLiteral("4"), QStringLiteral("5"), QStringLiteral("6")});
  reihe(19, 4.5, {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("↵")});
  // The number block's 0 is two units wide, so its "," starts at 21.
  t.push_back({19, 5.5, 2, QStringLiteral("0")});
  t.push_back({21, 5.5, 1, QStringLiteral(",")});
  return t;
}

// Escapes labels such as "<" so they do not break the SVG markup.
QString xml(const QString& s) { return s.toHtmlEscaped(); }

}  // namespace

QByteArray tastatur_svg() {
  constexpr double e = 40;  // pixels per key unit
  const QStringList markiert = hilfe_tasten();
  QString svg = QStringLiteral(
      "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"930\" height=\"290\" viewBox=\"0 0 930 290\">\n"
      "<rect x=\"0\" y=\"0\" width=\"930\" height=\"290\" rx=\"14\" fill=\"#3A3A3A\"/>\n");
  // The main block's minus is the one the till reads; the number block's is a second one.
  bool minus_markiert = false;
  for (const Taste& t : tastatur()) {
    // Example: the Tab-row key at x = 1.5, y = 2.5, b = 1 becomes a rectangle at (70, 110), 36 by
    // 36 pixels, with a 10-pixel border and a 4-pixel gap between keys.
    const double x = 10 + t.x * e, y = 10 + t.y * e, b = t.b * e - 4, h = e - 4;
    svg += QStringLiteral(
               "<rect x=\"%1\" y=\"%2\" width=\"%3\" height=\"%4\" rx=\"4\" fill=\"#F2F2F2\" "
               "stroke=\"#202020\"/>\n")
               .arg(x)
               .arg(y)
               .arg(b)
               .arg(h);
    svg += QStringLiteral(
               "<text x=\"%1\" y=\"%2\" font-family=\"Liberation Sans\" font-size=\"11\" "
               "fill=\"#202020\">%3</text>\n")
               .arg(x + 4)
               .arg(y + 13)
               .arg(xml(t.text));
    // A key is marked only when its whole label equals one of the key map's labels.
    bool rot = markiert.contains(t.text);
    // The main block's "-" comes before the number block's "-" in `tastatur`, so it is the one
    // marked red, whatever `markiert` holds; every later "-" stays unmarked.
    if (t.text == QLatin1String("-")) {
      rot = !minus_markiert;
      minus_markiert = true;
    }
    if (rot)
      svg += QStringLiteral(
                 "<text class=\"taste\" x=\"%1\" y=\"%2\" font-family=\"Liberation Sans\" "
                 "font-size=\"13\" font-weight=\"bold\" fill=\"#E00000\">%3</text>\n")
                 .arg(std::max(x + 2, x + b - 4 - 8 * static_cast<double>(t.text.size())))
                 .arg(y + h - 5)
                 .arg(xml(t.text));
  }
  svg += QStringLiteral("</svg>\n");
  return svg.toUtf8();
}

namespace {

class Tastaturbild : public QWidget {
 public:
  // The SVG is built and parsed once here, so the picture shows the key map as it was when the
  // window was created.
  explicit Tastaturbild(QWidget* eltern) : QWidget(eltern), bild_(tastatur_svg()) {
    setMinimumSize(465, 145);
    setAccessibleName(QStringLiteral("Tastatur"));
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    // Rendering into the whole widget stretches the picture with the window rather than keeping
    // its proportions.
    bild_.render(&p, QRectF(rect()));
  }

 private:
  QSvgRenderer bild_;
};

}  // namespace

Hilfe::Hilfe(QWidget* eltern) : QWidget(eltern, Qt::Window) {
  setObjectName(QStringLiteral("Hilfe"));
  setWindowTitle(QStringLiteral("Hilfe"));
  // 13680 x 10665 twips.
  resize(912, 711);
  auto* zeile = new QLabel(
      QStringLiteral("In der Abbildung finden Sie die Tasten, die für die Benutzung ohne Touch-Screen Bildschirm "
                     "verwendet werden können."),
      this);
  zeile->setWordWrap(true);
  QFont f(QStringLiteral("Liberation Sans"), 12, QFont::Bold);
  zeile->setFont(f);
  zurueck_ = new QPushButton(QStringLiteral("Zurück"), this);
  zurueck_->setMinimumWidth(160);
  // `close` leads into `closeEvent`, so "Zurück" ends the same way as the close box.
  connect(zurueck_, &QPushButton::clicked, this, &QWidget::close);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(zeile);
  layout->addWidget(new Tastaturbild(this), 1);
  layout->addWidget(zurueck_, 0, Qt::AlignRight);
  backoffice_fenster(this, zurueck_, zurueck_);
}

void Hilfe::closeEvent(QCloseEvent* ereignis) {
  // The window object is kept and only hidden, so it can be shown again; `geschlossen` lets the
  // opener come back.
  ereignis->ignore();
  hide();
  emit geschlossen();
}

}  // namespace quovana
