#pragma once
// What every back-office window has in common, so that a kiosk screen without a window
// manager can always leave it and a touch finger can always hit it:
// - a visible close button that Escape presses;
// - Enter presses the focused button, else the window's default button;
// - on showing it is fitted into the free area of its screen (its title bar included) and
//   centred there, over the till; the keyboard focus goes into it;
// - on hiding the focus goes back to where it was before, if that window is still shown;
// - buttons, check boxes and option boxes are at least touch height.
// The geometry is a plain function, so it is checked without a screen.
#include <QMargins>
#include <QRect>
#include <QScrollArea>
#include <QSize>
#include <vector>

class QAbstractButton;
class QLineEdit;
class QTableView;
class QWidget;

namespace quovana {

// 9 mm on a 15-inch screen of 1024 x 768 pixels (85.3 pixels per inch) at the design size;
// window scaling stretches it with the vertical factor like every other minimum height.
inline constexpr int touch_hoehe = 31;

// Where a window of `groesse` (inner size) with the frame `rand` of the window manager stands
// on the free area `flaeche`: shrunk to fit with its frame, centred, frame top on the area.
QRect eingepasst(QSize groesse, QMargins rand, const QRect& flaeche);

// Gives `fenster` the shared behaviour above. `schliessen` is its close button ("Schließen",
// "Zurück", "Abbrechen", ...); `standard` the button Enter presses when no button has the focus
// (may be null: Enter then only presses a focused button).
void backoffice_fenster(QWidget* fenster, QAbstractButton* schliessen, QAbstractButton* standard = nullptr);

// Fits a shown window into its screen again (also used when the screen changed).
void einpassen(QWidget* fenster);

// The minimum height of a touch control on the screen of `w`, after window scaling.
int touch_mindesthoehe(const QWidget* w);

// A scroll area that asks for the full size of its content, so that a window keeps its
// designed size where the screen is large enough and scrolls only where it is not.
class Rollflaeche : public QScrollArea {
  Q_OBJECT
 public:
  explicit Rollflaeche(QWidget* eltern);
  QSize sizeHint() const override;
};

// Puts a scroll area over the whole of `fenster` and returns the surface the window's layout
// is to be built on (children added to that layout move onto it).
QWidget* rollflaeche(QWidget* fenster);

// The room a cell of the item view `ansicht` takes besides its text: the margins on both sides
// and a grid line.
int zellenrand(const QWidget* ansicht);

// Makes `feld` at least wide enough to show `zeichen` characters like `muster` without scrolling.
void breit_fuer(QLineEdit* feld, int zeichen, QChar muster);

// Lays out a list in a fixed-pitch font whose columns are `zeichen` characters wide: the columns
// share the visible width in those proportions, and where the list is too narrow for the whole
// row in its own font (a small screen), the font is made smaller until it fits, so that no
// column is ever cut.
void spalten_in_zeichen(QTableView* tabelle, std::vector<int> zeichen);

}  // namespace quovana
