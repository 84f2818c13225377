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
  std::string verweigert;                      // reason given by `abgewiesen`
  std::set<int> schreib_fehler;                // numbers (from 0) of the writes that fail
  struct Sitzung {
    std::string port, bytes;
  };
  std::vector<Sitzung> sitzungen;
  bool offen = false;
  int schreibzahl = 0;

  bool oeffnen(const std::string& name) override {
    if (!vorhanden.count(name)) return false;
    offen = true;
    sitzungen.push_back({name, ""});
    return true;
  }
  bool schreiben(std::string_view bytes) override {
    if (!offen) return false;
    if (schreib_fehler.count(schreibzahl++)) return false;
    sitzungen.back().bytes += bytes;
    return true;
  }
  void schliessen() override { offen = false; }
  std::string abgewiesen() const override { return verweigert; }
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
  std::string fehler;  // returned by auftrag_beenden / roh_drucken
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
  std::string auftrag_beenden() override {
    offen = false;
    return fehler;
  }
  std::string roh_drucken(const std::string& bytes) override {
    auftraege.push_back({aktuell, {}, bytes});
    return fehler;
  }
};

}  // namespace quovana::test
