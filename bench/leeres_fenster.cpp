// The reference for the till's start: a bare Qt Widgets window, shown maximized, ending as
// soon as the event loop has shown it.
#include <QApplication>
#include <QTimer>
#include <QWidget>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QWidget fenster;
  fenster.setWindowTitle(QStringLiteral("leer"));
  fenster.showMaximized();
  QTimer::singleShot(0, &app, &QApplication::quit);
  return app.exec();
}
