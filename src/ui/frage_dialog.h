#pragma once
// The two-button question window `Dialog`: the question in the middle, a green yes button on
// the left and a red no button on the right, each showing only a picture. It stays on top
// while shown and has no task-bar entry.
#include <QDialog>
#include <QLabel>
#include <QPushButton>

namespace quovana {

class FrageDialog : public QDialog {
  Q_OBJECT
 public:
  explicit FrageDialog(QWidget* eltern = nullptr);
  // Sets the question and shows the window.
  void fragen(const QString& text);
  QPushButton* ja_knopf() { return ja_; }
  QPushButton* nein_knopf() { return nein_; }
  QLabel* frage() { return label_; }

 signals:
  void ja();
  void nein();

 private:
  QLabel* label_;
  QPushButton *ja_, *nein_;
};

}  // namespace quovana
