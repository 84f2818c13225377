// The floor for the till's start: a bare Qt Widgets program that does what the till's start
// does on the screen and nothing else. It paints a frameless start window in the middle of
// the screen, then shows its main window maximized, hides the start window and ends as soon
// as the event loop has shown the main window.
#include <QApplication>
#include <QScreen>
#include <QTimer>
#include <QWidget>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QWidget start(nullptr, Qt::Window | Qt::FramelessWindowHint | Qt::Tool);
  start.setWindowTitle(QStringLiteral("start"));
  start.resize(661, 596);
  if (QScreen* schirm = QGuiApplication::primaryScreen())
    start.move(schirm->availableGeometry().center() - start.rect().center());
  start.show();
  QApplication::processEvents();
  QWidget fenster;
  fenster.setWindowTitle(QStringLiteral("leer"));
  if (QScreen* schirm = QGuiApplication::primaryScreen()) fenster.setGeometry(schirm->availableGeometry());
  fenster.showMaximized();
  start.hide();
  QTimer::singleShot(0, &app, &QApplication::quit);
  return app.exec();
}
