#pragma once
// Operating-system printing: text jobs through Qt PrintSupport on the print scheduler's
// queues, raw jobs of printer command bytes through libcups to the same queue, the list of
// installed printers and the font test.
#include <QPainter>
#include <QPrinter>
#include <memory>
#include <string>

#include "base/geraete.h"

namespace quovana {

class QtSystemDrucker : public SystemDrucker {
 public:
  QtSystemDrucker();
  ~QtSystemDrucker() override;
  QtSystemDrucker(const QtSystemDrucker&) = delete;
  QtSystemDrucker& operator=(const QtSystemDrucker&) = delete;

  std::vector<std::string> drucker() const override;
  std::string aktueller() const override;
  void setze_aktuellen(const std::string& name) override;
  void zeile_drucken(const DruckZeile& zeile) override;
  Ergebnis<> auftrag_beenden() override;
  Ergebnis<> roh_drucken(const std::string& bytes) override;

 private:
  bool auftrag_beginnen();

  std::string gewaehlt_;  // "" while the system default is the current printer
  std::unique_ptr<QPrinter> printer_;
  std::unique_ptr<QPainter> painter_;
  double y_ = 0;        // device pixels from the top of the printable area
  std::string fehler_;  // why the open job cannot print
};

}  // namespace quovana
