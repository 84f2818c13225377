#pragma once
// Recording fakes of the port and the operating-system printer.
#include <map>
#include <set>
#include <string>
#include <vector>

#include "base/geraete.h"

namespace quovana::test {

// Records the bytes each open/close cycle wrote, per port name.
struct FakeAnschluss : Anschluss {
  std::set<std::string> vorhanden = {"Com1"};  // names that open
  std::string verweigert;                      // reason of a refused open
  std::set<int> schreib_fehler;                // numbers (from 0) of the writes that fail
  struct Sitzung {
    std::string port, bytes;
  };
  std::vector<Sitzung> sitzungen;
  bool offen = false;
  int schreibzahl = 0;

  Ergebnis<> oeffnen(const std::string& name) override {
    if (!vorhanden.count(name)) return Ergebnis<>::fehler(verweigert);
    offen = true;
    sitzungen.push_back({name, ""});
    return Ergebnis<>::gut();
  }
  Ergebnis<> schreiben(std::string_view bytes) override {
    if (!offen) return Ergebnis<>::fehler();
    if (schreib_fehler.count(schreibzahl++)) return Ergebnis<>::fehler();
    sitzungen.back().bytes += bytes;
    return Ergebnis<>::gut();
  }
  void schliessen() override { offen = false; }
  // Every byte written to `port`, all sessions together.
  std::string alles(const std::string& port = "Com1") const {
    std::string a;
    for (const auto& s : sitzungen)
      if (s.port == port) a += s.bytes;
    return a;
  }
};

struct FakeSystemDrucker : SystemDrucker {
  std::vector<std::string> installiert = {"Bondrucker", "Buero"};
  std::string aktuell = "Buero";
  std::string fehler;  // reason of a failing auftrag_beenden / roh_drucken; "" for success
  struct Auftrag {
    std::string drucker;
    std::vector<DruckZeile> zeilen;
    std::string roh;  // bytes of a raw job
  };
  std::vector<Auftrag> auftraege;
  bool offen = false;

  std::vector<std::string> drucker() const override { return installiert; }
  std::string aktueller() const override { return aktuell; }
  void setze_aktuellen(const std::string& name) override { aktuell = name; }
  void zeile_drucken(const DruckZeile& z) override {
    if (!offen) auftraege.push_back({aktuell, {}, ""});
    offen = true;
    auftraege.back().zeilen.push_back(z);
  }
  Ergebnis<> ausgang() const { return fehler.empty() ? Ergebnis<>::gut() : Ergebnis<>::fehler(fehler); }
  Ergebnis<> auftrag_beenden() override {
    offen = false;
    return ausgang();
  }
  Ergebnis<> roh_drucken(const std::string& bytes) override {
    auftraege.push_back({aktuell, {}, bytes});
    return ausgang();
  }
};

}  // namespace quovana::test
