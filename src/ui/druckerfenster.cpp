/*
 * Builds the printer settings window and keeps its controls bound to kasse_.einst.drucker. The
 * constructor makes the numbered controls, lays them out in groups, disables the port choices,
 * then connects each control to a rule that writes the setting and calls the matching rule
 * function with zustand_. anzeigen then redraws every control from the settings and zustand_, and
 * the zeigt_an_ flag it sets keeps the signals of that redraw from feeding back into the settings.
 * Saving writes the settings file and the printer file after the owner check, and closing only
 * hides the window.
 */
#include "ui/druckerfenster.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <functional>

#include "platform/text.h"
#include "settings/einstellungsdatei.h"
#include "ui/fensterrahmen.h"
#include "ui/inhaber_abfrage.h"
#include "ui/meldungen.h"

namespace quovana {

namespace {
QString T(const char* utf8) { return QString::fromUtf8(utf8); }

// A warning that was only a tooltip, shown in the window: a touch screen has no hovering.
QLabel* warnung(const QString& text, QWidget* eltern) {
  // Parented to eltern, so Qt deletes it with that widget; word wrap and the dark red text set it
  // apart as a warning block.
  auto* l = new QLabel(text, eltern);
  l->setWordWrap(true);
  l->setStyleSheet(QStringLiteral("color: #A00000;"));
  return l;
}
}  // namespace

// The build steps run in tab order, and felder_anlegen must come first because every later step
// only places the Check and Text widgets it creates.
DruckerFenster::DruckerFenster(Kasse& kasse, Anschluss& anschluss, SystemDrucker& system,
                               std::vector<std::string> schriften, QWidget* eltern)
    : QWidget(eltern, Qt::Window | Qt::WindowStaysOnTopHint), kasse_(kasse), anschluss_(anschluss), system_(system) {
  setWindowTitle(T("Drucker"));
  setObjectName(QStringLiteral("Druckerform"));
  // On a small screen the window scrolls rather than cut off its lower controls.
  auto* haupt = new QVBoxLayout(rollflaeche(this));
  auto* rahmen = new QGroupBox(T("Drucker"), this);
  auto* spalten = new QHBoxLayout(rahmen);
  haupt->addWidget(rahmen);
  auto* links = new QVBoxLayout;
  auto* rechts = new QVBoxLayout;
  spalten->addLayout(links);
  spalten->addLayout(rechts);

  // Creates Check1 to Check9 and Text1 to Text5 before any group places them into a layout.
  felder_anlegen();

  systemdrucker_bauen(links, schriften);

  direktdruck_bauen(rechts);

  optionen_bauen(rechts);

  displayport_bauen(rechts);

  knopfzeile_bauen(haupt);

  // Every port choice is off until the port test finds its port.
  for (auto* o : option1_) o->setEnabled(false);
  for (auto* o : option2_) o->setEnabled(false);

  // Connected after all controls exist; the first anzeigen below still runs no rule because it
  // sets zeigt_an_ while it fills the controls.
  regeln_verbinden();

  backoffice_fenster(this, command(2));
  // Fills combo1_ with the installed printers before the first redraw.
  drucker_auflisten();
  anzeigen();
}

// Slot 0 of check_ and text_ stays null: the controls are numbered from 1 so that index i matches
// the object names Check1 to Check9 and Text1 to Text5.
void DruckerFenster::felder_anlegen() {
  for (int i = 1; i <= 9; ++i) {
    check_[static_cast<size_t>(i)] = new QCheckBox(this);
    check_[static_cast<size_t>(i)]->setObjectName(QStringLiteral("Check%1").arg(i));
  }
  for (int i = 1; i <= 5; ++i) {
    text_[static_cast<size_t>(i)] = new QLineEdit(this);
    text_[static_cast<size_t>(i)]->setObjectName(QStringLiteral("Text%1").arg(i));
  }
}

// Builds the left column. text(5) receives the font name in anzeigen but is hidden, so combo2_ is
// what the cashier sees of the font.
void DruckerFenster::systemdrucker_bauen(QVBoxLayout* links, const std::vector<std::string>& schriften) {
  // Operating-system printer.
  auto* windows = new QGroupBox(T("Windows-Treiber"), this);
  windows->setToolTip(T("Mit dem Windows Drucker ist die Steuerung der Kassenlade nicht möglich."));
  auto* wl = new QVBoxLayout(windows);
  check(1)->setText(T("Windows-Standard-Drucker verwenden"));
  check(1)->setToolTip(T("Verwendet den Windows-Standard-Drucker"));
  wl->addWidget(warnung(windows->toolTip(), this));
  wl->addWidget(check(1));
  auto* installiert = new QGroupBox(T("Installierte Drucker"), this);
  auto* il = new QVBoxLayout(installiert);
  combo1_ = new QComboBox(this);
  combo1_->setObjectName(QStringLiteral("Combo1"));
  combo1_->setToolTip(T("Hier sind alle verfügbaren Drucker gelistet"));
  combo1_->setAccessibleName(T("Installierte Drucker"));
  il->addWidget(combo1_);
  // Creates all four buttons at once: command(3) and command(4) are used below, command(1) and
  // command(2) only in knopfzeile_bauen.
  for (int i = 1; i <= 4; ++i) command_[static_cast<size_t>(i)] = new QPushButton(this);
  command(3)->setText(T("Immer den ausgewählten Drucker verwenden"));
  command(3)->setToolTip(T("Verwendet den ausgewählten Drucker für alle Ausdrucke mit diesem Programm. "));
  il->addWidget(command(3));
  text(1)->setReadOnly(true);
  text(1)->setAccessibleName(T("Ausgewählter Drucker"));
  il->addWidget(text(1));
  wl->addWidget(installiert);

  auto* verschiebung = new QGroupBox(T("Horizontale Blattverschiebung"), this);
  verschiebung->setToolTip(T("Nicht verwenden bei Bon-Drucker"));
  auto* vl = new QHBoxLayout(verschiebung);
  vl->addWidget(text(2));
  vl->addWidget(new QLabel(T("mm"), this));
  vl->addWidget(warnung(verschiebung->toolTip(), this), 1);
  wl->addWidget(verschiebung);

  auto* groesse = new QGroupBox(T("Schriftgröße"), this);
  auto* gl = new QHBoxLayout(groesse);
  gl->addWidget(text(3));
  gl->addWidget(new QLabel(T("6 bis 22"), this));
  gl->addWidget(new QLabel(T("normal=8  "), this));
  wl->addWidget(groesse);

  auto* sl = new QHBoxLayout;
  sl->addWidget(new QLabel(T("Schriftart"), this));
  combo2_ = new QComboBox(this);
  combo2_->setObjectName(QStringLiteral("Combo2"));
  // Only the fonts passed in at construction are offered; a stored font that is not among them is
  // shown as placeholder text by anzeigen.
  for (const std::string& s : schriften) combo2_->addItem(qt_text(s));
  sl->addWidget(combo2_);
  command(4)->setText(T("?"));
  command(4)->setAccessibleName(T("Hinweis zu Schriftarten"));
  sl->addWidget(command(4));
  wl->addLayout(sl);
  text(5)->hide();
  links->addWidget(windows);
}

// Ten radio buttons, one per entry of port_namen, join gruppe1_ with their index as id; that id is
// what idClicked hands to option1_gewaehlt and what anzeigen matches against d.port.
void DruckerFenster::direktdruck_bauen(QVBoxLayout* rechts) {
  // Direct printing.
  auto* direkt = new QGroupBox(T("Direkt-Druck seriell/parallel    (Bon-Drucker 40 Zeichen breit)"), this);
  direkt->setToolTip(T("Nur mit dieser Option ist die Ansteuerung einer Kassenlade möglich"));
  auto* dl = new QVBoxLayout(direkt);
  check(2)->setText(T("Direkt-Druck aktivieren( z.B. TM88II , Star SP200,TSP usw. )"));
  check(2)->setToolTip(T("Wenn Sie diese Option wählen wird der Drucker direkt angesteuert."));
  dl->addWidget(warnung(direkt->toolTip(), this));
  dl->addWidget(check(2));
  auto* ports = new QGridLayout;
  gruppe1_ = new QButtonGroup(this);
  for (int i = 0; i < 10; ++i) {
    auto* o = new QRadioButton(T(port_namen[static_cast<size_t>(i)]), this);
    o->setObjectName(QStringLiteral("Option1_%1").arg(i));
    o->setAccessibleName(T("Bon-Drucker an ") + o->text());
    option1_[static_cast<size_t>(i)] = o;
    gruppe1_->addButton(o, i);
    // Two columns of five: for example i = 7 lands in row 2, column 1.
    ports->addWidget(o, i % 5, i / 5);
  }
  dl->addLayout(ports);
  // Starts empty; anzeigen fills it with the reasons of the disabled ports and hides it when there
  // are none.
  port_gruende_ = warnung(QString(), this);
  port_gruende_->setObjectName(QStringLiteral("Portgruende"));
  dl->addWidget(port_gruende_);
  rechts->addWidget(direkt);
}

// The options are added in the order 4, 3, 9, 5, 6, then the feed field and check 7; the order of
// addWidget, not the numbers, sets what the cashier sees.
void DruckerFenster::optionen_bauen(QVBoxLayout* rechts) {
  auto* optionen = new QGroupBox(T("Diese Optionen gelten für Windows-Drucker und für Direkt-Druck."), this);
  optionen->setToolTip(
      T("Aktivieren Sie diese Optionen nur, wenn Sie die Hardware besitzen und Epson-Treiber installiert haben."));
  auto* ol = new QVBoxLayout(optionen);
  ol->addWidget(warnung(optionen->toolTip() + QLatin1Char(' ') +
                            T("Den Impuls für die Kassenlade nur mit angeschlossener Kassenlade, die "
                              "Display-Ausgabe nur mit angeschlossenem Kundendisplay einschalten."),
                        this));
  check(4)->setText(T("Bon abschneiden"));
  check(3)->setText(T("Impuls für Kassenlade (Lade auf)"));
  check(3)->setToolTip(T("Aktivieren Sie diese Option nur, wenn Sie eine Kassenlade angeschlossen haben."));
  check(9)->setText(T("Bei Zahlvorgang immer einen Bon drucken"));
  check(5)->setText(T("Logo 1 am Bonanfang drucken (Epson TM 88XX)"));
  check(6)->setText(T("Logo 2 am Bonende drucken    (Epson TM 88XX)"));
  for (int i : {4, 3, 9, 5, 6}) ol->addWidget(check(i));
  auto* fl = new QHBoxLayout;
  auto* vorschub = new QLabel(T("Zeilen-Vorschub am Bon-Ende   (0 - 10)"), this);
  vorschub->setToolTip(T("Fügt dem Bon am Ende noch Leerzeilen hinzu"));
  fl->addWidget(vorschub);
  fl->addWidget(text(4));
  ol->addLayout(fl);
  check(7)->setText(T("Kundendisplay-Ausgabe einschalten"));
  check(7)->setToolTip(T("Aktivieren Sie nur, wenn Sie ein Kundendisplay angeschlossen haben (40 Zeichen) "));
  ol->addWidget(check(7));
  rechts->addWidget(optionen);
}

// Eight Com ports in gruppe2_ with ids 0 to 7, four per row below check 8; id i is stored as it is
// in d.display_port.
void DruckerFenster::displayport_bauen(QVBoxLayout* rechts) {
  auto* display = new QGroupBox(T("Eigener Com-Port für Kundendisplay "), this);
  auto* pl = new QGridLayout(display);
  check(8)->setText(T("eigenen Com-Port für Display verwenden"));
  pl->addWidget(check(8), 0, 0, 1, 4);
  gruppe2_ = new QButtonGroup(this);
  for (int i = 0; i < 8; ++i) {
    auto* o = new QRadioButton(QStringLiteral("Com%1").arg(i + 1), this);
    o->setObjectName(QStringLiteral("Option2_%1").arg(i));
    o->setAccessibleName(T("Kundendisplay an ") + o->text());
    option2_[static_cast<size_t>(i)] = o;
    gruppe2_->addButton(o, i);
    // Row 0 holds check 8 across four columns, so for example i = 5 goes to row 2, column 1.
    pl->addWidget(o, 1 + i / 4, i % 4);
  }
  rechts->addWidget(display);
}

void DruckerFenster::knopfzeile_bauen(QVBoxLayout* haupt) {
  auto* unten = new QHBoxLayout;
  unten->addWidget(new QLabel(T("Vers.2.0"), this));
  command(1)->setText(T("Änderungen speichern"));
  command(2)->setText(T("Änderungen verwerfen"));
  unten->addStretch();
  unten->addWidget(command(1));
  unten->addWidget(command(2));
  haupt->addLayout(unten);
}

// d refers to the live settings; every lambda below writes into kasse_.einst.drucker directly, so
// the controls edit the settings before any save.
void DruckerFenster::regeln_verbinden() {
  DruckerOptionen& d = kasse_.einst.drucker;
  // A control changed by the cashier runs its rule, then the window shows the outcome; a
  // change made while showing runs nothing.
  auto regel = [this](const std::function<void()>& aktion) {
    // anzeigen calls setChecked and setText, which emit the same signals as a cashier's click;
    // this early return keeps those echoes from rewriting the settings or running rules again.
    if (zeigt_an_) return;
    aktion();
    anzeigen();
  };
  // Check 1 and check 2 share d.modus. Turning one on sets its mode, and the anzeigen that follows
  // unchecks the other; turning either off sets keiner.
  connect(check(1), &QCheckBox::toggled, this, [this, regel, &d](bool an) {
    regel([&] {
      d.modus = an ? Druckermodus::system : Druckermodus::keiner;
      check1_geaendert(kasse_, zustand_);
    });
  });
  connect(check(2), &QCheckBox::toggled, this, [this, regel, &d](bool an) {
    regel([&] {
      d.modus = an ? Druckermodus::direkt : Druckermodus::keiner;
      check2_geaendert(kasse_, zustand_);
    });
  });
  connect(gruppe1_, &QButtonGroup::idClicked, this,
          [this, regel](int i) { regel([&] { option1_gewaehlt(kasse_, zustand_, i); }); });
  connect(check(8), &QCheckBox::toggled, this, [this, regel, &d](bool an) {
    regel([&] {
      d.display_eigener_port = an;
      check8_geaendert(kasse_, zustand_, anschluss_);
    });
  });
  // The display port needs no rule function, so the id goes straight into d.display_port.
  connect(gruppe2_, &QButtonGroup::idClicked, this, [regel, &d](int i) { regel([&] { d.display_port = i; }); });
  // Pairs of check number and member pointer let the six plain on/off options share one connect
  // loop; for example check 7 writes d.display.
  const std::array<std::pair<int, bool DruckerOptionen::*>, 6> schalter = {{{3, &DruckerOptionen::lade},
                                                                            {4, &DruckerOptionen::abschneiden},
                                                                            {5, &DruckerOptionen::logo1},
                                                                            {6, &DruckerOptionen::logo2},
                                                                            {7, &DruckerOptionen::display},
                                                                            {9, &DruckerOptionen::immer_drucken}}};
  // The init-capture copies the member pointer, because a structured binding cannot itself be
  // captured before C++20.
  for (const auto& [nr, feld] : schalter)
    connect(check(nr), &QCheckBox::toggled, this, [regel, &d, feld = feld](bool an) { regel([&] { d.*feld = an; }); });
  // textActivated fires only on the cashier's choice, not on the setCurrentIndex in anzeigen.
  connect(combo2_, &QComboBox::textActivated, this,
          [regel, &d](const QString& s) { regel([&] { d.schriftart = kern_text(s); }); });
  // Unlike the switches, the text fields store the text without calling anzeigen; the zeigt_an_
  // check still ignores the redraw's own setText.
  connect(text(2), &QLineEdit::textChanged, this, [this, &d](const QString& s) {
    if (!zeigt_an_) d.verschiebung = kern_text(s);
  });
  connect(text(3), &QLineEdit::textChanged, this, [this, &d](const QString& s) {
    if (!zeigt_an_) d.schriftgroesse = kern_text(s);
  });
  connect(text(4), &QLineEdit::textChanged, this, [this, &d](const QString& s) {
    if (!zeigt_an_) d.vorschub = kern_text(s);
  });
  // The shift, size and feed fields get their key and focus handling in eventFilter.
  for (int i : {2, 3, 4}) text(i)->installEventFilter(this);
  connect(command(3), &QPushButton::clicked, this, [this, regel] {
    // Passes the name shown in combo1_ to festen_drucker_waehlen; the anzeigen inside regel then
    // shows d.fester_drucker in text(1).
    regel([this] { festen_drucker_waehlen(kasse_, zustand_, kern_text(combo1_->currentText())); });
  });
  connect(command(4), &QPushButton::clicked, this, [this] { schriften_hilfe(); });
  connect(command(1), &QPushButton::clicked, this, [this] { speichern(); });
  connect(command(2), &QPushButton::clicked, this, [this] { verwerfen(); });
}

// Refills from system_ on every call. Only an exact, case-sensitive match moves the selection to
// the current printer; otherwise the first item added stays selected.
void DruckerFenster::drucker_auflisten() {
  combo1_->clear();
  for (const std::string& name : system_.drucker()) combo1_->addItem(qt_text(name));
  int i = combo1_->findText(qt_text(system_.aktueller()), Qt::MatchExactly | Qt::MatchCaseSensitive);
  if (i >= 0) combo1_->setCurrentIndex(i);
}

// An exclusive QButtonGroup will not let its checked button be unchecked, so exclusivity is lifted
// while the states are set; with index -1 every button ends up unchecked.
void DruckerFenster::auswahl_zeigen(QButtonGroup* gruppe, int index) {
  // At most one port is chosen, and none at all is a valid state.
  gruppe->setExclusive(false);
  for (QAbstractButton* b : gruppe->buttons()) b->setChecked(gruppe->id(b) == index);
  gruppe->setExclusive(true);
}

// Every setter runs with zeigt_an_ set, and the flag must be cleared at the end, or every later
// change by the cashier would be ignored.
void DruckerFenster::anzeigen() {
  zeigt_an_ = true;
  const DruckerOptionen& d = kasse_.einst.drucker;
  check(1)->setChecked(d.modus == Druckermodus::system);
  check(2)->setChecked(d.modus == Druckermodus::direkt);
  check(3)->setChecked(d.lade);
  check(4)->setChecked(d.abschneiden);
  check(5)->setChecked(d.logo1);
  check(6)->setChecked(d.logo2);
  check(7)->setChecked(d.display);
  check(8)->setChecked(d.display_eigener_port);
  check(9)->setChecked(d.immer_drucken);
  check(4)->setEnabled(zustand_.check4_aktiv);
  // d.port holds a name; its index in port_namen picks the radio button, and a name that is not in
  // the list leaves -1, which shows no port as chosen.
  int port = -1;
  for (int i = 0; i < 10; ++i)
    if (d.port == port_namen[static_cast<size_t>(i)]) port = i;
  auswahl_zeigen(gruppe1_, port);
  auswahl_zeigen(gruppe2_, d.display_port);
  for (int i = 0; i < 10; ++i) option1(i)->setEnabled(zustand_.option1_aktiv[static_cast<size_t>(i)]);
  for (int i = 0; i < 8; ++i) option2(i)->setEnabled(zustand_.option2_aktiv[static_cast<size_t>(i)]);
  // A port that is not offered tells why when it can (for example the group its device needs).
  for (int i = 0; i < 10; ++i) option1(i)->setToolTip(qt_text(zustand_.option1_grund[static_cast<size_t>(i)]));
  for (int i = 0; i < 8; ++i) option2(i)->setToolTip(qt_text(zustand_.option1_grund[static_cast<size_t>(i)]));
  // Lists only disabled ports that have a reason, one per line as the port text, ": " and the
  // reason; with none the label is hidden.
  QStringList gruende;
  for (int i = 0; i < 10; ++i)
    if (!option1(i)->isEnabled() && !option1(i)->toolTip().isEmpty())
      gruende << option1(i)->text() + QStringLiteral(": ") + option1(i)->toolTip();
  port_gruende_->setText(gruende.join(QLatin1Char('\n')));
  port_gruende_->setVisible(!gruende.isEmpty());
  text(1)->setText(qt_text(d.fester_drucker));
  text(2)->setText(qt_text(d.verschiebung));
  text(3)->setText(qt_text(d.schriftgroesse));
  text(4)->setText(qt_text(d.vorschub));
  text(5)->setText(qt_text(d.schriftart));
  // findText gives -1 for a font that is not in the list; setCurrentIndex(-1) clears the
  // selection, so the placeholder shows the stored name instead.
  int s = combo2_->findText(qt_text(d.schriftart), Qt::MatchExactly | Qt::MatchCaseSensitive);
  combo2_->setCurrentIndex(s);
  if (s < 0) combo2_->setPlaceholderText(qt_text(d.schriftart));
  zeigt_an_ = false;
}

// Runs druckerform_aktivieren on zustand_ first, so anzeigen shows the enabled states as they are
// after that call, then brings the window to the front.
void DruckerFenster::aktivieren() {
  druckerform_aktivieren(kasse_, zustand_, anschluss_);
  anzeigen();
  raise();
  activateWindow();
}

// Every showing, including one after a save or a discard has hidden the window, runs aktivieren
// again.
void DruckerFenster::showEvent(QShowEvent* ereignis) {
  QWidget::showEvent(ereignis);
  aktivieren();
}

bool DruckerFenster::event(QEvent* ereignis) {
  // The settings file may have been read again since the window was shown.
  if (ereignis->type() == QEvent::WindowActivate) anzeigen();
  return QWidget::event(ereignis);
}

// The close event is refused, so the close button never destroys the window; it is hidden through
// verwerfen like the discard button.
void DruckerFenster::closeEvent(QCloseEvent* ereignis) {
  ereignis->ignore();
  verwerfen();
}

void DruckerFenster::speichern() {
  // Nothing is written without the owner's consent; on refusal the window stays as it is.
  if (!inhaber_erlaubt(kasse_, this)) return;
  // Both files are written even when the first fails, so what can be stored is stored.
  bool einstellungen = einstellungsdatei_speichern(kasse_);
  Ergebnis<> drucker = druck_einstellung_schreiben(kasse_);
  fehler_melden(kasse_, drucker);
  if (!einstellungen || !drucker) {
    // The failed write has been reported; the window stays open with the values typed.
    meldung(kasse_,
            "Die Druckereinstellungen sind nicht vollständig gespeichert. Die Werte bleiben im Fenster erhalten; "
            "speichern Sie erneut, wenn der Fehler behoben ist.",
            "Einstellungen übernehmen", Symbol::kritisch);
    return;
  }
  meldung(kasse_,
          "Bei einigen Druckern ist es besser den Drucker einen Moment auszuschalten ,damit ein Reset erfolgt und "
          "die Änderungen wirksam werden. ",
          "Einstellungen übernehmen", Symbol::information);
  // Only a complete save hides the window.
  hide();
}

// Discarding only hides the window and writes no file.
void DruckerFenster::verwerfen() { hide(); }

void DruckerFenster::schriften_hilfe() {
  meldung(kasse_,
          "Für den Ausdruck sind nur Mono-Schriftarten (gleiche Zeichnbreite) tauglich.\n"
          "Die Schriftarten sind Eigentum der Hersteller und können nicht mit dem Programm ausgeliefert werden.\n"
          "Laden Sie eine oder alle der nachfolgend genannten Schriftarten aus dem Internet.\n"
          "Monaco\nsaxMono\nDejaVu Sans Mono\nTeXGyreCursor\nLM Mono Caps 10\nLarabiefont\n\n"
          "Danach haben Sie eine kleine Anzahl von verschieden Schriftarten, für den Ausdruck zur Verfügung",
          "Schriftarten", Symbol::information);
}

// Handles text(2), text(3) and text(4). On a key press the character goes through vorschub_taste
// for the feed field and through verschiebung_taste for the other two: 0 swallows the key, a
// different character is inserted in its place, and the same character passes on unchanged.
bool DruckerFenster::eventFilter(QObject* objekt, QEvent* ereignis) {
  auto* feld = qobject_cast<QLineEdit*>(objekt);
  if (!feld) return QWidget::eventFilter(objekt, ereignis);
  bool vorschub = feld == text(4);
  if (ereignis->type() == QEvent::KeyPress) {
    auto* taste = static_cast<QKeyEvent*>(ereignis);
    QString t = taste->text();
    // Tab and Backtab always pass, so the field can still be left by keyboard.
    if (taste->key() == Qt::Key_Tab || taste->key() == Qt::Key_Backtab) return false;
    // Backspace is handed to the rules as '\b'; a key whose text is not exactly one Latin-1
    // character becomes 0.
    char zeichen = taste->key() == Qt::Key_Backspace ? '\b' : (t.size() == 1 ? t.at(0).toLatin1() : 0);
    if (zeichen == 0 && t.isEmpty() && taste->key() != Qt::Key_Backspace) return false;  // caret keys
    char ein = vorschub ? vorschub_taste(zeichen) : verschiebung_taste(zeichen);
    if (ein == 0) return true;
    if (ein != zeichen) {
      feld->insert(QString(QLatin1Char(ein)));
      return true;
    }
    return false;
  }
  // The shift field is corrected after every key release. setText runs only on a change, because
  // it resets the cursor and emits textChanged, which then stores the corrected value in
  // d.verschiebung.
  if (ereignis->type() == QEvent::KeyRelease && feld == text(2)) {
    QString korr = qt_text(verschiebung_korrigieren(kern_text(feld->text())));
    if (korr != feld->text()) feld->setText(korr);
  }
  // Size and feed are corrected only when their field loses focus, so a partial entry is left
  // alone while it is typed.
  if (ereignis->type() == QEvent::FocusOut && (feld == text(3) || vorschub)) {
    std::string alt = kern_text(feld->text());
    QString korr = qt_text(vorschub ? vorschub_korrigieren(alt) : groesse_korrigieren(alt));
    if (korr != feld->text()) feld->setText(korr);
  }
  return QWidget::eventFilter(objekt, ereignis);
}

}  // namespace quovana
