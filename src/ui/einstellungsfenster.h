#pragma once
// The settings window "Einstellungen": names and VAT codes of the groups, the rates in force,
// and the hub to the company data and the back-office windows. Its fields are the working
// copy `Kasse::einst`; the settings file is read and written by src/settings.
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWidget>
#include <array>
#include <functional>

#include "register/kasse.h"

namespace quovana {

class FirmendatenFenster;
class KassenFenster;

class EinstellungsFenster : public QWidget {
  Q_OBJECT
 public:
  // The buttons of the right column, top to bottom.
  enum class Knopf { firmendaten, bons, journal, bon_nr, hilfe, drucker, umsatz, speichern, zurueck };

  // Opens when `kassenfenster` asks for the settings; every return to `kassenfenster` reads
  // the settings file again. Without `kasse_beobachten` the window leaves both to the program,
  // which then builds it only when it is first asked for.
  EinstellungsFenster(Kasse& kasse, KassenFenster* kassenfenster, bool kasse_beobachten = true);

  // Reads the settings file into the working copy and the till, shows it, and starts the
  // customer display when it is switched on.
  void laden();
  // Shows the working copy in the fields of this window and of the company data window.
  void anzeigen();
  // Shows this window (the till hides itself first).
  void oeffnen();

  QPushButton* knopf(Knopf k) { return knoepfe_[static_cast<size_t>(k)]; }
  // Gives a button whose window comes later its action: it is enabled, and after the action
  // the settings file is read again, as after every button of this window.
  void knopf_verbinden(Knopf k, std::function<void()> aktion);

  QLineEdit* namensfeld(int gruppe) { return namen_[static_cast<size_t>(gruppe)]; }
  QLineEdit* satzfeld(int gruppe) { return saetze_[static_cast<size_t>(gruppe)]; }
  QLabel* mwst_anzeige() { return mwst_; }
  QPushButton* mehr_infos() { return mehr_infos_; }
  QCheckBox* admin_pruefung() { return admin_; }
  FirmendatenFenster* firmendaten() { return firmendaten_; }
  // The group "Zusätzliche Einnahmen/Ausgaben": its buttons "Einnahmen" and "Ausgaben".
  QPushButton* einnahmen() { return einnahmen_; }
  QPushButton* ausgaben() { return ausgaben_; }

  // Puts the receipt viewer panel into the left column: while it is shown it takes the place of
  // the groups and rates, the buttons on the right stay usable.
  void ansicht_einsetzen(QWidget* panel);

  // Starts the customer-display timer; set by whoever owns the display.
  std::function<void()> display_timer_starten;

 protected:
  bool event(QEvent* ereignis) override;
  bool eventFilter(QObject* objekt, QEvent* ereignis) override;
  void closeEvent(QCloseEvent* ereignis) override;

 private:
  QGroupBox* gruppen_bauen();
  QVBoxLayout* linke_spalte_bauen();
  QVBoxLayout* rechte_spalte_bauen();
  void knoepfe_verbinden();
  void an_kasse_binden();
  void mwst_zeigen();
  void satz_geaendert(int gruppe, const QString& text);
  void admin_geklickt(bool an);
  void zurueck_zur_kasse();
  void einstellungen_speichern();
  void infos_zeigen();

  Kasse& kasse_;
  KassenFenster* kassenfenster_;
  FirmendatenFenster* firmendaten_ = nullptr;
  std::array<QLineEdit*, 7> namen_{};
  std::array<QLineEdit*, 7> saetze_{};
  std::array<QPushButton*, 9> knoepfe_{};
  QLabel* mwst_ = nullptr;
  QLabel* hinweis_ = nullptr;  // the meaning of the VAT codes, under the groups
  QPushButton* mehr_infos_ = nullptr;
  QCheckBox* admin_ = nullptr;
  QPushButton *einnahmen_ = nullptr, *ausgaben_ = nullptr;
  QWidget* stammdaten_ = nullptr;  // the groups and the rates: the left column
  QWidget* ansicht_ = nullptr;     // the receipt viewer panel, when placed
  QVBoxLayout* links_ = nullptr;
};

}  // namespace quovana
