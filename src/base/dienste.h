#pragma once
// The small interfaces through which the core reaches the machine. src/platform implements
// them for real; tests implement them with fakes that record what was asked.
#include <filesystem>
#include <memory>
#include <string>

#include "base/ergebnis.h"
#include "base/meldung.h"

namespace quovana {

struct Zeitpunkt {
  int jahr = 2000, monat = 1, tag = 1, stunde = 0, minute = 0, sekunde = 0;
};

class Uhr {
 public:
  virtual ~Uhr() = default;
  virtual Zeitpunkt jetzt() const = 0;
};

// The user's locale. Nothing is cached: every call asks again. Texts are Windows-1252.
class Gebietsschema {
 public:
  virtual ~Gebietsschema() = default;
  virtual std::string dezimalzeichen() const = 0;
  virtual std::string waehrungssymbol() const = 0;              // three letters, e.g. "EUR"
  virtual std::string landname() const = 0;                     // e.g. "Deutschland"
  virtual std::string kurzdatum(const Zeitpunkt& z) const = 0;  // e.g. "11.12.2024"
  virtual std::string langzeit(const Zeitpunkt& z) const = 0;   // e.g. "14:03:22"
};

// The buttons of a question. The "_vorgabe_" forms make No or Cancel the default button, for
// every question whose yes replaces or deletes data: Enter must not be the harmful answer.
enum class Knoepfe { ok, ok_abbrechen, ja_nein, ja_nein_vorgabe_nein, ok_abbrechen_vorgabe_abbrechen };

// Modal message boxes, questions, the beep and the blocking pause.
class Dialoge {
 public:
  virtual ~Dialoge() = default;
  virtual void meldung(const std::string& text, const std::string& titel, Symbol symbol) = 0;
  // true for OK or Yes.
  virtual bool frage(const std::string& text, const std::string& titel, Knoepfe knoepfe, Symbol symbol) = 0;
  virtual void piep() = 0;
  // `Wait`: blocks for `ms` milliseconds without processing window events.
  virtual void warte(int ms) = 0;
};

// The 2 x 20 customer display: 40 characters, upper half then lower half. A failure carries
// the message for the cashier, which the caller shows.
class KundenDisplay {
 public:
  virtual ~KundenDisplay() = default;
  virtual Ergebnis<> display_ausgabe(const std::string& text) = 0;
};

// Receipt printer and cash drawer, as receipt completion and F12 need them. A failure carries
// the message for the cashier (the first one, when several steps of a job failed).
class BonDrucker {
 public:
  virtual ~BonDrucker() = default;
  // Prints a finished receipt text (`Text6`) the way the configured printer mode says.
  virtual Ergebnis<> bon_drucken(const std::string& text) = 0;
  virtual Ergebnis<> lade_auf() = 0;     // drawer pulse on the direct receipt printer
  virtual Ergebnis<> lade_normal() = 0;  // drawer pulse through the operating-system printer
};

// Everything the core needs from outside, handed to the till model once.
struct Buchungsstand;

struct Umgebung {
  Gebietsschema* ort = nullptr;
  Uhr* uhr = nullptr;
  Dialoge* dialoge = nullptr;
  KundenDisplay* display = nullptr;
  BonDrucker* drucker = nullptr;
  // The program folder; every path is built from it.
  std::filesystem::path ordner = ".";
  // The till's posting log and what of it is not yet in the files (register/protokoll_buchen.h);
  // made by the start or the first posting.
  std::shared_ptr<Buchungsstand> buchungen;
};

}  // namespace quovana
