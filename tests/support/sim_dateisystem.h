#pragma once
// A file system in memory with a page cache, for power-cut tests. Every file has the bytes a
// reader sees now and the bytes on the disk (what its last `datensync` made durable); every
// folder has its names now and its names on the disk (what its last `ordner_syncen` made
// durable). `stromausfall` throws the cache away:
//   - `Ausfall::nur_synced` keeps exactly what was synced;
//   - `Ausfall::praefix` keeps, per file, the synced bytes plus some prefix of the writes made
//     since (in their order), the last kept write torn at some byte; `wahl` picks the prefix.
// `ausfall_bei` cuts the power right before the n-th changing operation (counted in
// `schritte`, from 1): the operation throws `Stromausfall` and does nothing. `platz` limits
// the bytes all files may hold (a full disk), `nur_lesen` refuses every change.
#include <algorithm>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "base/dateisystem.h"

namespace quovana::test {

struct Stromausfall : std::runtime_error {
  Stromausfall() : std::runtime_error("Stromausfall") {}
};

enum class Ausfall { nur_synced, praefix };

class SimDateisystem final : public Dateisystem {
 public:
  // `wurzel` exists and is durable, as the shop folder on a mounted disk is.
  explicit SimDateisystem(std::filesystem::path wurzel = "/laden") : wurzel_(schluessel(wurzel)) { ordner_[wurzel_]; }

  long schritte = 0;
  std::optional<long> ausfall_bei;
  std::optional<std::uint64_t> platz;
  bool nur_lesen = false;

  // The cut. `wahl(n)` returns a number from 0 to n (only asked in `praefix`).
  void stromausfall(Ausfall art, const std::function<std::uint64_t(std::uint64_t)>& wahl = {}) {
    offen_.clear();
    ausfall_bei.reset();
    for (auto& [pfad, o] : ordner_) o.jetzt = o.fest;
    // Folders whose own name never reached the disk are gone with everything in them.
    std::map<std::string, Ordner> erreichbar;
    std::vector<std::string> stapel{wurzel_};
    while (!stapel.empty()) {
      std::string p = stapel.back();
      stapel.pop_back();
      auto i = ordner_.find(p);
      if (i == ordner_.end()) continue;
      erreichbar[p] = i->second;
      for (const auto& [name, e] : i->second.jetzt)
        if (e.ordner) stapel.push_back(p + "/" + name);
    }
    ordner_ = std::move(erreichbar);
    for (auto& [nr, d] : dateien_) {
      std::string inhalt = d.fest;
      if (art == Ausfall::praefix && !d.offen.empty()) {
        std::uint64_t behalten = wahl(d.offen.size());
        for (std::uint64_t i = 0; i < behalten && i < d.offen.size(); ++i) {
          const Vorgang& v = d.offen[i];
          if (i + 1 == behalten && !v.kuerzen) {
            // The last kept write reached the disk only in part.
            Vorgang teil = v;
            teil.daten.resize(static_cast<size_t>(wahl(v.daten.size())));
            anwenden(inhalt, teil);
          } else {
            anwenden(inhalt, v);
          }
        }
      }
      d.jetzt = d.fest = inhalt;
      d.offen.clear();
    }
  }

  // The bytes of a file as a reader sees them now, or nothing.
  std::optional<std::string> inhalt(const std::filesystem::path& pfad) const {
    auto e = eintrag(pfad);
    if (!e || e->ordner) return std::nullopt;
    return dateien_.at(e->datei).jetzt;
  }
  // Puts a file in place, durable at once (a fixture).
  void ablegen(const std::filesystem::path& pfad, const std::string& daten) {
    auto [ordner, name] = teilen(pfad);
    auto& o = ordner_.at(ordner);
    int nr = neue_datei();
    dateien_[nr].jetzt = dateien_[nr].fest = daten;
    o.jetzt[name] = o.fest[name] = {false, nr};
  }

  int oeffnen(const std::filesystem::path& pfad, bool anlegen) override {
    auto e = eintrag(pfad);
    if (e && e->ordner) return -1;
    if (!e) {
      if (!anlegen) return -1;
      schritt();
      if (nur_lesen) return -1;
      auto [ordner, name] = teilen(pfad);
      auto o = ordner_.find(ordner);
      if (o == ordner_.end()) return -1;
      e = Eintrag{false, neue_datei()};
      o->second.jetzt[name] = *e;
    }
    int h = naechster_griff_++;
    offen_[h] = e->datei;
    return h;
  }
  void schliessen(int datei) override { offen_.erase(datei); }

  bool anhaengen(int datei, std::string_view daten) override {
    auto* d = datei_zu(datei);
    if (!d) return false;
    return schreiben(*d, d->jetzt.size(), daten);
  }
  bool schreiben_an(int datei, std::uint64_t ab, std::string_view daten) override {
    auto* d = datei_zu(datei);
    if (!d) return false;
    return schreiben(*d, ab, daten);
  }
  bool kuerzen(int datei, std::uint64_t laenge) override {
    auto* d = datei_zu(datei);
    if (!d) return false;
    schritt();
    if (nur_lesen) return false;
    Vorgang v{true, laenge, {}};
    anwenden(d->jetzt, v);
    d->offen.push_back(v);
    return true;
  }
  bool datensync(int datei) override {
    auto* d = datei_zu(datei);
    if (!d) return false;
    schritt();
    d->fest = d->jetzt;
    d->offen.clear();
    return true;
  }
  std::optional<std::uint64_t> groesse(int datei) override {
    auto* d = datei_zu(datei);
    if (!d) return std::nullopt;
    return d->jetzt.size();
  }
  std::optional<std::string> lesen(int datei, std::uint64_t ab, std::uint64_t laenge) override {
    auto* d = datei_zu(datei);
    if (!d) return std::nullopt;
    if (ab >= d->jetzt.size()) return std::string();
    return d->jetzt.substr(static_cast<size_t>(ab), static_cast<size_t>(laenge));
  }

