#pragma once
// The outcome of anything that can fail, shaped like std::expected: a value (none for
// `Ergebnis<>`), or a failure with a German reason for the cashier (Windows-1252). A reason
// that is a whole message box carries its title and symbol too (`fehlermeldung()`); a failure
// without a reason has nothing to add to the caller's own message. Discarding an outcome is a
// compile error.
#include <optional>
#include <string>
#include <utility>

#include "base/meldung.h"

namespace quovana {

template <class T = void>
class [[nodiscard]] Ergebnis {
 public:
  static Ergebnis gut(T wert) { return Ergebnis(std::move(wert), Meldung{}); }
  static Ergebnis fehler(std::string grund = {}) { return Ergebnis(std::nullopt, Meldung{std::move(grund), {}, Symbol::keins}); }
  static Ergebnis fehler(Meldung meldung) { return Ergebnis(std::nullopt, std::move(meldung)); }

  bool ok() const { return wert_.has_value(); }
  explicit operator bool() const { return ok(); }
  // The value; only on success.
  const T& operator*() const& { return *wert_; }
  T& operator*() & { return *wert_; }
  T&& operator*() && { return std::move(*wert_); }
  const T* operator->() const { return &*wert_; }
  T* operator->() { return &*wert_; }
  // "" on success or when the failure has no reason of its own.
  const std::string& grund() const { return meldung_.text; }
  // The reason as a message box; its title is empty when the reason came without one.
  const Meldung& fehlermeldung() const { return meldung_; }

 private:
  Ergebnis(std::optional<T> wert, Meldung meldung) : wert_(std::move(wert)), meldung_(std::move(meldung)) {}
  std::optional<T> wert_;
  Meldung meldung_;
};

template <>
class [[nodiscard]] Ergebnis<void> {
 public:
  static Ergebnis gut() { return Ergebnis(true, Meldung{}); }
  static Ergebnis fehler(std::string grund = {}) { return Ergebnis(false, Meldung{std::move(grund), {}, Symbol::keins}); }
  static Ergebnis fehler(Meldung meldung) { return Ergebnis(false, std::move(meldung)); }

  bool ok() const { return ok_; }
  explicit operator bool() const { return ok_; }
  // "" on success or when the failure has no reason of its own.
  const std::string& grund() const { return meldung_.text; }
  // The reason as a message box; its title is empty when the reason came without one.
  const Meldung& fehlermeldung() const { return meldung_; }

 private:
  Ergebnis(bool ok, Meldung meldung) : ok_(ok), meldung_(std::move(meldung)) {}
  bool ok_;
  Meldung meldung_;
};

}  // namespace quovana
