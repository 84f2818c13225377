#pragma once
// The outcome of anything that can fail, shaped like std::expected: a value (none for
// `Ergebnis<>`), or a failure with a German reason for the cashier (Windows-1252). A failure
// without a reason has nothing to add to the caller's own message. Discarding an outcome is a
// compile error.
#include <optional>
#include <string>
#include <utility>

namespace quovana {

template <class T = void>
class [[nodiscard]] Ergebnis {
 public:
  static Ergebnis gut(T wert) { return Ergebnis(std::move(wert), {}); }
  static Ergebnis fehler(std::string grund = {}) { return Ergebnis(std::nullopt, std::move(grund)); }

  bool ok() const { return wert_.has_value(); }
  explicit operator bool() const { return ok(); }
  // The value; only on success.
  const T& operator*() const& { return *wert_; }
  T& operator*() & { return *wert_; }
  T&& operator*() && { return std::move(*wert_); }
  const T* operator->() const { return &*wert_; }
  T* operator->() { return &*wert_; }
  // "" on success or when the failure has no reason of its own.
  const std::string& grund() const { return grund_; }

 private:
  Ergebnis(std::optional<T> wert, std::string grund) : wert_(std::move(wert)), grund_(std::move(grund)) {}
  std::optional<T> wert_;
  std::string grund_;
};

template <>
class [[nodiscard]] Ergebnis<void> {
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
