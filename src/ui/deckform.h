#pragma once
// A white, borderless window over the whole screen, shown behind a small dialog so that the
// till cannot be touched while the dialog is open.
#include <QWidget>

namespace quovana {

class DeckForm : public QWidget {
  Q_OBJECT
 public:
  explicit DeckForm(QWidget* eltern = nullptr);
  void zeigen();
};

}  // namespace quovana
