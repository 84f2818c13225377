#pragma once
// The 2 x 20 customer display: the byte stream of one display text, sent over the display's
// own port or through the direct receipt printer, and the two idle timers that show the
// version text and then the company name while no sale is open.
#include <functional>
#include <string>

#include "base/dienste.h"
#include "base/geraete.h"
#include "base/kassendaten.h"

namespace quovana {

class DisplayAusgabe : public KundenDisplay {
 public:
  // The settings are read from `kasse` at every call.
  DisplayAusgabe(Kassendaten& kasse, Anschluss& anschluss);
  Ergebnis<> display_ausgabe(const std::string& text) override;

 private:
  bool zeile(const std::string& bytes);

  Kassendaten& k_;
  Anschluss& port_;
};

// The 40 display characters of a text: cut or filled with blanks, "ü" of the lower row in
// the display's own character table.
std::string display_zeichen(const std::string& text);

// The two display timers as a small state machine; the window layer runs real timers and
// asks `erster_an` / `zweiter_an` after every call.
class DisplayTakt {
 public:
  static constexpr int erster_ms = 5000;
  static constexpr int zweiter_ms = 30000;

  // `ohne_summe` answers whether the till's total field is empty (no sale under way).
  DisplayTakt(Kassendaten& kasse, std::function<bool()> ohne_summe) : k_(kasse), ohne_summe_(std::move(ohne_summe)) {}
  // After every reading of the settings: the first timer starts when the display is on.
  void einstellungen_gelesen();
  // What the display was sent; a failure carries the cashier's message.
  Ergebnis<> erster_abgelaufen();
  Ergebnis<> zweiter_abgelaufen();
  bool erster_an() const { return erster_; }
  bool zweiter_an() const { return zweiter_; }

 private:
  Kassendaten& k_;
  std::function<bool()> ohne_summe_;
  bool erster_ = false;
  bool zweiter_ = false;
};

// The version text of the first timer: "Quovana" and "Version 20.6.9", each filled to 20.
std::string display_versionstext();

}  // namespace quovana
