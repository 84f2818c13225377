/*
 * Handles the owner PIN for the windows. `pin_fuer` keeps a single `InhaberPin` in a static for
 * the current program folder, so its lock state lasts across questions. `pin_eingeben` takes a
 * queued test entry when there is one and otherwise shows a password box. `pin_abfragen` first
 * checks the lock, then asks once and turns the check result into a message. `inhaber_erlaubt` and
 * `inhaber_pin_einrichten` build on these two steps.
 */
#include "ui/inhaber_abfrage.h"

#include <QInputDialog>
#include <QLineEdit>
#include <memory>

#include "base/kassendaten.h"
#include "base/zahltext.h"
#include "settings/inhaber_pin.h"
#include "ui/meldungen.h"

namespace quovana {

// Definition of the test queue; it is read from the front, one entry per question.
std::deque<std::optional<std::string>> naechste_pin_eingaben;

namespace {

// The PIN of the program folder; a new one only when the folder changes (window tests).
InhaberPin& pin_fuer(const Kassendaten& k) {
  // Replacing the static object when the folder changes also drops the previous folder's lock
  // state; without an environment the folder is ".".
  static std::unique_ptr<InhaberPin> pin;
  static std::filesystem::path ordner;
  const std::filesystem::path jetzt = k.umg ? k.umg->ordner : std::filesystem::path(".");
  if (!pin || ordner != jetzt) {
    pin = std::make_unique<InhaberPin>(jetzt);
    ordner = jetzt;
  }
  return *pin;
}

std::optional<std::string> pin_eingeben(QWidget* eltern, const QString& frage) {
  if (!naechste_pin_eingaben.empty()) {
    // A queued `nullopt` is passed on unchanged and counts as a cancelled question.
    auto e = naechste_pin_eingaben.front();
    naechste_pin_eingaben.pop_front();
    return e;
  }
  QInputDialog d(eltern);
  d.setWindowTitle(QStringLiteral("Inhaber-PIN"));
  d.setLabelText(frage);
  d.setTextEchoMode(QLineEdit::Password);
  // Digits-only is an input hint, so any accepted text still reaches `pruefen` or `gueltig`.
  d.setInputMethodHints(Qt::ImhDigitsOnly);
  d.setOkButtonText(QStringLiteral("OK"));
  d.setCancelButtonText(QStringLiteral("Abbrechen"));
  d.setAccessibleName(QStringLiteral("Inhaber-PIN"));
  // Cancel or closing the box gives `nullopt`, while an accepted empty box gives an empty string;
  // `inhaber_pin_einrichten` relies on this difference.
  if (d.exec() != QDialog::Accepted) return std::nullopt;
  return d.textValue().toStdString();
}

// Asks until the PIN is right, wrong, or the question is cancelled; shows why it failed.
bool pin_abfragen(Kassendaten& k, QWidget* eltern, InhaberPin& pin, const QString& frage) {
  // While locked, the input box is never shown, and the message gives the seconds left.
  if (int s = pin.sperre_sekunden(); s > 0) {
    meldung(k,
            "Nach drei falschen PINs ist diese Aktion gesperrt. Bitte versuchen Sie es in " + std::to_string(s) +
                " Sekunden erneut.",
            "Inhaber-PIN", Symbol::kritisch);
    return false;
  }
  std::optional<std::string> eingabe = pin_eingeben(eltern, frage);
  if (!eingabe) return false;
  switch (pin.pruefen(*eingabe)) {
    case InhaberPin::Pruefung::richtig:
      return true;
    case InhaberPin::Pruefung::falsch:
      // Checking the lock again after a wrong PIN tells the entry that started the lock apart from
      // an ordinary wrong one.
      if (pin.sperre_sekunden() > 0)
        meldung(k, "Die PIN ist falsch. Nach drei falschen PINs ist diese Aktion für eine Minute gesperrt.",
                "Inhaber-PIN", Symbol::kritisch);
      else
        meldung(k, "Die PIN ist falsch.", "Inhaber-PIN", Symbol::kritisch);
      return false;
    case InhaberPin::Pruefung::gesperrt:
      meldung(k, "Nach drei falschen PINs ist diese Aktion für eine Minute gesperrt.", "Inhaber-PIN", Symbol::kritisch);
      return false;
    case InhaberPin::Pruefung::defekt:
      meldung(k,
              "Die PIN-Datei daten/inhaber.pin ist beschädigt. Der Inhaber kann sie löschen und die PIN in den "
              "Einstellungen neu setzen.",
              "Inhaber-PIN", Symbol::kritisch);
      return false;
  }
  // Reached only when `pruefen` returns a value outside the four cases handled above.
  return false;
}

}  // namespace

bool inhaber_erlaubt(Kassendaten& k, QWidget* eltern) {
  InhaberPin& pin = pin_fuer(k);
  // With no PIN set, every protected action is allowed without a question.
  if (!pin.gesetzt()) return true;
  return pin_abfragen(k, eltern, pin, QStringLiteral("Bitte die Inhaber-PIN eingeben:"));
}

void inhaber_pin_einrichten(Kassendaten& k, QWidget* eltern) {
  InhaberPin& pin = pin_fuer(k);
  // When a PIN exists, a wrong, locked or cancelled answer to the current PIN ends here with
  // nothing changed.
  if (pin.gesetzt() && !pin_abfragen(k, eltern, pin, QStringLiteral("Bitte die bisherige Inhaber-PIN eingeben:")))
    return;
  std::optional<std::string> neu = pin_eingeben(
      eltern, QStringLiteral("Neue Inhaber-PIN (4 bis 12 Ziffern); leer lassen, um die PIN auszuschalten:"));
  if (!neu) return;
  // An accepted empty entry switches the PIN off; when none is set there is nothing to remove and
  // no message.
  if (neu->empty()) {
    if (!pin.gesetzt()) return;
    Ergebnis<> weg = pin.entfernen();
    if (weg)
      meldung(k, "Die Inhaber-PIN ist ausgeschaltet.", "Inhaber-PIN", Symbol::information);
    else if (k.umg && k.umg->dialoge)
      k.umg->dialoge->meldung(weg.grund(), w1252("Inhaber-PIN"), Symbol::kritisch);
    return;
  }
  // The format is checked before the repeat question, so an invalid PIN is never asked for twice.
  if (!InhaberPin::gueltig(*neu)) {
    meldung(k, "Die PIN muss aus 4 bis 12 Ziffern bestehen.", "Inhaber-PIN", Symbol::kritisch);
    return;
  }
  std::optional<std::string> wiederholt = pin_eingeben(eltern, QStringLiteral("Neue Inhaber-PIN wiederholen:"));
  if (!wiederholt) return;
  // A mismatch leaves the stored PIN as it was.
  if (*wiederholt != *neu) {
    meldung(k, "Die beiden Eingaben stimmen nicht überein. Die PIN bleibt unverändert.", "Inhaber-PIN",
            Symbol::kritisch);
    return;
  }
  Ergebnis<> gesetzt = pin.setzen(*neu);
  if (gesetzt)
    meldung(k,
            "Die Inhaber-PIN ist gesetzt. Sie wird vor dem Abschluss, dem Zurücksetzen der Bon-Nummern, dem "
            "Speichern der Einstellungen und dem Löschen von Artikeln abgefragt.",
            "Inhaber-PIN", Symbol::information);
  else if (k.umg && k.umg->dialoge)
    k.umg->dialoge->meldung(gesetzt.grund(), w1252("Inhaber-PIN"), Symbol::kritisch);
}

}  // namespace quovana
