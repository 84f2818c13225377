#pragma once
// The free entry window: a text, a price and one of the three VAT codes, booked as one article
// line. The cover window lies behind it while it is open.
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <array>
#include <functional>
#include <memory>

#include "register/kasse.h"
#include "ui/deckform.h"

namespace quovana {

class FreiForm : public QDialog {
  Q_OBJECT
 public:
  // `kasse_ausfuehren` runs the booking through the till window, so that it shows the line.
  FreiForm(Kasse& k, std::function<void(const std::function<void()>&)> kasse_ausfuehren, QWidget* eltern = nullptr);

  // Shows the window over the cover window, the focus in the text field.
  void zeigen();
  // "OK ": books and closes, or stays open when the register refused the entry.
  void ok();
  // Hides the cover and this window and clears both text fields (the VAT option stays).
  void schliessen();
  // Escape: the same as "Abbruch".
  void reject() override;

  QLineEdit* textfeld() { return text_; }
  QLineEdit* preisfeld() { return preis_; }
  QRadioButton* option(int i) { return optionen_[static_cast<size_t>(i)]; }
  DeckForm* deckform() { return deck_.get(); }

 protected:
  void keyPressEvent(QKeyEvent* ereignis) override;
  void closeEvent(QCloseEvent* ereignis) override;

 private:
  Kasse& k_;
  std::function<void(const std::function<void()>&)> kasse_ausfuehren_;
  QLineEdit *text_, *preis_;
  std::array<QRadioButton*, 3> optionen_{};
  std::unique_ptr<DeckForm> deck_;  // a window of its own, never stacked above this one
};

}  // namespace quovana
