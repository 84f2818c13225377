/*
 * Loads the printing part only when it is first used. `teil` asks for the part by its file, export
 * name and table version, and gives null with a reason when that fails. `DruckerBeiBedarf` passes
 * each call on to the printer the part creates.
 */
#include "platform/druckteil.h"

#include "platform/programmteil.h"

namespace quovana {

namespace {

const Druckteil* teil(std::string& fehler) {
  return static_cast<const Druckteil*>(programmteil(druckteil_datei, "quovana_druckteil", druckteil_stand, fehler));
}

class DruckerBeiBedarf : public SystemDrucker {
 public:
  std::vector<std::string> drucker() const override { return echt() ? echt()->drucker() : std::vector<std::string>{}; }
  std::string aktueller() const override { return echt() ? echt()->aktueller() : std::string(); }
  void setze_aktuellen(const std::string& name) override {
    if (echt()) echt()->setze_aktuellen(name);
  }
  void zeile_drucken(const DruckZeile& zeile) override {
    if (echt()) echt()->zeile_drucken(zeile);
  }
  Ergebnis<> auftrag_beenden() override { return echt() ? echt()->auftrag_beenden() : Ergebnis<>::fehler(fehler_); }
  Ergebnis<> roh_drucken(const std::string& bytes) override {
    return echt() ? echt()->roh_drucken(bytes) : Ergebnis<>::fehler(fehler_);
  }

 private:
  // The load is tried once per object, on the first call of any method, including the const ones,
  // hence the mutable fields. A failure is not retried: lists stay empty, lines are dropped and
  // every job end or raw job returns the saved reason.
  SystemDrucker* echt() const {
    if (!versucht_) {
      versucht_ = true;
      if (const Druckteil* t = teil(fehler_)) echt_.reset(t->systemdrucker_neu());
    }
    return echt_.get();
  }
  mutable bool versucht_ = false;
  mutable std::unique_ptr<SystemDrucker> echt_;
  mutable std::string fehler_;
};

}  // namespace

std::unique_ptr<SystemDrucker> systemdrucker_bei_bedarf() { return std::make_unique<DruckerBeiBedarf>(); }

std::string journal_tabelle_drucken(const std::string& drucker, const std::vector<std::string>& zeilen) {
  std::string fehler;
  // The part is asked for on every journal print; on failure, its reason is the result.
  const Druckteil* t = teil(fehler);
  return t ? t->tabelle_drucken(drucker, zeilen) : fehler;
}

}  // namespace quovana
