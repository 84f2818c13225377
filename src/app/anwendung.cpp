#include "app/anwendung.h"

#include <QLocale>
#include <QScreen>
#include <QStyle>
#include <algorithm>

#include "articles/artikelverwaltung.h"
#include "base/zahltext.h"
#include "output/auswahl_druck.h"
#include "output/bon_druck.h"
#include "output/kunden_display.h"
#include "platform/anschluss.h"
#include "platform/druckteil.h"
#include "platform/schriften.h"
#include "platform/text.h"
#include "platform/uebersetzung.h"
#include "register/kasse.h"
#include "register/kasse_laden.h"
#include "register/schalter.h"
#include "settings/druckereinstellungen.h"
#include "settings/einstellungsdatei.h"
#include "ui/abschlussfenster.h"
#include "ui/allekassenfenster.h"
#include "ui/artikelfenster.h"
#include "ui/bonansicht.h"
#include "ui/display_timer.h"
#include "ui/druckerfenster.h"
#include "ui/einstellungsfenster.h"
#include "ui/erststartdialog.h"
#include "ui/firmendatenfenster.h"
#include "ui/freiform.h"
#include "ui/hilfe.h"
#include "ui/journalfenster.h"
#include "ui/kassen_rueckkehr.h"
#include "ui/kassenfenster.h"
#include "ui/meldungen.h"
#include "ui/skalieren.h"
#include "ui/startfenster.h"
#include "ui/uebersichtfenster.h"
#include "ui/zugang.h"
#include "ui/zusatzfenster.h"
#include "zentrale/sender.h"

