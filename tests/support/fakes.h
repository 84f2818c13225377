#pragma once
// Recording fakes of the core's machine interfaces, and a register ready for a sale.
#include <unistd.h>

#include <cstdio>
#include <deque>
#include <filesystem>
#include <string>
#include <vector>

#include "base/dateien.h"
#include "base/dienste.h"
#include "base/zahltext.h"
#include "register/kasse.h"

namespace quovana::test {

struct FakeOrt : Gebietsschema {
  std::string dez = ",", waehrung = "EUR", land = "Deutschland";
  std::string dezimalzeichen() const override { return dez; }
  std::string waehrungssymbol() const override { return waehrung; }
  std::string landname() const override { return land; }
  std::string kurzdatum(const Zeitpunkt& z) const override {
    char b[32];
    std::snprintf(b, sizeof b, "%02d.%02d.%04d", z.tag, z.monat, z.jahr);
    return b;
  }
  std::string langzeit(const Zeitpunkt& z) const override {
    char b[32];
    std::snprintf(b, sizeof b, "%02d:%02d:%02d", z.stunde, z.minute, z.sekunde);
    return b;
  }
};

struct FakeUhr : Uhr {
  Zeitpunkt z{2024, 12, 11, 14, 3, 22};
  Zeitpunkt jetzt() const override { return z; }
};

struct FakeDialoge : Dialoge {
  struct Eintrag {
    std::string text, titel;
    Symbol symbol;
    bool frage;
    Knoepfe knoepfe = Knoepfe::ok;
  };
  std::vector<Eintrag> gezeigt;
  std::deque<bool> antworten;  // answers to questions; OK/Yes when empty
  int piepser = 0;
  std::vector<int> pausen;
  void meldung(const std::string& text, const std::string& titel, Symbol s) override {
    gezeigt.push_back({text, titel, s, false});
  }
  bool frage(const std::string& text, const std::string& titel, Knoepfe knoepfe, Symbol s) override {
    gezeigt.push_back({text, titel, s, true, knoepfe});
    if (antworten.empty()) return true;
    bool a = antworten.front();
    antworten.pop_front();
    return a;
  }
  void piep() override { ++piepser; }
  void warte(int ms) override { pausen.push_back(ms); }
  // The last message text as UTF-8 ("" when none).
  std::string letzte() const { return gezeigt.empty() ? "" : utf8(gezeigt.back().text); }
};

struct FakeDisplay : KundenDisplay {
  std::vector<std::string> texte;
  Ergebnis<> display_ausgabe(const std::string& text) override {
    texte.push_back(text);
    return Ergebnis<>::gut();
  }
};

struct FakeDrucker : BonDrucker {
  std::vector<std::string> drucke;
  int lade_auf_zahl = 0, lade_normal_zahl = 0;
  Ergebnis<> bon_drucken(const std::string& text) override {
    drucke.push_back(text);
    return Ergebnis<>::gut();
  }
  Ergebnis<> lade_auf() override {
    ++lade_auf_zahl;
    return Ergebnis<>::gut();
  }
  Ergebnis<> lade_normal() override {
    ++lade_normal_zahl;
    return Ergebnis<>::gut();
  }
};

// One expected receipt line of quantity 1: name in 26 columns, amount and blank right-aligned
// in 12, then the VAT letter.
inline std::string zeile(const std::string& name, const std::string& betrag, const std::string& buchstabe) {
  std::string b = " " + betrag + " ";
  return " " + name + std::string(26 - name.size(), ' ') + std::string(12 - b.size(), ' ') + b + buchstabe + "\r\n";
}

// The bytes of a file, or "<fehlt>" when it cannot be read, for byte-exact comparisons.
inline std::string lies(const std::filesystem::path& p) {
  auto t = datei_lesen(p);
  return t ? *t : std::string("<fehlt>");
}

// A temporary program folder, removed afterwards.
struct TempOrdner {
  std::filesystem::path pfad;
  TempOrdner() {
    pfad = std::filesystem::temp_directory_path() /
           ("quovana-test-" + std::to_string(::getpid()) + "-" + std::to_string(zaehler()++));
    std::filesystem::remove_all(pfad);
    std::filesystem::create_directories(pfad);
  }
  ~TempOrdner() {
    std::error_code f;
    std::filesystem::remove_all(pfad, f);
  }
  static int& zaehler() {
    static int z = 0;
    return z;
  }
};

// The fakes wired into an `Umgebung` whose program folder is a fresh temporary folder;
// `D` is the message box implementation (FakeDialoge, or QtDialoge in window tests).
template <class D>
struct FakeDienste {
  FakeOrt ort;
  FakeUhr uhr;
  D dialoge;
  FakeDisplay display;
  FakeDrucker drucker;
  TempOrdner ordner;
  Umgebung umg;
  FakeDienste() {
    umg.ort = &ort;
    umg.uhr = &uhr;
    umg.dialoge = &dialoge;
    umg.display = &display;
    umg.drucker = &drucker;
    umg.ordner = ordner.pfad;
  }
};

// Plays the till window's part after an operation: every message the core left goes to the
// register's dialogs (the recording fake), every question is asked there and its answer
// carried out, until nothing is left.
inline void bedienen(Kasse& k) {
  Dialoge& d = *k.umg->dialoge;
  rueckmeldungen_abgeben(
      k, [&d](const Meldung& m) { d.meldung(m.text, m.titel, m.symbol); },
      [&d](const Rueckfrage& f) { return d.frage(f.frage.text, f.frage.titel, f.knoepfe, f.frage.symbol); });
}

// The messages the core left, shown in order on the (recording) dialogs, as a window does.
inline void meldungen_zeigen(Kassendaten& k) {
  std::vector<Meldung> meldungen;
  meldungen.swap(k.meldungen);
  for (const Meldung& m : meldungen) k.umg->dialoge->meldung(m.text, m.titel, m.symbol);
}

// Shows a failed outcome as a window shows the message it carries.
inline void fehler_zeigen(Kassendaten& k, const Ergebnis<>& e) {
  melden(k, e);
  meldungen_zeigen(k);
}

// A register with German locale, 19 % / 7 %, and the fakes wired in.
struct KassenUmgebung : FakeDienste<FakeDialoge> {
  Kasse kasse;
  explicit KassenUmgebung(const std::string& dez = ",") {
    ort.dez = dez;
    kasse_starten(kasse, umg, 1900, 700);
  }
};

}  // namespace quovana::test
