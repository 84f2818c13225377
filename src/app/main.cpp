#include <QApplication>
#include <cstdlib>
#include <iostream>

#include "app/anwendung.h"
#include "platform/aufruf.h"

namespace {

QtMessageHandler qt_meldungen = nullptr;

// While the window system starts: a screen that cannot be opened (a DISPLAY naming no running
// X server) would end the program with Qt's English text and a core dump; the German reason
// and exit code 1 take their place, and Qt's own messages about its screen plugins are left out.
void bildschirm_meldungen(QtMsgType art, const QMessageLogContext& ort, const QString& text) {
  if (art == QtFatalMsg) {
    std::cerr << quovana::anzeige_nicht_erreichbar(std::getenv("DISPLAY"));
    std::_Exit(1);
  }
  if (ort.category && QLatin1String(ort.category).startsWith(QLatin1String("qt.qpa"))) return;
  if (qt_meldungen) qt_meldungen(art, ort, text);
}

}  // namespace

int main(int argc, char** argv) {
  // --version and --help need no display; otherwise the shop folder becomes the working
  // directory before anything reads a file, so every path stays built from the program folder.
  if (auto ende = quovana::aufruf_ausfuehren(argc, argv, std::cout, std::cerr)) return *ende;
  qt_meldungen = qInstallMessageHandler(bildschirm_meldungen);
  QApplication app(argc, argv);
  qInstallMessageHandler(qt_meldungen);
  quovana::Anwendung anwendung(app);
  return anwendung.ausfuehren();
}
