#pragma once
// The viewer panel of the settings window: month folders, their receipt and closing files,
// one file's text to mark and print. The settings window places it in its left column, in place
// of the groups while shown. Escape leaves it ("Fertig").
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QWidget>
#include <functional>
#include <optional>
#include <string>

#include "base/kassendaten.h"
#include "output/bon_ansicht.h"

namespace quovana {

class BonAnsicht : public QWidget {
  Q_OBJECT
 public:
  explicit BonAnsicht(Kassendaten& kasse, QWidget* eltern);

  // Shows the panel with the month list filled.
  void oeffnen();
  // Prints a marked text (`auswahl_drucken` from the viewer, with the settings window's mode).
  std::function<void(const std::string& text)> drucken;

  QListWidget* monate() { return monate_; }
  QListWidget* dateien() { return dateien_; }
  QPlainTextEdit* text() { return text_; }
  QLineEdit* monat_feld() { return monat_; }
  QPushButton* markiertes_drucken() { return drucken_knopf_; }
  QPushButton* neue_auswahl() { return neu_; }
  QPushButton* fertig() { return fertig_; }
  // Paging through a file longer than one page (hidden otherwise).
  QPushButton* vorherige_seite() { return zurueck_; }
  QPushButton* naechste_seite() { return vor_; }
  QLabel* seitenanzeige() { return seite_; }

 protected:
  bool eventFilter(QObject* objekt, QEvent* ereignis) override;
  void keyPressEvent(QKeyEvent* ereignis) override;

 private:
  // The connections of the controls, made by the constructor.
  void verbinden();
  // `monat`, `datei`: the names on disk (the lists show them as dates).
  void monat_waehlen(const QString& monat, const QString& anzeige);
  void datei_waehlen(const QString& datei);
  void seite_zeigen(size_t seite);
  void auswahl_zeigen(bool an);

  Kassendaten& kasse_;
  QLabel* kopf_;
  QListWidget *monate_, *dateien_;
  QLineEdit* monat_;
  QPlainTextEdit* text_;
  QPushButton *drucken_knopf_, *neu_, *fertig_;
  QPushButton *zurueck_, *vor_;
  QLabel* seite_;
  QString monat_name_;
  std::optional<AnsichtSeiten> seiten_;
  size_t seite_nr_ = 0;
};

}  // namespace quovana
