#include <QApplication>
#include <clocale>

#include "platform/gebietsschema.h"
#include "register/kasse.h"
#include "register/kasse_laden.h"
#include "settings/einstellungsdatei.h"
#include "settings/laender.h"
#include "ui/dialoge_qt.h"
#include "ui/einstellungsfenster.h"
#include "ui/erststartdialog.h"
#include "ui/kassenfenster.h"

namespace {

class KeinDisplay : public quovana::KundenDisplay {
 public:
  void display_ausgabe(const std::string&) override {}
};

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  // Qt sets the C locale from the environment; file bytes never go through printf.
  quovana::ProzessGebietsschema ort;
  quovana::SystemUhr uhr;
  quovana::QtDialoge dialoge;
  KeinDisplay display;
  quovana::Umgebung umg;
  umg.ort = &ort;
  umg.uhr = &uhr;
  umg.dialoge = &dialoge;
  umg.display = &display;

  quovana::Kasse kasse;
  const quovana::Land* land = quovana::land_suchen(ort.landname());
  quovana::kasse_starten(kasse, umg, land ? land->normalsatz : 0, land ? land->ermaessigt : 0);
  quovana::kasse_laden(kasse);
  // A new installation gets its receipt address once; then it is read at every start.
  quovana::erststart_abfragen(kasse);
  quovana::firmendaten_lesen(kasse);

  quovana::KassenFenster fenster(kasse);
  dialoge.setze_eltern(&fenster);
  // Opened by "Einstellungen" and key E; every return to the till reads the settings again.
  quovana::EinstellungsFenster einstellungen(kasse, &fenster);
  fenster.showMaximized();
  return app.exec();
}