namespace quovana {

namespace {

// A window of the back office: scaled to the screen, above the till while active, fields named.
void backoffice_einrichten(QWidget* w) {
  skalieren(w, bildschirm_skalierung(w));
  vorn_bei_aktivierung(w);
  felder_benennen(w);
}

}  // namespace

Anwendung::Anwendung(QApplication& app) : app_(app) {
  umg_.ort = &ort_;
  umg_.uhr = &uhr_;
  umg_.dialoge = &dialoge_;
}

Anwendung::~Anwendung() = default;

int Anwendung::ausfuehren() {
  uebersetzung_laden();
  if (!startfenster_zeigen()) return 0;
  if (!einzelstart_sichern()) return 0;
  kasse_vorbereiten();
  kassenfenster_bauen();
  kassenfenster_verbinden();
  zentrale_anbinden();
  start_abschliessen();
  // The start benchmark measures up to here: the till is on the screen and ready.
  if (qEnvironmentVariableIsSet("QUOVANA_NACH_START_BEENDEN")) QTimer::singleShot(0, &app_, &QApplication::quit);
  return app_.exec();
}

void Anwendung::uebersetzung_laden() {
  // Yes/No/Cancel, the file dialog and the context menus in the language of the locale.
  if (qt_uebersetzung_laden(qt_texte_, QLocale())) QApplication::installTranslator(&qt_texte_);
}

// The start window: country and rates from the locale, the write-rights warning, the
// screen-size question and, in Germany, the press title directory.
bool Anwendung::startfenster_zeigen() {
  werte_ = startwerte_lesen(ort_);
  start_ = std::make_unique<StartFenster>(werte_);
  skalieren(start_.get(), bildschirm_skalierung(start_.get()));
  schreibrechte_pruefen(umg_.ordner, dialoge_);
  QScreen* schirm = QGuiApplication::primaryScreen();
  const QSize groesse = schirm ? schirm->size() : QSize(1024, 768);
  if (!aufloesung_pruefen(groesse.width(), groesse.height(), dialoge_)) return false;
  if (!pressedatei_pruefen(werte_.landname, umg_.ordner, dialoge_)) return false;
  start_->move(schirm ? schirm->availableGeometry().center() - start_->rect().center() : QPoint());
  start_->show();
  QApplication::processEvents();
  return true;
}

// One till per program folder: a second start ends before it touches a file.
bool Anwendung::einzelstart_sichern() {
  einzelstart_ = std::make_unique<Einzelstart>(umg_.ordner);
  return einzelstart_pruefen(*einzelstart_, dialoge_);
}

void Anwendung::kasse_vorbereiten() {
  kasse_ = std::make_unique<Kasse>();
  // Receipt printer, drawer and customer display: the ports and the print scheduler.
  anschluss_ = std::make_unique<PosixAnschluss>(umg_.ordner);
  systemdrucker_ = systemdrucker_bei_bedarf();
  bondruck_ = std::make_unique<BonDruck>(*kasse_, *anschluss_, *systemdrucker_);
  display_ = std::make_unique<DisplayAusgabe>(*kasse_, *anschluss_);
  umg_.display = display_.get();
  umg_.drucker = bondruck_.get();
  kasse_starten(*kasse_, umg_, werte_.asatza, werte_.bsatzb);
  kasse_laden(*kasse_);
  abarbeiten(*kasse_);
  // The printer files come before the settings file, which sets the remaining controls.
  schriften_ = druck_einstellung_lesen(*kasse_, SystemFontExists);
  // A new installation gets its receipt address once; then it is read at every start.
  erststart_abfragen(*kasse_);
  firmendaten_lesen(*kasse_);
  schalter_lesen(*kasse_);
  artikel_ = std::make_unique<ArtikelVerwaltung>();
  kasse_->artikel = artikel_.get();
}

void Anwendung::kassenfenster_bauen() {
  fenster_ = std::make_unique<KassenFenster>(*kasse_);
  skalieren(fenster_.get(), bildschirm_skalierung(fenster_.get()));
  dialoge_.setze_eltern(fenster_.get());
  // Every return to the till reads the settings again.
  new KassenRueckkehr(fenster_.get(), fenster_.get(), [this] {
    einstellungen_lesen();
    fenster_->anzeigen();
  });
  displaytimer_ = std::make_unique<DisplayTimer>(*kasse_);
}

void Anwendung::kassenfenster_verbinden() {
  KassenFenster* f = fenster_.get();
  // Opened by "Einstellungen" and key E.
  QObject::connect(f, &KassenFenster::einstellungen_gewuenscht, f, [this] {
    fenster_->hide();
    einstellungen().oeffnen();
  });
  // A change of the till's size closes the article window.
  QObject::connect(f, &KassenFenster::groesse_geaendert, f, [this] {
    if (artikelfenster_ && artikelfenster_->isVisible()) artikelfenster_->close();
  });
  QObject::connect(f, &KassenFenster::artikelfenster_gewuenscht, f, [this] { artikelfenster().oeffnen(); });
  QObject::connect(f, &KassenFenster::freie_eingabe_gewuenscht, f, [this] { freiform().zeigen(); });
  // The settings are read once now, so that a screen without window manager (which never
  // activates the till) shows the shop's group names from the first moment.
  einstellungen_lesen();
  f->anzeigen();
  QObject::connect(start_.get(), &StartFenster::kasse_gewuenscht, f, [this] {
    // The window system's title bar is not known before the window shows; its share is kept
    // free beforehand (Qt's own title bar height, at least 32 lines).
    if (QScreen* schirm = fenster_->screen())
      fenster_->in_hoehe_einpassen(schirm->availableGeometry().height() -
                                   std::max(32, fenster_->style()->pixelMetric(QStyle::PM_TitleBarHeight)));
    maximiert_zeigen(fenster_.get());
    fenster_->raise();
    fenster_->activateWindow();
  });
  // Every entry field is found by its caption, every window by its title.
  felder_benennen(f);
  felder_benennen(start_.get());
  // ESC in the receipt view prints the marked text.
  f->auswahl_drucken = [this](const std::string& text) {
    fehler_melden(*kasse_, auswahl_drucken(*kasse_, *bondruck_, *systemdrucker_, *anschluss_, text, AuswahlQuelle::bonfeld));
  };
  uebersicht_folgen();
  QObject::connect(f, &KassenFenster::ausgefuehrt, f, [this] { uebersicht_folgen(); });
}

// The central database, where the owner has switched it on: the sender reads the posting
// log in its own thread; the status line shows what waits, and the closing overview gets
// "Alle Kassen".
void Anwendung::zentrale_anbinden() {
  zentrale_ = zentrale_konfig_lesen(".");
  if (zentrale_.konfig) {
    SenderEinstellung e;
    e.laden = ".";
    e.konfig = *zentrale_.konfig;
    e.name = utf8(kasse_->firma[0]);
    for (size_t i = 1; i < kasse_->firma.size(); ++i)
      if (!kasse_->firma[i].empty()) e.anschrift += (e.anschrift.empty() ? "" : ", ") + utf8(kasse_->firma[i]);
    sender_ = std::make_unique<ZentraleSender>(e);
    QObject::connect(fenster_.get(), &KassenFenster::ausgefuehrt, fenster_.get(), [this] { sender_->anstossen(); });
    QObject::connect(&zentrale_takt_, &QTimer::timeout, fenster_.get(), [this] {
      fenster_->zentrale_melden(QString::fromStdString(zentrale_statuszeile(sender_->stand())));
    });
    zentrale_takt_.start(1000);
  } else if (zentrale_.vorhanden) {
    fenster_->zentrale_melden(QString::fromStdString("Zentrale: " + zentrale_.fehler));
  }
}

void Anwendung::start_abschliessen() {
  start_->fertig(fenster_->windowTitle(), qt_text(kasse_->firma[0]));
  start_->weiter();
}

void Anwendung::einstellungen_lesen() {
  if (einstellungen_) {
    einstellungen_->laden();
    return;
  }
  zeigen(*kasse_, laden(*kasse_).meldungen);
  if (kasse_->einst.drucker.display) displaytimer_->einstellungen_gelesen();
}

void Anwendung::uebersicht_folgen() {
  if (uebersicht_) {
    uebersicht_->erneuern();
    return;
  }
  leere_mwst_codes_nullen(*kasse_);
  daten_erneuern(*kasse_, uebersicht_daten_);
}

void Anwendung::an_der_kasse(const std::function<void()>& aktion) { fenster_->ausfuehren(aktion); }

EinstellungsFenster& Anwendung::einstellungen() {
  if (einstellungen_) return *einstellungen_;
  // The till's requests and returns are wired above; the window only answers them.
  einstellungen_ = std::make_unique<EinstellungsFenster>(*kasse_, fenster_.get(), false);
  skalieren(einstellungen_.get(), bildschirm_skalierung(einstellungen_.get()));
  einstellungen_->display_timer_starten = [this] { displaytimer_->einstellungen_gelesen(); };
  einstellungen_verbinden();
  // The dialogs stay above the till while they are active.
  for (QWidget* w :
       {static_cast<QWidget*>(einstellungen_.get()), static_cast<QWidget*>(einstellungen_->firmendaten())}) {
    vorn_bei_aktivierung(w);
    felder_benennen(w);
  }
  return *einstellungen_;
}

void Anwendung::einstellungen_verbinden() {
  using Knopf = EinstellungsFenster::Knopf;
  EinstellungsFenster& e = *einstellungen_;
  e.knopf_verbinden(Knopf::hilfe, [this] { hilfe().show(); });
  e.knopf_verbinden(Knopf::drucker, [this] { druckerfenster().show(); });
  e.knopf_verbinden(Knopf::bons, [this] { ansicht().oeffnen(); });
  e.knopf_verbinden(Knopf::journal, [this] { journalfenster().oeffnen(); });
  e.knopf_verbinden(Knopf::umsatz, [this] {
    einstellungen_->hide();
    uebersicht().oeffnen();
  });
  QObject::connect(e.einnahmen(), &QPushButton::clicked, &e, [this] {
    einstellungen_->hide();
    zusatzfenster().oeffnen(ZusatzArt::einnahmen);
  });
  QObject::connect(e.ausgaben(), &QPushButton::clicked, &e, [this] {
    einstellungen_->hide();
    zusatzfenster().oeffnen(ZusatzArt::ausgaben);
  });
}

Hilfe& Anwendung::hilfe() {
  if (hilfe_) return *hilfe_;
  hilfe_ = std::make_unique<Hilfe>();
  QObject::connect(hilfe_.get(), &Hilfe::geschlossen, hilfe_.get(), [this] { einstellungen().oeffnen(); });
  felder_benennen(hilfe_.get());
  return *hilfe_;
}

DruckerFenster& Anwendung::druckerfenster() {
  if (druckerfenster_) return *druckerfenster_;
  druckerfenster_ = std::make_unique<DruckerFenster>(*kasse_, *anschluss_, *systemdrucker_, schriften_);
  vorn_bei_aktivierung(druckerfenster_.get());
  felder_benennen(druckerfenster_.get());
  return *druckerfenster_;
}

// The article window and the free entry book through the till window, which then shows the line.
ArtikelFenster& Anwendung::artikelfenster() {
  if (artikelfenster_) return *artikelfenster_;
  artikelfenster_ =
      std::make_unique<ArtikelFenster>(*artikel_, *kasse_, [this](const std::function<void()>& a) { an_der_kasse(a); });
  skalieren(artikelfenster_.get(), bildschirm_skalierung(artikelfenster_.get()));
  QObject::connect(artikelfenster_.get(), &ArtikelFenster::verlassen, fenster_.get(), [this] {
    fenster_->ausfuehren([this] { fokus_auf(*kasse_, 0); });
    fenster_->activateWindow();
  });
  felder_benennen(artikelfenster_.get());
  return *artikelfenster_;
}

FreiForm& Anwendung::freiform() {
  if (freiform_) return *freiform_;
  freiform_ = std::make_unique<FreiForm>(*kasse_, [this](const std::function<void()>& a) { an_der_kasse(a); });
  felder_benennen(freiform_.get());
  return *freiform_;
}

// The receipt viewer: a panel of the settings window.
BonAnsicht& Anwendung::ansicht() {
  if (ansicht_) return *ansicht_;
  ansicht_ = new BonAnsicht(*kasse_, &einstellungen());
  einstellungen_->ansicht_einsetzen(ansicht_);
  ansicht_->drucken = [this](const std::string& text) {
    fehler_melden(*kasse_, auswahl_drucken(*kasse_, *bondruck_, *systemdrucker_, *anschluss_, text, AuswahlQuelle::ansicht));
  };
  return *ansicht_;
}

JournalFenster& Anwendung::journalfenster() {
  if (journalfenster_) return *journalfenster_;
  journalfenster_ = std::make_unique<JournalFenster>(*kasse_, *systemdrucker_);
  backoffice_einrichten(journalfenster_.get());
  return *journalfenster_;
}

UebersichtFenster& Anwendung::uebersicht() {
  if (uebersicht_) return *uebersicht_;
  uebersicht_ = std::make_unique<UebersichtFenster>(*kasse_);
  UebersichtFenster* u = uebersicht_.get();
  QObject::connect(u, &UebersichtFenster::verlassen, u, [this] { einstellungen().oeffnen(); });
  QObject::connect(u, &UebersichtFenster::abschluss_gewuenscht, u, [this] { abschlussfenster().oeffnen(); });
  if (sender_) {
    u->alle_kassen()->show();
    QObject::connect(u, &UebersichtFenster::alle_kassen_gewuenscht, u, [this] { alle_kassen().oeffnen(); });
  }
  backoffice_einrichten(u);
  return *u;
}

AbschlussFenster& Anwendung::abschlussfenster() {
  if (abschlussfenster_) return *abschlussfenster_;
  abschlussfenster_ = std::make_unique<AbschlussFenster>(*kasse_, bondruck_.get(), systemdrucker_.get());
  AbschlussFenster* a = abschlussfenster_.get();
  QObject::connect(a, &AbschlussFenster::verlassen, a, [this] { einstellungen().oeffnen(); });
  // A complete closing ends the program; the day totals file is gone, so nothing is written.
  QObject::connect(a, &AbschlussFenster::programm_ende, &app_, &QApplication::quit);
  backoffice_einrichten(a);
  return *a;
}

ZusatzFenster& Anwendung::zusatzfenster() {
  if (zusatzfenster_) return *zusatzfenster_;
  zusatzfenster_ =
      std::make_unique<ZusatzFenster>(*kasse_, [this](const std::function<void()>& a) { an_der_kasse(a); });
  ZusatzFenster* z = zusatzfenster_.get();
  QObject::connect(z, &ZusatzFenster::zu_einstellungen, z, [this] { einstellungen().oeffnen(); });
  QObject::connect(z, &ZusatzFenster::zur_kasse, fenster_.get(), [this] {
    fenster_->show();
    fenster_->activateWindow();
  });
  backoffice_einrichten(z);
  return *z;
}

AlleKassenFenster& Anwendung::alle_kassen() {
  if (alle_kassen_) return *alle_kassen_;
  alle_kassen_ = std::make_unique<AlleKassenFenster>(*zentrale_.konfig, uhr_);
  skalieren(alle_kassen_.get(), bildschirm_skalierung(alle_kassen_.get()));
  vorn_bei_aktivierung(alle_kassen_.get());
  return *alle_kassen_;
}

}  // namespace quovana
