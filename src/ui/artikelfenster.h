#pragma once
// The article window: shows the article window's record (list, input fields, notices, the
// barcode of the current code) and forwards presses and keys to its operations.
#include <QAbstractTableModel>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QWidget>
#include <functional>

#include "articles/artikelverwaltung.h"
#include "platform/strichcode.h"
#include "register/kasse.h"

namespace quovana {

// The article lines as a table: name, price, VAT code and code, read from the lines on demand.
class ArtikelModell : public QAbstractTableModel {
  Q_OBJECT
 public:
  explicit ArtikelModell(const ArtikelVerwaltung& a, QObject* eltern = nullptr) : QAbstractTableModel(eltern), a_(a) {}
  int rowCount(const QModelIndex& eltern = QModelIndex()) const override;
  int columnCount(const QModelIndex& eltern = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int rolle = Qt::DisplayRole) const override;
  QVariant headerData(int abschnitt, Qt::Orientation richtung, int rolle = Qt::DisplayRole) const override;
  // The list changed as a whole (rows added or removed).
  void neu_laden();

 private:
  const ArtikelVerwaltung& a_;
};

// The barcode picture with the code centred below it.
class StrichcodeBild : public QWidget {
  Q_OBJECT
 public:
  explicit StrichcodeBild(QWidget* eltern = nullptr);
  void setze_code(const std::string& code);
  const Strichcode& symbol() const { return symbol_; }

 protected:
  void paintEvent(QPaintEvent*) override;

 private:
  std::string code_;
  Strichcode symbol_;
};

class ArtikelFenster : public QWidget {
  Q_OBJECT
 public:
  // `kasse_ausfuehren` runs an operation that touches the till through the till window, so that
  // it shows the result and serves its requests.
  ArtikelFenster(ArtikelVerwaltung& a, Kasse& k, std::function<void(const std::function<void()>&)> kasse_ausfuehren,
                 QWidget* eltern = nullptr);

  // Opened from the till (F1, the article button, or an unknown code).
  void oeffnen();
  // Shows the record in every control.
  void anzeigen();

  QTableView* liste() { return liste_; }
  ArtikelModell* modell() { return modell_; }
  QLineEdit* feld(ArtikelVerwaltung::Feld f);
  QLineEdit* suchfeld() { return suche_; }
  QPushButton* knopf(const QString& name) const;
  QLabel* statuszeile() { return status_; }
  StrichcodeBild* strichcode() { return bild_; }

 signals:
  // The window was left; the till takes the focus again.
  void verlassen();

 protected:
  bool eventFilter(QObject* objekt, QEvent* ereignis) override;
  // Topmost while active; losing the focus to another window hides it (the till comes back).
  bool event(QEvent* ereignis) override;
  void closeEvent(QCloseEvent* ereignis) override;

 private:
  // The steps of the constructor, in the order the controls are made (the tab order).
  void liste_bauen();
  void eingabefelder_bauen();
  QGroupBox* erfassen_bauen();
  void knoepfe_verbinden();
  void ausfuehren(const std::function<void()>& aktion, bool kasse = false);
  void auswahl_uebernehmen();
  void auswahl_zeigen();

  ArtikelVerwaltung& a_;
  Kasse& k_;
  std::function<void(const std::function<void()>&)> kasse_ausfuehren_;
  ArtikelModell* modell_;
  QTableView* liste_;
  QLineEdit *ean_, *bezeichnung_, *preis_, *satz_, *suche_;
  QLabel *status_, *hinweis_;
  StrichcodeBild* bild_;
  unsigned gezeigter_stand_ = 0;
  bool zeigt_an_ = false;
};

}  // namespace quovana
