#include <QApplication>
#include <clocale>
#include <iostream>

#include "articles/artikelverwaltung.h"
#include "output/bon_druck.h"
#include "output/kunden_display.h"
#include "platform/anschluss.h"
#include "platform/aufruf.h"
#include "platform/drucken.h"
#include "platform/gebietsschema.h"
#include "register/kasse.h"
#include "register/kasse_laden.h"
#include "register/schalter.h"
#include "settings/druckereinstellungen.h"
#include "settings/einstellungsdatei.h"
#include "settings/laender.h"
#include "ui/artikelfenster.h"
#include "ui/dialoge_qt.h"
#include "ui/display_timer.h"
#include "ui/druckerfenster.h"
#include "ui/einstellungsfenster.h"
#include "ui/erststartdialog.h"
#include "ui/freiform.h"
#include "ui/kassenfenster.h"

int main(int argc, char** argv) {
  // --version and --help need no display; otherwise the shop folder becomes the working
  // directory before anything reads a file, so every path stays built from the program folder.
  if (auto ende = quovana::aufruf_ausfuehren(argc, argv, std::cout, std::cerr)) return *ende;
  QApplication app(argc, argv);
  // Qt sets the C locale from the environment; file bytes never go through printf.
  quovana::ProzessGebietsschema ort;
  quovana::SystemUhr uhr;
  quovana::QtDialoge dialoge;
  quovana::Umgebung umg;
  umg.ort = &ort;
  umg.uhr = &uhr;
  umg.dialoge = &dialoge;

  quovana::Kasse kasse;
  // Receipt printer, drawer and customer display: the ports and the print scheduler.
  quovana::PosixAnschluss anschluss(umg.ordner);
  quovana::QtSystemDrucker systemdrucker;
  quovana::BonDruck bondruck(kasse, anschluss, systemdrucker);
  quovana::DisplayAusgabe display(kasse, anschluss);
  umg.display = &display;
  umg.drucker = &bondruck;
  const quovana::Land* land = quovana::land_suchen(ort.landname());
  quovana::kasse_starten(kasse, umg, land ? land->normalsatz : 0, land ? land->ermaessigt : 0);
  quovana::kasse_laden(kasse);
  // The printer files come before the settings file, which sets the remaining controls.
  std::vector<std::string> schriften = quovana::druck_einstellung_lesen(kasse, quovana::SystemFontExists);
  // A new installation gets its receipt address once; then it is read at every start.
  quovana::erststart_abfragen(kasse);
  quovana::firmendaten_lesen(kasse);
  quovana::schalter_lesen(kasse);
  quovana::ArtikelVerwaltung artikel;
  kasse.artikel = &artikel;

  quovana::KassenFenster fenster(kasse);
  dialoge.setze_eltern(&fenster);
  // Opened by "Einstellungen" and key E; every return to the till reads the settings again.
  quovana::EinstellungsFenster einstellungen(kasse, &fenster);
  quovana::DruckerFenster druckerfenster(kasse, anschluss, systemdrucker, schriften);
  einstellungen.knopf_verbinden(quovana::EinstellungsFenster::Knopf::drucker, [&] { druckerfenster.show(); });
  quovana::DisplayTimer displaytimer(kasse);
  einstellungen.display_timer_starten = [&] { displaytimer.einstellungen_gelesen(); };
  // The article window and the free entry book through the till window, which then shows the line.
  auto an_der_kasse = [&](const std::function<void()>& aktion) { fenster.ausfuehren(aktion); };
  quovana::ArtikelFenster artikelfenster(artikel, kasse, an_der_kasse);
  QObject::connect(&fenster, &quovana::KassenFenster::artikelfenster_gewuenscht, &artikelfenster,
                   &quovana::ArtikelFenster::oeffnen);
  QObject::connect(&artikelfenster, &quovana::ArtikelFenster::verlassen, &fenster, [&] {
    fenster.ausfuehren([&] { quovana::fokus_auf(kasse, 0); });
    fenster.activateWindow();
  });
  quovana::FreiForm freiform(kasse, an_der_kasse);
  QObject::connect(&fenster, &quovana::KassenFenster::freie_eingabe_gewuenscht, &freiform, &quovana::FreiForm::zeigen);
  fenster.showMaximized();
  return app.exec();
}
