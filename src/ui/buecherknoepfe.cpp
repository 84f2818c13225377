/*
 * Makes the buttons for the books check and the tax export, and the group of till-id and
 * tax-number fields. The check button runs buecher_pruefen on the shop folder and reports in a
 * message box. The export button asks for a period and folder through exportwahl_fragen, which
 * starts as the dialog here and can be replaced, then calls dsfinvk_schreiben and reports its
 * answer. SteuerdatenFelder reads the tax data in anzeigen and writes it back in speichern, with
 * the till id locked once the posting log folder holds anything.
 */
#include "ui/buecherknoepfe.h"

#include <QDateEdit>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "base/dateien.h"
#include "base/zahltext.h"
#include "platform/buecher_aufruf.h"
#include "platform/text.h"
#include "pruefung/buecherpruefung.h"
#include "settings/steuerdaten.h"
#include "ui/fensterrahmen.h"
#include "ui/meldungen.h"

namespace quovana {

namespace {

// The period (this year up to today by default) and the folder, in one small dialog.
std::optional<Exportwahl> exportwahl_dialog(QWidget* fenster) {
  // All widgets are children of this stack dialog and go with it on return, so their values are
  // read before that.
  QDialog d(fenster);
  d.setWindowTitle(QStringLiteral("Steuerexport (DSFinV-K)"));
  const QDate heute = QDate::currentDate();
  // The start defaults to day one of the current year, the end to today.
  auto* von = new QDateEdit(QDate(heute.year(), 1, 1), &d);
  auto* bis = new QDateEdit(heute, &d);
  for (auto* e : {von, bis}) {
    e->setCalendarPopup(true);
    e->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
  }
  von->setAccessibleName(QStringLiteral("Von"));
  bis->setAccessibleName(QStringLiteral("Bis"));
  auto* ordner = new QLineEdit(&d);
  ordner->setAccessibleName(QStringLiteral("Zielordner"));
  auto* waehlen = new QPushButton(QStringLiteral("Ordner wählen …"), &d);
  waehlen->setAccessibleName(waehlen->text());
  // A cancelled folder dialog returns an empty string and leaves the field as it was.
  QObject::connect(waehlen, &QPushButton::clicked, &d, [&] {
    const QString o =
        QFileDialog::getExistingDirectory(&d, QStringLiteral("Leeren Ordner für den Steuerexport wählen"));
    if (!o.isEmpty()) ordner->setText(o);
  });
  auto* knoepfe = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &d);
  knoepfe->button(QDialogButtonBox::Ok)->setText(QStringLiteral("Exportieren"));
  knoepfe->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Abbrechen"));
  for (auto* b : knoepfe->buttons()) b->setAccessibleName(b->text());
  // Without a folder there is nowhere to write to: "Exportieren" (and Enter) waits for one
  // instead of closing the dialog with nothing done and nothing said.
  QPushButton* exportieren = knoepfe->button(QDialogButtonBox::Ok);
  // Whitespace alone counts as empty, so a field of spaces keeps the button off as well.
  const auto ordner_folgen = [ordner, exportieren] { exportieren->setEnabled(!ordner->text().trimmed().isEmpty()); };
  QObject::connect(ordner, &QLineEdit::textChanged, &d, ordner_folgen);
  // Called once so the button starts disabled, since the field starts empty.
  ordner_folgen();
  QObject::connect(knoepfe, &QDialogButtonBox::accepted, &d, &QDialog::accept);
  QObject::connect(knoepfe, &QDialogButtonBox::rejected, &d, &QDialog::reject);
  auto* zeile = new QHBoxLayout;
  zeile->addWidget(ordner, 1);
  zeile->addWidget(waehlen);
  auto* form = new QFormLayout;
  form->addRow(QStringLiteral("Von"), von);
  form->addRow(QStringLiteral("Bis"), bis);
  form->addRow(QStringLiteral("Zielordner"), zeile);
  auto* layout = new QVBoxLayout(&d);
  layout->addWidget(new QLabel(QStringLiteral("Die Tagesabschlüsse des Zeitraums werden in einen leeren Ordner "
                                              "geschrieben. Die Kasse arbeitet ohne TSE; der Export vermerkt das."),
                               &d));
  layout->addLayout(form);
  layout->addWidget(knoepfe);
  // Touch sizes, Escape and Enter as in every window of the back office.
  backoffice_fenster(&d, knoepfe->button(QDialogButtonBox::Cancel), knoepfe->button(QDialogButtonBox::Ok));
  // The folder is checked again after exec; cancelling or an empty folder gives nullopt, and the
  // folder text is passed on untrimmed.
  if (d.exec() != QDialog::Accepted || ordner->text().trimmed().isEmpty()) return std::nullopt;
  return Exportwahl{von->date().year(),  von->date().month(), von->date().day(), bis->date().year(),
                    bis->date().month(), bis->date().day(),   ordner->text()};
}

void daten_pruefen(Kassendaten& k) {
  const Pruefbefund b = buecher_pruefen(k.umg->ordner);
  // in_ordnung picks only the icon, information or critical; the text comes from pruefbefund_text
  // either way.
  meldung(k, pruefbefund_text(b), "Daten prüfen", b.in_ordnung ? Symbol::information : Symbol::kritisch);
}

void steuerexport(Kassendaten& k, QWidget* fenster) {
  // Asks through exportwahl_fragen, not the dialog directly, so a replaced function answers
  // instead.
  const auto wahl = exportwahl_fragen(fenster);
  if (!wahl) return;
  const std::string titel = "Steuerexport (DSFinV-K)";
  // A start after the end is refused before anything is written; the same day for both passes.
  if (QDate(wahl->von_jahr, wahl->von_monat, wahl->von_tag) > QDate(wahl->bis_jahr, wahl->bis_monat, wahl->bis_tag))
    return meldung(k, "Der erste Tag liegt nach dem zweiten.", titel, Symbol::kritisch);
  const std::filesystem::path ziel = wahl->ziel.toStdString();
  Exportumfang u;
  // Both bounds are whole days at 0:00:00; u is handed to the writer and afterwards described by
  // export_meldung, while a non-empty return is the reason for failure.
  const std::string grund = dsfinvk_schreiben(k.umg->ordner, export_stammdaten(k.umg->ordner),
                                              {wahl->von_jahr, wahl->von_monat, wahl->von_tag, 0, 0, 0},
                                              {wahl->bis_jahr, wahl->bis_monat, wahl->bis_tag, 0, 0, 0}, ziel, u);
  if (grund.empty())
    meldung(k, export_meldung(ziel, u), titel, Symbol::information);
  else
    meldung(k, grund, titel, Symbol::kritisch);
}

}  // namespace

