#pragma once
// Window scaling: every window is designed for 1024 x 768 pixels and stretches itself and its
// controls by a horizontal and a vertical factor when it is created, so that a touch screen of
// another size is filled in the same proportions. The factors and the arithmetic are plain
// functions; `skalieren` applies them to a window.
#include <QLineF>
#include <QRectF>
#include <QSize>

class QWidget;

namespace quovana {

struct Skalierung {
  double fx = 1;
  double fy = 1;
};

// The design screen.
inline constexpr int entwurf_breite = 1024;
inline constexpr int entwurf_hoehe = 768;

// The factors for a screen of `pixel` (at 15 twips per pixel: width / 1024, height / 768).
Skalierung skalierung_fuer(QSize pixel);
// Position and size of a window or control (left × fx, top × fy, width × fx, height × fy).
QRectF skaliert(const QRectF& r, Skalierung s);
// A drawn line: both x by fx, both y by fy.
QLineF skaliert(const QLineF& l, Skalierung s);
// Font sizes follow the vertical factor only.
double schrift_skaliert(double punkte, Skalierung s);

// Scales `fenster` and every control in it in place. Controls placed by a layout keep the
// layout's placement and get their scaled fonts and minimum sizes; freely placed controls get
// position and size. A touch key's caption gains one blank, which lays it out again.
void skalieren(QWidget* fenster, Skalierung s);
// The factors of the screen `fenster` is on (the primary screen before it is shown).
Skalierung bildschirm_skalierung(const QWidget* fenster);

// Puts a window into the topmost layer (`an`) or back into the ordinary one, keeping its
// position and size and without activating it. No change when it is already so.
void vorn(QWidget* fenster, bool an);
// Shows a window maximized. A kiosk screen without a window manager ignores the request to
// maximize, so the window first takes the screen's whole free area itself.
void maximiert_zeigen(QWidget* fenster);
// Makes a dialog topmost whenever it becomes active and ordinary again when it hides or hands
// over to another window, so that the till window can come to the front again.
void vorn_bei_aktivierung(QWidget* fenster);

}  // namespace quovana
