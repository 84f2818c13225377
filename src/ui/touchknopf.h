#pragma once
// The touch key: a large bevelled face in the colour of its picture set, an optional icon, a
// caption with access key, and a visible pressed state. Every on-screen key of the till, the
// free entry and the start window is one. It raises `clicked` when a press is released.
//
// The layout rules are plain functions on sizes and texts, so they are checked without a window.
#include <QAbstractButton>
#include <QColor>
#include <QPixmap>
#include <QRect>
#include <QSize>
#include <QString>

namespace quovana {

// One twip is 1/15 pixel on the screens the till is laid out for.
inline constexpr double twips_pro_pixel = 15.0;

// The pair of face pictures of a picture set: numbers 0-25, or -1 for the default pair.
struct Bildsatz {
  int oben = -1;
  int unten = -1;
  bool operator==(const Bildsatz&) const = default;
};

// The set for a `Buttonset` text: 1-13 by the table, above 13 like 1, 0 or empty (or no
// number at all) the default pair.
Bildsatz bildsatz_waehlen(const QString& buttonset);

// The colour a face picture is painted in (-1 with `unten` for the default pair).
QColor bildfarbe(int nummer, bool unten);
// Pictures 24 and 25 are twice as wide as the others.
bool doppelt_breit(int nummer);

// The access key of a caption: the character after the first "&" that is not part of "&&";
// a null QChar when there is none.
QChar zugriffstaste(const QString& caption);
// The caption as it is shown and read out: single "&" dropped, "&&" as one "&", CR LF as a
// line break.
QString sichtbare_beschriftung(const QString& caption);

// Where the icon and the caption of a key of `groesse` rest (pixels).
struct Knopflage {
  QRect bild;
  QRect beschriftung;
};
// `bild` is the icon's size (empty for a key without icon), `beschriftungshoehe` the caption's
// text height (0 for an empty caption). Icon and caption are centred together; when they do not
// fit in the height the caption's top is half the height.
Knopflage knopf_lage(QSize groesse, QSize bild, int beschriftungshoehe);

// The caption colour: `textfarbe` while enabled; a reddish grey right after switching off, the
// light grey once the key has been laid out again.
QColor beschriftungsfarbe(bool aktiv, bool eben_abgeschaltet, const QColor& textfarbe);

class TouchKnopf : public QAbstractButton {
  Q_OBJECT
 public:
  explicit TouchKnopf(const QString& caption = QString(), QWidget* eltern = nullptr);

  // `Caption`: the text with its access key ("&Zurück"); CR LF breaks the line.
  void setze_caption(const QString& caption);
  QString caption() const { return text(); }
  // `Buttonset`: the picture set as text ("0"…"13").
  void setze_bildsatz(const QString& buttonset);
  QString buttonset() const { return buttonset_; }
  Bildsatz bildsatz() const { return satz_; }
  // `TextColor`.
  void setze_textfarbe(const QColor& farbe);
  QColor textfarbe() const { return textfarbe_; }
  // `ButtonPicture`: the icon, shown at its own size above the caption.
  void setze_bild(const QPixmap& bild);
  // The small key label in the top corner ("F5"); empty for none.
  void setze_tastenbeschriftung(const QString& taste);
  QString tastenbeschriftung() const { return taste_; }

  // The face picture number shown now (down while pressed).
  int gezeigtes_bild() const { return isDown() ? satz_.unten : satz_.oben; }
  // The current caption colour and rest positions.
  QColor aktuelle_beschriftungsfarbe() const;
  Knopflage lage() const { return lage_; }

  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* ereignis) override;
  void resizeEvent(QResizeEvent* ereignis) override;
  void changeEvent(QEvent* ereignis) override;

 private:
  void neu_auslegen();

  QString buttonset_ = QStringLiteral("0");
  Bildsatz satz_;
  QColor textfarbe_;
  QPixmap bild_;
  QString taste_;
  Knopflage lage_;
  bool eben_abgeschaltet_ = false;
};

// Makes assistive technology see every TouchKnopf as a push button named by its caption, with
// a press action; called once after the QApplication exists.
void touchknopf_zugaenglich_machen();

}  // namespace quovana