// Starts as the dialog; assigning another function changes what steuerexport asks.
std::function<std::optional<Exportwahl>(QWidget*)> exportwahl_fragen = exportwahl_dialog;

QPushButton* daten_pruefen_knopf(Kassendaten& k, QWidget* fenster) {
  auto* b = new QPushButton(QStringLiteral("Daten prüfen"), fenster);
  b->setAccessibleName(b->text());
  // The connection's context is fenster, so it ends with that window; k is captured by reference
  // and must outlive it.
  QObject::connect(b, &QPushButton::clicked, fenster, [&k] { daten_pruefen(k); });
  return b;
}

QPushButton* steuerexport_knopf(Kassendaten& k, QWidget* fenster) {
  auto* b = new QPushButton(QStringLiteral("Steuerexport (DSFinV-K)"), fenster);
  b->setAccessibleName(b->text());
  QObject::connect(b, &QPushButton::clicked, fenster, [&k, fenster] { steuerexport(k, fenster); });
  return b;
}

SteuerdatenFelder::SteuerdatenFelder(QWidget* eltern) : QGroupBox(QStringLiteral("Kasse und Steuer"), eltern) {
  auto* form = new QFormLayout(this);
  kassen_id_ = new QLineEdit(this);
  // The id's length cap comes from kassen_id_hoechstens; 20 and 15 below cap the two tax numbers.
  kassen_id_->setMaxLength(static_cast<int>(kassen_id_hoechstens));
  breit_fuer(kassen_id_, 45, QLatin1Char('8'));  // a till id as the till makes it: "Kasse-", 32 and 6 digits
  steuernummer_ = new QLineEdit(this);
  steuernummer_->setMaxLength(20);
  ust_id_ = new QLineEdit(this);
  ust_id_->setMaxLength(15);
  // Each caption serves as row label, accessible name and object name, so a field can be found by
  // that name.
  for (auto [feld, name] : {std::pair{kassen_id_, "Kassen-ID"}, std::pair{steuernummer_, "Steuernummer"},
                            std::pair{ust_id_, "USt-IdNr."}}) {
    feld->setAccessibleName(QString::fromUtf8(name));
    feld->setObjectName(QString::fromUtf8(name));
    form->addRow(QString::fromUtf8(name), feld);
  }
}

// Nothing is written here; when reading fails the message is shown and the fields show d as the
// failed read left it.
void SteuerdatenFelder::anzeigen(Kassendaten& k) {
  Steuerdaten d;
  // Showing the window writes nothing: a till id not yet stored is shown as it will be made,
  // and stored by the window's save.
  if (!datei_vorhanden(k.umg->ordner / steuerdaten_datei))
    d.kassen_id = kassen_id_erzeugen();
  else if (Ergebnis<> r = steuerdaten_lesen(k.umg->ordner, d); !r)
    meldung(k, utf8(r.grund()), "Firmendaten", Symbol::kritisch);
  kassen_id_->setText(qt_text(d.kassen_id));
  // Every record of the posting log names the till id: once there is a log it stays as it is.
  std::error_code f;
  // The error_code overload does not throw: a missing or unreadable log folder sets f and counts
  // as no log, so the id stays editable.
  const bool protokoll = !std::filesystem::is_empty(k.umg->ordner / "daten" / "protokoll", f) && !f;
  kassen_id_->setReadOnly(protokoll);
  kassen_id_->setToolTip(protokoll ? QStringLiteral("Die Kassen-ID steht in jedem Satz des Buchungsprotokolls und "
                                                    "bleibt daher unverändert.")
                                   : QString());
  steuernummer_->setText(qt_text(d.steuernummer));
  ust_id_->setText(qt_text(d.ust_id));
}

bool SteuerdatenFelder::speichern(Kassendaten& k) {
  // The three fields are stored as typed, converted by kern_text, with no check made here.
  const Steuerdaten d{kern_text(kassen_id_->text()), kern_text(steuernummer_->text()), kern_text(ust_id_->text())};
  Ergebnis<> r = steuerdaten_speichern(k.umg->ordner, d);
  if (!r) meldung(k, utf8(r.grund()), "Firmendaten", Symbol::kritisch);
  // A refused save gives false, after its message has been shown.
  return r.ok();
}

}  // namespace quovana
