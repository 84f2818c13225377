#pragma once
// The outcome of anything that can fail: success, or a failure with a German reason for the
// cashier (Windows-1252). A failure without a reason has nothing to add to the caller's own
// message. Discarding an outcome is a compile error.
#include <string>
#include <utility>

namespace quovana {

class [[nodiscard]] Ergebnis {
 public:
  static Ergebnis gut() { return Ergebnis(true, {}); }
  static Ergebnis fehler(std::string grund = {}) { return Ergebnis(false, std::move(grund)); }

  bool ok() const { return ok_; }
  explicit operator bool() const { return ok_; }
  // "" on success or when the failure has no reason of its own.
  const std::string& grund() const { return grund_; }

 private:
  Ergebnis(bool ok, std::string grund) : ok_(ok), grund_(std::move(grund)) {}
  bool ok_;
  std::string grund_;
};

}  // namespace quovana
