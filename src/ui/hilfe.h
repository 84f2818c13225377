#pragma once
// The keyboard help window "Hilfe": a picture of a PC keyboard with small red labels on the
// keys the till understands without a touch screen. The picture is drawn here as SVG.
#include <QByteArray>
#include <QStringList>
#include <QWidget>

namespace quovana {

// The labelled keys, in the order they are listed.
QStringList hilfe_tasten();
// The keyboard picture as SVG text.
QByteArray tastatur_svg();

class Hilfe : public QWidget {
  Q_OBJECT
 public:
  explicit Hilfe(QWidget* eltern = nullptr);

 signals:
  // Closed or ended: the till window comes back.
  void geschlossen();

 protected:
  void closeEvent(QCloseEvent* ereignis) override;
};

}  // namespace quovana
