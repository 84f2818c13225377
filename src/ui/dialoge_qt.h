#pragma once
// Message boxes, questions, beep and pause for the core, as real modal Qt boxes. Every box
// goes through here, so widget tests can set the next answers and never block.
#include <QWidget>
#include <deque>
#include <string>
#include <vector>

#include "base/dienste.h"

class QMessageBox;

namespace quovana {

// Gives the buttons of a message box touch size.
void touchgerecht(QMessageBox& box);

class QtDialoge : public Dialoge {
 public:
  explicit QtDialoge(QWidget* eltern = nullptr) : eltern_(eltern) {}
  void setze_eltern(QWidget* eltern) { eltern_ = eltern; }
  void meldung(const std::string& text, const std::string& titel, Symbol symbol) override;
  bool frage(const std::string& text, const std::string& titel, Knoepfe knoepfe, Symbol symbol) override;
  void piep() override;
  void warte(int ms) override;

  // Test hook: while answers are queued (or `automatisch` is set), no box is shown; each
  // message or question is recorded and answered from the queue (OK/Yes when it is empty).
  bool automatisch = false;
  std::deque<bool> naechste_antworten;
  struct Eintrag {
    std::string text, titel;
    bool frage;
  };
  std::vector<Eintrag> gezeigt;

 private:
  QWidget* eltern_;
};

}  // namespace quovana
