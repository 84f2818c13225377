#pragma once
// The windows' side of the owner PIN (settings/inhaber_pin.h): the question before a protected
// action, and setting or switching off the PIN. One PIN state per program, so three wrong
// entries lock the closing, the receipt-number reset, saving and deleting alike.
#include <deque>
#include <optional>
#include <string>

class QWidget;

namespace quovana {

struct Kassendaten;

// true when no PIN is set or the owner typed it; otherwise the reason was shown (wrong PIN,
// locked for N seconds, unreadable PIN file) or the entry was cancelled, and false.
[[nodiscard]] bool inhaber_erlaubt(Kassendaten& k, QWidget* eltern);
// The settings window's button: set a PIN, or (after the current one) change or remove it.
void inhaber_pin_einrichten(Kassendaten& k, QWidget* eltern);

// Test hook: while entries are queued, no input box is shown; each PIN question takes the next
// entry (nothing = "Abbrechen").
extern std::deque<std::optional<std::string>> naechste_pin_eingaben;

}  // namespace quovana
