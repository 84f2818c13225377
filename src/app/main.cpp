#include <QApplication>
#include <clocale>

#include "articles/artikelverwaltung.h"
#include "output/auswahl_druck.h"
#include "output/bon_druck.h"
#include "output/kunden_display.h"
#include "platform/anschluss.h"
#include "platform/drucken.h"
#include "platform/gebietsschema.h"
#include "register/kasse.h"
#include "register/kasse_laden.h"
#include "register/schalter.h"
#include "settings/druckereinstellungen.h"
#include "settings/einstellungsdatei.h"
#include "settings/laender.h"
#include "ui/abschlussfenster.h"
#include "ui/artikelfenster.h"
#include "ui/bonansicht.h"
#include "ui/dialoge_qt.h"
#include "ui/display_timer.h"
#include "ui/druckerfenster.h"
#include "ui/einstellungsfenster.h"
#include "ui/erststartdialog.h"
#include "ui/freiform.h"
#include "ui/journalfenster.h"
#include "ui/kassenfenster.h"
#include "ui/uebersichtfenster.h"
#include "ui/zusatzfenster.h"

int main(int argc, char** argv) {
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

  // The back office: closing overview and closing, the receipt viewer, the journal viewer,
  // extra income and expenses.
  fenster.auswahl_drucken = [&](const std::string& text) {
    quovana::auswahl_drucken(kasse, bondruck, systemdrucker, anschluss, text, kasse.epson,
                             quovana::AuswahlQuelle::bonfeld);
  };
  quovana::BonAnsicht ansicht(kasse, &einstellungen);
  ansicht.drucken = [&](const std::string& text) {
    quovana::auswahl_drucken(kasse, bondruck, systemdrucker, anschluss, text, kasse.einst.epson,
                             quovana::AuswahlQuelle::ansicht);
  };
  einstellungen.knopf_verbinden(quovana::EinstellungsFenster::Knopf::bons, [&] { ansicht.oeffnen(); });
  quovana::JournalFenster journalfenster(kasse, systemdrucker);
  einstellungen.knopf_verbinden(quovana::EinstellungsFenster::Knopf::journal, [&] { journalfenster.oeffnen(); });
  quovana::UebersichtFenster uebersicht(kasse);
  // The overview follows every posting, also while it is hidden.
  QObject::connect(&fenster, &quovana::KassenFenster::ausgefuehrt, &uebersicht, &quovana::UebersichtFenster::erneuern);
  quovana::AbschlussFenster abschlussfenster(kasse, &bondruck, &systemdrucker);
  einstellungen.knopf_verbinden(quovana::EinstellungsFenster::Knopf::umsatz, [&] {
    einstellungen.hide();
    uebersicht.oeffnen();
  });
  QObject::connect(&uebersicht, &quovana::UebersichtFenster::verlassen, &einstellungen,
                   &quovana::EinstellungsFenster::oeffnen);
  QObject::connect(&uebersicht, &quovana::UebersichtFenster::abschluss_gewuenscht, &abschlussfenster,
                   &quovana::AbschlussFenster::oeffnen);
  QObject::connect(&abschlussfenster, &quovana::AbschlussFenster::verlassen, &einstellungen,
                   &quovana::EinstellungsFenster::oeffnen);
  // A complete closing ends the program; the day totals file is gone, so nothing is written.
  QObject::connect(&abschlussfenster, &quovana::AbschlussFenster::programm_ende, &app, &QApplication::quit);
  quovana::ZusatzFenster zusatzfenster(kasse, an_der_kasse);
  QObject::connect(einstellungen.einnahmen(), &QPushButton::clicked, &zusatzfenster, [&] {
    einstellungen.hide();
    zusatzfenster.oeffnen(quovana::ZusatzArt::einnahmen);
  });
  QObject::connect(einstellungen.ausgaben(), &QPushButton::clicked, &zusatzfenster, [&] {
    einstellungen.hide();
    zusatzfenster.oeffnen(quovana::ZusatzArt::ausgaben);
  });
  QObject::connect(&zusatzfenster, &quovana::ZusatzFenster::zu_einstellungen, &einstellungen,
                   &quovana::EinstellungsFenster::oeffnen);
  QObject::connect(&zusatzfenster, &quovana::ZusatzFenster::zur_kasse, &fenster, [&] {
    fenster.show();
    fenster.activateWindow();
  });
  fenster.showMaximized();
  return app.exec();
}
