/*
 * Builds the settings window: group names and VAT codes on the left, function buttons on the
 * right. Name and code fields write into kasse_.einst as they are edited, the code passing through
 * satz_pruefen first, and anzeigen refills them with their signals blocked. laden runs the
 * namespace laden, redraws this window and the company-data window, and follows most button
 * actions. Windows built later attach through ansicht_einsetzen and knopf_verbinden, which enable
 * buttons left disabled at construction. Closing or the back button hides the window and shows the
 * till window when one is set.
 */
#include "ui/einstellungsfenster.h"

#include <QApplication>
#include <QCloseEvent>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QTimer>
#include <QVBoxLayout>

#include "base/dateien.h"
#include "output/bon_archiv.h"
#include "platform/text.h"
#include "register/kasse_laden.h"
#include "settings/admin_pruefung.h"
#include "settings/einstellungsdatei.h"
#include "ui/buecherknoepfe.h"
#include "ui/fensterrahmen.h"
#include "ui/firmendatenfenster.h"
#include "ui/inhaber_abfrage.h"
#include "ui/kassen_rueckkehr.h"
#include "ui/kassenfenster.h"
#include "ui/meldungen.h"

namespace quovana {

namespace {

// One row of the groups list: its frame title and the tooltips of its name and code fields.
struct Zeile {
  const char* rahmen;
  const char* name_tipp;
  const char* satz_tipp;
};

// The code hint of the rows with a free VAT code; its rates are the till's own (mwst_zeigen).
const char* const satz_hinweis = "";

// Seven rows: F5 and F6, F7 and F8, then three EAN rows. Rows whose satz_tipp is the satz_hinweis
// pointer get their tooltip from mwst_zeigen, which compares the pointer, not the text.
const Zeile zeilen[7] = {
    {"F5", "Nicht änderbar", " Nicht änderbar"},   {"F6", "Nicht änderbar", "Nicht änderbar"},
    {"F7", "Bezeichnung", satz_hinweis},           {"F8", "Bezeichnung", satz_hinweis},
    {"EAN1", "EAN mit MWST-Satz 1", satz_hinweis}, {"EAN2", "EAN mit MWST-Satz 2", satz_hinweis},
    {"EAN3", "EAN mit MWST-Satz 3", satz_hinweis},
};

// Indexed by Knopf: the text at position i belongs to the button static_cast<Knopf>(i), so this
// order must match the enum.
const char* const knopf_texte[9] = {"Firmendaten",
                                    "Bons/Abschluss ansehen/nachdrucken",
                                    "Journal-Daten",
                                    "Bon-Nr. zurücksetzen",
                                    "Hilfe",
                                    "Drucker einrichten",
                                    "Umsatz / Abschluss",
                                    "Einstellungen speichern",
                                    "Zurück zur Kasse"};

}  // namespace

// The columns are built before knoepfe_verbinden, which needs the buttons and admin_, and before
// mwst_zeigen, which needs hinweis_ and saetze_. With a null kassenfenster or kasse_beobachten
// false, nothing is attached to the till window.
EinstellungsFenster::EinstellungsFenster(Kasse& kasse, KassenFenster* kassenfenster, bool kasse_beobachten)
    : QWidget(nullptr), kasse_(kasse), kassenfenster_(kassenfenster) {
  setWindowTitle(QStringLiteral("Einstellungen"));
  setObjectName(QStringLiteral("Form2"));
  QVBoxLayout* links = linke_spalte_bauen();
  QVBoxLayout* rechts = rechte_spalte_bauen();
  knoepfe_verbinden();
  // On a small screen the window scrolls rather than cut off its lower buttons.
  auto* layout = new QHBoxLayout(rollflaeche(this));
  layout->addLayout(links, 2);
  layout->addLayout(rechts, 1);

  // Made before the first laden can run, since laden redraws it.
  firmendaten_ = new FirmendatenFenster(kasse_, this);
  if (kassenfenster_ && kasse_beobachten) an_kasse_binden();
  mwst_zeigen();
  anzeigen();
  backoffice_fenster(this, knopf(Knopf::zurueck));
}

// Builds the seven rows in the order of zeilen; index g ties each name and code field to
// gruppen_name[g] and gruppen_satz[g].
QGroupBox* EinstellungsFenster::gruppen_bauen() {
  auto* gruppen = new QGroupBox(QStringLiteral("Warengruppen----------------MWSt------"), this);
  auto* gruppen_layout = new QVBoxLayout(gruppen);
  for (int i = 0; i < 7; ++i) {
    const auto g = static_cast<size_t>(i);
    auto* rahmen = new QGroupBox(QString::fromUtf8(zeilen[g].rahmen), gruppen);
    auto* zeile = new QHBoxLayout(rahmen);
    auto* name = new QLineEdit(rahmen);
    // The field itself cuts names at 20 characters.
    name->setMaxLength(20);
    name->setAccessibleName(QString::fromUtf8(zeilen[g].rahmen) + QStringLiteral(" Bezeichnung"));
    name->setToolTip(QString::fromUtf8(zeilen[g].name_tipp));
    name->setStyleSheet(QStringLiteral("background-color: #FFFFC0;"));
    name->installEventFilter(this);
    auto* satz = new QLineEdit(rahmen);
    satz->setAccessibleName(QString::fromUtf8(zeilen[g].rahmen) + QStringLiteral(" MWSt-Code"));
    satz->setToolTip(QString::fromUtf8(zeilen[g].satz_tipp));
    satz->setStyleSheet(QStringLiteral("background-color: #FFC0C0;"));
    satz->setMaximumWidth(60);
    satz->installEventFilter(this);
    zeile->addWidget(name, 1);
    zeile->addWidget(satz);
    // The EAN groups are fixed: their rows are shown greyed.
    if (i >= 4) rahmen->setEnabled(false);
    namen_[g] = name;
    saetze_[g] = satz;
    gruppen_layout->addWidget(rahmen);
    // textEdited fires only on the user's edits, so the setText calls in anzeigen and
    // satz_geaendert write nothing back.
    connect(name, &QLineEdit::textEdited, this,
            [this, g](const QString& t) { kasse_.einst.gruppen_name[g] = kern_text(t); });
    // i is captured by value, so each lambda keeps its own row.
    connect(satz, &QLineEdit::textEdited, this, [this, i](const QString& t) { satz_geaendert(i, t); });
  }
  return gruppen;
}

QVBoxLayout* EinstellungsFenster::linke_spalte_bauen() {
  QGroupBox* gruppen = gruppen_bauen();
  auto* mwst_rahmen = new QGroupBox(QStringLiteral("MWST-Sätze"), this);
  auto* mwst_layout = new QHBoxLayout(mwst_rahmen);
  mwst_ = new QLabel(mwst_rahmen);
  mehr_infos_ = new QPushButton(QStringLiteral("Mehr Infos"), mwst_rahmen);
  mwst_layout->addWidget(mwst_, 1);
  mwst_layout->addWidget(mehr_infos_);
  connect(mehr_infos_, &QPushButton::clicked, this, [this] { infos_zeigen(); });

  // What the fields' tooltips say is also shown: a touch screen has no hovering.
  auto* hinweis = new QLabel(this);
  hinweis->setObjectName(QStringLiteral("Hinweis"));
  hinweis->setWordWrap(true);
  hinweis_ = hinweis;

  // stammdaten_ wraps everything of the left column, so an inserted view can take its place by
  // hiding this one widget.
  stammdaten_ = new QWidget(this);
  auto* stamm = new QVBoxLayout(stammdaten_);
  stamm->setContentsMargins(0, 0, 0, 0);
  stamm->addWidget(gruppen, 1);
  stamm->addWidget(hinweis);
  stamm->addWidget(mwst_rahmen);
  auto* links = new QVBoxLayout;
  links->addWidget(stammdaten_, 1);
  // Kept so ansicht_einsetzen can add a panel below stammdaten_.
  links_ = links;
  return links;
}

QVBoxLayout* EinstellungsFenster::rechte_spalte_bauen() {
  auto* rechts = new QVBoxLayout;
  // Nine buttons in knopf_texte order; the admin check box is inserted right after the save
  // button.
  for (size_t i = 0; i < 9; ++i) {
    auto* b = new QPushButton(QString::fromUtf8(knopf_texte[i]), this);
    b->setMinimumHeight(40);
    knoepfe_[i] = b;
    rechts->addWidget(b);
    if (static_cast<Knopf>(i) == Knopf::speichern) {
      admin_ = new QCheckBox(QStringLiteral("Administrator-Überprüfung"), this);
      rechts->addWidget(admin_);
    }
  }
  // Extra income and expenses, shown and usable (their window is connected by the program).
  auto* zusatz = new QGroupBox(QStringLiteral("Zusätzliche Einnahmen/Ausgaben"), this);
  auto* zusatz_layout = new QHBoxLayout(zusatz);
  einnahmen_ = new QPushButton(QStringLiteral("Einnahmen"), zusatz);
  ausgaben_ = new QPushButton(QStringLiteral("Ausgaben"), zusatz);
  zusatz_layout->addWidget(einnahmen_);
  zusatz_layout->addWidget(ausgaben_);
  rechts->addWidget(zusatz);
  // The optional owner PIN, asked before the closing, the receipt-number reset, saving, deleting.
  auto* pin = new QPushButton(QStringLiteral("Inhaber-PIN"), this);
  pin->setObjectName(QStringLiteral("inhaber_pin"));
  connect(pin, &QPushButton::clicked, this, [this] { inhaber_pin_einrichten(kasse_, this); });
  rechts->addWidget(pin);
  rechts->addWidget(daten_pruefen_knopf(kasse_, this));
  rechts->addStretch();
  return rechts;
}

void EinstellungsFenster::knoepfe_verbinden() {
  // Windows that arrive later: placed now, enabled when their window is connected.
  for (Knopf k : {Knopf::bons, Knopf::journal, Knopf::hilfe, Knopf::drucker, Knopf::umsatz})
    knopf(k)->setEnabled(false);

  // Both windows hide while the company data are edited; laden follows once oeffnen has returned.
  connect(knopf(Knopf::firmendaten), &QPushButton::clicked, this, [this] {
    hide();
    if (kassenfenster_) kassenfenster_->hide();
    firmendaten_->oeffnen();
    laden();
  });
  connect(knopf(Knopf::zurueck), &QPushButton::clicked, this, [this] { zurueck_zur_kasse(); });
  // The receipt number is reset only after the owner check; abarbeiten and laden follow in that
  // order.
  connect(knopf(Knopf::bon_nr), &QPushButton::clicked, this, [this] {
    if (!inhaber_erlaubt(kasse_, this)) return;
    bon_ruecksetzen(kasse_);
    abarbeiten(kasse_);
    laden();
  });
  connect(knopf(Knopf::speichern), &QPushButton::clicked, this, [this] { einstellungen_speichern(); });

  // The check box starts from what admin_pruefung_an reports for the data folder.
  admin_->setChecked(admin_pruefung_an(kasse_.umg->ordner));
  connect(admin_, &QCheckBox::clicked, this, [this](bool an) { admin_geklickt(an); });
}

// The callback runs laden and then redraws the till window through kassenfenster_->anzeigen.
void EinstellungsFenster::an_kasse_binden() {
  new KassenRueckkehr(kassenfenster_, this, [this] {
    laden();
    kassenfenster_->anzeigen();
  });
  // A request from the till for the settings hides the till and opens this window.
  connect(kassenfenster_, &KassenFenster::einstellungen_gewuenscht, this, [this] {
    kassenfenster_->hide();
    oeffnen();
  });
}

// Takes one panel only: a null panel or a second call is ignored. From then on eventFilter swaps
// stammdaten_ and the panel as the panel is shown or hidden; at first stammdaten_ is visible only
// when the panel is hidden.
void EinstellungsFenster::ansicht_einsetzen(QWidget* panel) {
  if (!panel || ansicht_) return;
  ansicht_ = panel;
  links_->addWidget(panel, 1);
  panel->installEventFilter(this);
  stammdaten_->setVisible(panel->isHidden());
}

// Enables a button that knoepfe_verbinden left disabled and connects it; laden runs after every
// call of the action.
void EinstellungsFenster::knopf_verbinden(Knopf k, std::function<void()> aktion) {
  QPushButton* b = knopf(k);
  b->setEnabled(true);
  connect(b, &QPushButton::clicked, this, [this, aktion = std::move(aktion)] {
    aktion();
    laden();
  });
}

// The qualified call reaches the namespace function laden rather than this member; its messages
// are shown, then both windows redraw. The display timers are started only when the customer
// display is on and a starter has been set.
void EinstellungsFenster::laden() {
  zeigen(kasse_, quovana::laden(kasse_).meldungen);
  anzeigen();
  firmendaten_->anzeigen();
  if (kasse_.einst.drucker.display && display_timer_starten) display_timer_starten();
}

void EinstellungsFenster::anzeigen() {
  for (size_t i = 0; i < 7; ++i) {
    // Values from the file have passed the code rule already; no second message.
    QSignalBlocker sperre_name(namen_[i]);
    QSignalBlocker sperre_satz(saetze_[i]);
    namen_[i]->setText(qt_text(kasse_.einst.gruppen_name[i]));
    saetze_[i]->setText(qt_text(kasse_.einst.gruppen_satz[i]));
  }
}

// Refills the fields before showing, so the window shows the current kasse_.einst rather than what
// it held when it was last hidden.
void EinstellungsFenster::oeffnen() {
  anzeigen();
  show();
  raise();
  activateWindow();
}

void EinstellungsFenster::mwst_zeigen() {
  mwst_->setText(qt_text("1=" + kasse_.satza + "  2=" + kasse_.satzb + "   3=" + kasse_.satzc));
  // What each code means, with the rates in force: a fixed "3=9%" would tell the owner a rate
  // the till does not book.
  const QString codes = qt_text("1=" + kasse_.satza + " ;  2=" + kasse_.satzb + "  ; 3=" + kasse_.satzc +
                                "   Bei Nichtbelegung 0 eintragen");
  hinweis_->setText(QStringLiteral("F5 und F6: Bezeichnung nicht änderbar.   MWSt-Code: ") + codes);
  // Only rows whose satz_tipp is the satz_hinweis pointer get the codes as tooltip; F5 and F6 keep
  // their fixed text.
  for (size_t g = 0; g < 7; ++g)
    if (zeilen[g].satz_tipp == satz_hinweis) saetze_[g]->setToolTip(codes);
}

// The code is checked and the result reported, then satz is stored as it stands after that call,
// whatever the check said; the field is rewritten to match and fully selected, so the next key
// replaces it.
void EinstellungsFenster::satz_geaendert(int gruppe, const QString& text) {
  std::string satz = kern_text(text);
  fehler_melden(kasse_, satz_pruefen(satz));
  const auto g = static_cast<size_t>(gruppe);
  kasse_.einst.gruppen_satz[g] = satz;
  QLineEdit* feld = saetze_[g];
  // Blocked so the rewrite emits no signal.
  QSignalBlocker sperre(feld);
  if (feld->text() != qt_text(satz)) feld->setText(qt_text(satz));
  feld->selectAll();
}

// The wait cursor covers admin_pruefung_setzen only. On failure the box is reset from what
// admin_pruefung_an reports, so it never shows a state that was not set.
void EinstellungsFenster::admin_geklickt(bool an) {
  QApplication::setOverrideCursor(Qt::WaitCursor);
  Ergebnis<> gesetzt = admin_pruefung_setzen(kasse_, an);
  QApplication::restoreOverrideCursor();
  fehler_melden(kasse_, gesetzt);
  if (!gesetzt) admin_->setChecked(admin_pruefung_an(kasse_.umg->ordner));
}

void EinstellungsFenster::zurueck_zur_kasse() {
  hide();
  if (!kassenfenster_) return;
  // The till reads the settings file again as it becomes active.
  kasse_.fokus = 0;
  kassenfenster_->show();
  kassenfenster_->raise();
  kassenfenster_->activateWindow();
  // Focus goes to the till's first field, matching kasse_.fokus = 0.
  kassenfenster_->feld(0)->setFocus();
}

// Answering no skips the save but still runs laden; only a failed save returns before laden.
void EinstellungsFenster::einstellungen_speichern() {
  if (!inhaber_erlaubt(kasse_, this)) return;
  if (frage(kasse_,
            "Möchten Sie Änderungen in den Einstellungen speichern ?  WICHTIG !!!!  Sie sollten danach "
            "unbedingt Quovana beenden und neu starten.",
            "Zurück zur Kasse", Knoepfe::ja_nein)) {
    // A save that failed keeps the typed values in the fields for another try.
    if (!einstellungsdatei_speichern(kasse_)) return;
  }
  laden();
}

void EinstellungsFenster::infos_zeigen() {
  meldung(kasse_,
          "Weitere Infos zu den MWSt-Sätzen\n"
          "-------------------------------------\n"
          "Für die Einstellungen der MWST können nur die Ziffern 1 bis 3 verwendet werden. Je nach "
          "eingestellten Ländercode bedeutet 1=voller Satz, 2=verminderter Satz, 3=ohne MWST.\n"
          "\n"
          "Ländereinstellungen\n"
          "-------------------\n"
          "Die MWST-Sätze richten sich nach der Sprach- und Ländereinstellung der Sitzung, unter der Quovana "
          "läuft (Variable LANG, oder LC_ALL wenn gesetzt). Stellen Sie in den Spracheinstellungen Ihrer "
          "Arbeitsumgebung das Land ein oder starten Sie Quovana mit der passenden Einstellung, und starten Sie "
          "das Programm danach neu:\n"
          "(Beispiel für deutsche MWST-Sätze)  LANG=de_DE.UTF-8\n"
          "(Beispiel für österreichische MWST-Sätze)  LANG=de_AT.UTF-8\n"
          "(Beispiel für Schweizer MWST-Sätze)  LANG=de_CH.UTF-8\n"
          "usw.\n"
          "So können fast alle europäischen MWST-Sätze eingestellt werden und das Programm kann in "
          "vielen Ländern eingesetzt werden.",
          "Infos", Symbol::keins);
}

// Every activation rebuilds the rate texts from kasse_.satza, satzb and satzc.
bool EinstellungsFenster::event(QEvent* ereignis) {
  if (ereignis->type() == QEvent::WindowActivate) mwst_zeigen();
  return QWidget::event(ereignis);
}

// For the inserted view it swaps stammdaten_ on Show and Hide and returns false, so the view still
// receives its events; for the line edits it selects all text on focus.
bool EinstellungsFenster::eventFilter(QObject* objekt, QEvent* ereignis) {
  if (ansicht_ && objekt == ansicht_) {
    if (ereignis->type() == QEvent::Show) stammdaten_->hide();
    // A Hide also arrives when the whole window is hidden; isVisibleTo(this) stays true then, so
    // stammdaten_ stays hidden behind the view.
    if (ereignis->type() == QEvent::Hide && !ansicht_->isVisibleTo(this)) stammdaten_->show();
    return false;
  }
  if (ereignis->type() == QEvent::FocusIn) {
    if (auto* feld = qobject_cast<QLineEdit*>(objekt)) {
      // After the click that gave the focus, so the click does not undo the selection.
      QTimer::singleShot(0, feld, [feld] { feld->selectAll(); });
    }
  }
  return QWidget::eventFilter(objekt, ereignis);
}

// The close is refused so the window is not destroyed; it returns to the till like the back
// button.
void EinstellungsFenster::closeEvent(QCloseEvent* ereignis) {
  ereignis->ignore();
  zurueck_zur_kasse();
}

}  // namespace quovana