  bool umbenennen(const std::filesystem::path& von, const std::filesystem::path& nach) override {
    auto e = eintrag(von);
    if (!e) return false;
    schritt();
    if (nur_lesen) return false;
    auto [vo, vn] = teilen(von);
    auto [no, nn] = teilen(nach);
    auto ziel = ordner_.find(no);
    if (ziel == ordner_.end()) return false;
    ordner_.at(vo).jetzt.erase(vn);
    ziel->second.jetzt[nn] = *e;
    return true;
  }
  bool loeschen(const std::filesystem::path& pfad) override {
    auto e = eintrag(pfad);
    if (!e) return true;
    if (e->ordner) return false;
    schritt();
    if (nur_lesen) return false;
    auto [ordner, name] = teilen(pfad);
    ordner_.at(ordner).jetzt.erase(name);
    return true;
  }
  bool ordner_anlegen(const std::filesystem::path& pfad) override {
    if (ordner_vorhanden(pfad)) return true;
    if (eintrag(pfad)) return false;
    auto [eltern, name] = teilen(pfad);
    auto o = ordner_.find(eltern);
    if (o == ordner_.end()) return false;
    schritt();
    if (nur_lesen) return false;
    o->second.jetzt[name] = {true, 0};
    ordner_[schluessel(pfad)];
    return true;
  }
  bool ordner_syncen(const std::filesystem::path& pfad) override {
    auto o = ordner_.find(schluessel(pfad));
    if (o == ordner_.end()) return false;
    schritt();
    o->second.fest = o->second.jetzt;
    return true;
  }
  std::optional<std::vector<std::string>> dateien_in(const std::filesystem::path& ordner) override {
    auto o = ordner_.find(schluessel(ordner));
    if (o == ordner_.end()) return std::nullopt;
    std::vector<std::string> namen;
    for (const auto& [name, e] : o->second.jetzt)
      if (!e.ordner) namen.push_back(name);
    return namen;
  }
  bool ordner_vorhanden(const std::filesystem::path& pfad) override { return ordner_.count(schluessel(pfad)) > 0; }

 private:
  struct Vorgang {
    bool kuerzen = false;
    std::uint64_t ab = 0;  // the offset of a write, the length of a cut
    std::string daten;
  };
  struct Datei {
    std::string jetzt, fest;
    std::vector<Vorgang> offen;  // the changes since the last sync, in order
  };
  struct Eintrag {
    bool ordner = false;
    int datei = 0;
  };
  struct Ordner {
    std::map<std::string, Eintrag> jetzt, fest;
  };

  static std::string schluessel(const std::filesystem::path& p) {
    std::string s = p.lexically_normal().string();
    while (s.size() > 1 && s.back() == '/') s.pop_back();
    return s;
  }
  static std::pair<std::string, std::string> teilen(const std::filesystem::path& p) {
    std::string s = schluessel(p);
    auto strich = s.rfind('/');
    return {strich == 0 ? "/" : s.substr(0, strich), s.substr(strich + 1)};
  }
  std::optional<Eintrag> eintrag(const std::filesystem::path& pfad) const {
    auto [ordner, name] = teilen(pfad);
    auto o = ordner_.find(ordner);
    if (o == ordner_.end()) return std::nullopt;
    auto e = o->second.jetzt.find(name);
    if (e == o->second.jetzt.end()) return std::nullopt;
    return e->second;
  }
  static void anwenden(std::string& inhalt, const Vorgang& v) {
    if (v.kuerzen) {
      inhalt.resize(static_cast<size_t>(v.ab));
      return;
    }
    if (inhalt.size() < v.ab + v.daten.size()) inhalt.resize(static_cast<size_t>(v.ab + v.daten.size()));
    inhalt.replace(static_cast<size_t>(v.ab), v.daten.size(), v.daten);
  }
  void schritt() {
    ++schritte;
    if (ausfall_bei && schritte == *ausfall_bei) throw Stromausfall();
  }
  int neue_datei() {
    int nr = naechste_datei_++;
    dateien_[nr];
    return nr;
  }
  Datei* datei_zu(int griff) {
    auto i = offen_.find(griff);
    return i == offen_.end() ? nullptr : &dateien_.at(i->second);
  }
  std::uint64_t belegt() const {
    std::uint64_t summe = 0;
    for (const auto& [nr, d] : dateien_) summe += d.jetzt.size();
    return summe;
  }
  bool schreiben(Datei& d, std::uint64_t ab, std::string_view daten) {
    schritt();
    if (nur_lesen) return false;
    std::uint64_t neu = std::max<std::uint64_t>(d.jetzt.size(), ab + daten.size());
    if (platz && belegt() - d.jetzt.size() + neu > *platz) return false;
    Vorgang v{false, ab, std::string(daten)};
    anwenden(d.jetzt, v);
    d.offen.push_back(std::move(v));
    return true;
  }

  std::string wurzel_;
  std::map<std::string, Ordner> ordner_;
  std::map<int, Datei> dateien_;
  std::map<int, int> offen_;
  int naechste_datei_ = 1, naechster_griff_ = 3;
};

}  // namespace quovana::test
