#include <QApplication>
#include <QLocale>
#include <QScreen>
#include <QTimer>
#include <QTranslator>
#include <clocale>
#include <cstdlib>
#include <iostream>

#include "articles/artikelverwaltung.h"
#include "base/zahltext.h"
#include "output/auswahl_druck.h"
#include "output/bon_druck.h"
#include "output/kunden_display.h"
#include "platform/anschluss.h"
#include "platform/aufruf.h"
#include "platform/drucken.h"
#include "platform/gebietsschema.h"
#include "platform/startpruefung.h"
#include "platform/text.h"
#include "platform/uebersetzung.h"
#include "register/kasse.h"
#include "register/kasse_laden.h"
#include "register/schalter.h"
#include "settings/druckereinstellungen.h"
#include "settings/einstellungsdatei.h"
#include "settings/laender.h"
#include "ui/abschlussfenster.h"
#include "ui/allekassenfenster.h"
#include "ui/artikelfenster.h"
#include "ui/bonansicht.h"
#include "ui/dialoge_qt.h"
#include "ui/display_timer.h"
#include "ui/druckerfenster.h"
#include "ui/einstellungsfenster.h"
#include "ui/erststartdialog.h"
#include "ui/firmendatenfenster.h"
#include "ui/freiform.h"
#include "ui/hilfe.h"
#include "ui/journalfenster.h"
#include "ui/kassenfenster.h"
#include "ui/skalieren.h"
#include "ui/startfenster.h"
#include "ui/uebersichtfenster.h"
#include "ui/zugang.h"
#include "ui/zusatzfenster.h"
#include "zentrale/sender.h"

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
  // Yes/No/Cancel, the file dialog and the context menus in the language of the locale.
  QTranslator qt_texte;
  if (quovana::qt_uebersetzung_laden(qt_texte, QLocale())) QApplication::installTranslator(&qt_texte);
  // Qt sets the C locale from the environment; file bytes never go through printf.
  quovana::ProzessGebietsschema ort;
  quovana::SystemUhr uhr;
  quovana::QtDialoge dialoge;
  quovana::Umgebung umg;
  umg.ort = &ort;
  umg.uhr = &uhr;
  umg.dialoge = &dialoge;

  // The start window: country and rates from the locale, the write-rights warning, the
  // screen-size question and, in Germany, the press title directory.
  const quovana::Startwerte werte = quovana::startwerte_lesen(ort);
  quovana::StartFenster start(werte);
  quovana::skalieren(&start, quovana::bildschirm_skalierung(&start));
  quovana::schreibrechte_pruefen(umg.ordner, dialoge);
  const QSize schirm = QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->size() : QSize(1024, 768);
  if (!quovana::aufloesung_pruefen(schirm.width(), schirm.height(), dialoge)) return 0;
  if (!quovana::pressedatei_pruefen(werte.landname, umg.ordner, dialoge)) return 0;
  start.move(QGuiApplication::primaryScreen()
                 ? QGuiApplication::primaryScreen()->availableGeometry().center() - start.rect().center()
                 : QPoint());
  start.show();
  QApplication::processEvents();
  // One till per program folder: a second start ends before it touches a file.
  quovana::Einzelstart einzelstart(umg.ordner);
  if (!quovana::einzelstart_pruefen(einzelstart, dialoge)) return 0;

  quovana::Kasse kasse;
  // Receipt printer, drawer and customer display: the ports and the print scheduler.
  quovana::PosixAnschluss anschluss(umg.ordner);
  quovana::QtSystemDrucker systemdrucker;
  quovana::BonDruck bondruck(kasse, anschluss, systemdrucker);
  quovana::DisplayAusgabe display(kasse, anschluss);
  umg.display = &display;
  umg.drucker = &bondruck;
  quovana::kasse_starten(kasse, umg, werte.asatza, werte.bsatzb);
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
  quovana::skalieren(&fenster, quovana::bildschirm_skalierung(&fenster));
  dialoge.setze_eltern(&fenster);
  // Opened by "Einstellungen" and key E; every return to the till reads the settings again.
  quovana::EinstellungsFenster einstellungen(kasse, &fenster);
  quovana::skalieren(&einstellungen, quovana::bildschirm_skalierung(&einstellungen));
  quovana::Hilfe hilfe;
  einstellungen.knopf_verbinden(quovana::EinstellungsFenster::Knopf::hilfe, [&] { hilfe.show(); });
  QObject::connect(&hilfe, &quovana::Hilfe::geschlossen, &einstellungen, &quovana::EinstellungsFenster::oeffnen);
  quovana::DruckerFenster druckerfenster(kasse, anschluss, systemdrucker, schriften);
  einstellungen.knopf_verbinden(quovana::EinstellungsFenster::Knopf::drucker, [&] { druckerfenster.show(); });
  quovana::DisplayTimer displaytimer(kasse);
  einstellungen.display_timer_starten = [&] { displaytimer.einstellungen_gelesen(); };
  // The article window and the free entry book through the till window, which then shows the line.
  auto an_der_kasse = [&](const std::function<void()>& aktion) { fenster.ausfuehren(aktion); };
  quovana::ArtikelFenster artikelfenster(artikel, kasse, an_der_kasse);
  quovana::skalieren(&artikelfenster, quovana::bildschirm_skalierung(&artikelfenster));
  // A change of the till's size closes the article window.
  QObject::connect(&fenster, &quovana::KassenFenster::groesse_geaendert, &artikelfenster, [&] {
    if (artikelfenster.isVisible()) artikelfenster.close();
  });
  QObject::connect(&fenster, &quovana::KassenFenster::artikelfenster_gewuenscht, &artikelfenster,
                   &quovana::ArtikelFenster::oeffnen);
  QObject::connect(&artikelfenster, &quovana::ArtikelFenster::verlassen, &fenster, [&] {
    fenster.ausfuehren([&] { quovana::fokus_auf(kasse, 0); });
    fenster.activateWindow();
  });
  quovana::FreiForm freiform(kasse, an_der_kasse);
  QObject::connect(&fenster, &quovana::KassenFenster::freie_eingabe_gewuenscht, &freiform, &quovana::FreiForm::zeigen);
  // The settings are read once now, so that a screen without window manager (which never
  // activates the till) shows the shop's group names from the first moment.
  einstellungen.laden();
  fenster.anzeigen();
  QObject::connect(&start, &quovana::StartFenster::kasse_gewuenscht, &fenster, [&] {
    quovana::maximiert_zeigen(&fenster);
    fenster.raise();
    fenster.activateWindow();
  });
  // Every entry field is found by its caption, every window by its title.
  // The dialogs stay above the till while they are active.
  for (QWidget* w : {static_cast<QWidget*>(&einstellungen), static_cast<QWidget*>(einstellungen.firmendaten()),
                     static_cast<QWidget*>(&druckerfenster)})
    quovana::vorn_bei_aktivierung(w);
  QWidget* alle_fenster[] = {&fenster,        &einstellungen,  einstellungen.firmendaten(),
                             &druckerfenster, &artikelfenster, &freiform,
                             &start,          &hilfe};
  for (QWidget* w : alle_fenster) quovana::felder_benennen(w);

  // The back office: closing overview and closing, the receipt viewer, the journal viewer,
  // extra income and expenses.
  fenster.auswahl_drucken = [&](const std::string& text) {
    quovana::auswahl_drucken(kasse, bondruck, systemdrucker, anschluss, text, kasse.epson,
                             quovana::AuswahlQuelle::bonfeld);
  };
  quovana::BonAnsicht ansicht(kasse, &einstellungen);
  einstellungen.ansicht_einsetzen(&ansicht);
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
  // The back office windows: scaled to the screen, above the till while active, fields named.
  for (QWidget* w : {static_cast<QWidget*>(&uebersicht), static_cast<QWidget*>(&abschlussfenster),
                     static_cast<QWidget*>(&zusatzfenster), static_cast<QWidget*>(&journalfenster)}) {
    quovana::skalieren(w, quovana::bildschirm_skalierung(w));
    quovana::vorn_bei_aktivierung(w);
    quovana::felder_benennen(w);
  }

  // The central database, where the owner has switched it on: the sender reads the posting
  // log in its own thread; the status line shows what waits, and the closing overview gets
  // "Alle Kassen".
  const quovana::ZentraleKonfigLesung zentrale = quovana::zentrale_konfig_lesen(".");
  std::unique_ptr<quovana::ZentraleSender> sender;
  std::unique_ptr<quovana::AlleKassenFenster> alle_kassen;
  QTimer zentrale_takt;
  if (zentrale.konfig) {
    quovana::SenderEinstellung e;
    e.laden = ".";
    e.konfig = *zentrale.konfig;
    e.name = quovana::utf8(kasse.firma[0]);
    for (size_t i = 1; i < kasse.firma.size(); ++i)
      if (!kasse.firma[i].empty()) e.anschrift += (e.anschrift.empty() ? "" : ", ") + quovana::utf8(kasse.firma[i]);
    sender = std::make_unique<quovana::ZentraleSender>(e);
    QObject::connect(&fenster, &quovana::KassenFenster::ausgefuehrt, &fenster, [&] { sender->anstossen(); });
    QObject::connect(&zentrale_takt, &QTimer::timeout, &fenster, [&] {
      fenster.zentrale_melden(QString::fromStdString(quovana::zentrale_statuszeile(sender->stand())));
    });
    zentrale_takt.start(1000);
    alle_kassen = std::make_unique<quovana::AlleKassenFenster>(*zentrale.konfig, uhr);
    quovana::skalieren(alle_kassen.get(), quovana::bildschirm_skalierung(alle_kassen.get()));
    quovana::vorn_bei_aktivierung(alle_kassen.get());
    uebersicht.alle_kassen()->show();
    QObject::connect(&uebersicht, &quovana::UebersichtFenster::alle_kassen_gewuenscht, alle_kassen.get(),
                     &quovana::AlleKassenFenster::oeffnen);
  } else if (zentrale.vorhanden) {
    fenster.zentrale_melden(QString::fromStdString("Zentrale: " + zentrale.fehler));
  }

  start.fertig(fenster.windowTitle(), quovana::qt_text(kasse.firma[0]));
  start.weiter();
  // The start benchmark measures up to here: the till is on the screen and ready.
  if (qEnvironmentVariableIsSet("QUOVANA_NACH_START_BEENDEN")) QTimer::singleShot(0, &app, &QApplication::quit);
  return app.exec();
}
