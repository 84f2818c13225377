#pragma once
// The program from the start window to the event loop. It owns the start order and every
// window: the start window and the till are built at the start, every other window the first
// time it is asked for, so that the till is on the screen as early as the start allows.
#include <QApplication>
#include <QTimer>
#include <QTranslator>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "books/abschluss.h"
#include "platform/gebietsschema.h"
#include "platform/startpruefung.h"
#include "ui/dialoge_qt.h"
#include "zentrale/konfig.h"

namespace quovana {

class AbschlussFenster;
class AlleKassenFenster;
class ArtikelFenster;
class ArtikelVerwaltung;
class BonAnsicht;
class BonDruck;
class DisplayAusgabe;
class DisplayTimer;
class DruckerFenster;
class EinstellungsFenster;
class FreiForm;
class Hilfe;
class JournalFenster;
class Kasse;
class KassenFenster;
class PosixAnschluss;
class SystemDrucker;
class StartFenster;
class UebersichtFenster;
class ZentraleSender;
class ZusatzFenster;

class Anwendung {
 public:
  explicit Anwendung(QApplication& app);
  ~Anwendung();
  Anwendung(const Anwendung&) = delete;
  Anwendung& operator=(const Anwendung&) = delete;

  // Runs the start order and then the event loop; the exit code of the program.
  int ausfuehren();

 private:
  // The start order, step by step; a step that returns false ends the program quietly.
  void uebersetzung_laden();
  bool startfenster_zeigen();
  bool einzelstart_sichern();
  void kasse_vorbereiten();
  void kassenfenster_bauen();
  void kassenfenster_verbinden();
  void zentrale_anbinden();
  void start_abschliessen();

  // Reads the settings file into the till, through the settings window once it exists.
  void einstellungen_lesen();
  // The closing overview follows every posting, also before it has been opened.
  void uebersicht_folgen();
  // Runs one operation at the till, which then shows its result.
  void an_der_kasse(const std::function<void()>& aktion);

  // The windows that are not on the screen at start: built when first asked for.
  EinstellungsFenster& einstellungen();
  void einstellungen_verbinden();
  Hilfe& hilfe();
  DruckerFenster& druckerfenster();
  ArtikelFenster& artikelfenster();
  FreiForm& freiform();
  BonAnsicht& ansicht();
  JournalFenster& journalfenster();
  UebersichtFenster& uebersicht();
  AbschlussFenster& abschlussfenster();
  ZusatzFenster& zusatzfenster();
  AlleKassenFenster& alle_kassen();

  QApplication& app_;
  QTranslator qt_texte_;
  ProzessGebietsschema ort_;
  SystemUhr uhr_;
  QtDialoge dialoge_;
  Umgebung umg_;
  Startwerte werte_;
  std::unique_ptr<StartFenster> start_;
  std::unique_ptr<Einzelstart> einzelstart_;
  // Built in this order after the single-start check, and taken down in the reverse order.
  std::unique_ptr<Kasse> kasse_;
  std::unique_ptr<PosixAnschluss> anschluss_;
  std::unique_ptr<SystemDrucker> systemdrucker_;
  std::unique_ptr<BonDruck> bondruck_;
  std::unique_ptr<DisplayAusgabe> display_;
  std::vector<std::string> schriften_;
  std::unique_ptr<ArtikelVerwaltung> artikel_;
  std::unique_ptr<KassenFenster> fenster_;
  std::unique_ptr<DisplayTimer> displaytimer_;
  std::unique_ptr<EinstellungsFenster> einstellungen_;
  BonAnsicht* ansicht_ = nullptr;  // a panel of the settings window, which owns it
  std::unique_ptr<Hilfe> hilfe_;
  std::unique_ptr<DruckerFenster> druckerfenster_;
  std::unique_ptr<ArtikelFenster> artikelfenster_;
  std::unique_ptr<FreiForm> freiform_;
  std::unique_ptr<JournalFenster> journalfenster_;
  Uebersicht uebersicht_daten_;  // the overview's figures while its window is not built
  std::unique_ptr<UebersichtFenster> uebersicht_;
  std::unique_ptr<AbschlussFenster> abschlussfenster_;
  std::unique_ptr<ZusatzFenster> zusatzfenster_;
  ZentraleKonfigLesung zentrale_;
  std::unique_ptr<ZentraleSender> sender_;
  std::unique_ptr<AlleKassenFenster> alle_kassen_;
  QTimer zentrale_takt_;
};

}  // namespace quovana
