#pragma once
// The keyboard help window "Hilfe": a picture of a PC keyboard with small red labels on the
// keys the till understands without a touch screen. The picture is drawn here as SVG. It is
// left by "Zurück", Escape or the close box, back to the settings window it was opened from.
#include <QByteArray>
#include <QPushButton>
#include <QStringList>
#include <QWidget>

namespace quovana {

// The labelled keys, in the order they are listed: the keys of the till's key map that stand in
// for a touch button.
QStringList hilfe_tasten();
// The keyboard picture as SVG text.
QByteArray tastatur_svg();

class Hilfe : public QWidget {
  Q_OBJECT
 public:
  explicit Hilfe(QWidget* eltern = nullptr);

  QPushButton* zurueck() { return zurueck_; }

 signals:
  // Closed or ended: the window it was opened from comes back.
  void geschlossen();

 protected:
  void closeEvent(QCloseEvent* ereignis) override;

 private:
  QPushButton* zurueck_;
};

}  // namespace quovana
