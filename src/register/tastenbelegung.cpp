/*
 * Maps key codes to till commands in one table: the key dispatch asks `tastenbefehl` what a
 * released key means, and the help window walks the same table through `tastenbelegung`, so both
 * see the same keys.
 */
#include "register/tastenbelegung.h"

#include <array>

#include "register/kasse.h"

namespace quovana {

namespace {

using B = Tastenbefehl;

constexpr std::array<Tastenbelegung, 19> belegung{{
    {taste::f1, B::artikelfenster, "F1"},
    {taste::f2, B::unbar_zahlen, "F2"},
    {taste::f3, B::bezahlen, "F3"},
    {taste::f4, B::rabatt, "F4"},
    {taste::f5, B::warengruppe, "F5"},
    {taste::f6, B::warengruppe, "F6"},
    {taste::f7, B::warengruppe, "F7"},
    {taste::f8, B::warengruppe, "F8"},
    {taste::f9, B::bon_abbrechen, "F9"},
    {taste::f10, B::zeile_stornieren, "F10"},
    {taste::f11, B::bon_ansicht, "F11"},
    {taste::f12, B::letzten_bon, "F12"},
    {taste::einfg, B::freie_eingabe, "Einfg"},
    {taste::minus, B::minus, "-"},
    {taste::x, B::stueckzahl, "x"},
    {taste::e, B::einstellungen, "e"},
    {taste::b, B::beenden, "b"},
    {taste::c, B::eingabe_loeschen, "c"},
    {taste::enter, B::code_suchen, nullptr},
}};

}  // namespace

std::span<const Tastenbelegung> tastenbelegung() { return belegung; }

std::optional<Tastenbefehl> tastenbefehl(int code) {
  // Code 0 comes from no key and is checked before the table: it always means the line of the
  // article found.
  if (code == 0) return Tastenbefehl::artikelzeile;
  for (const auto& b : belegung)
    if (b.code == code) return b.befehl;
  // Digits, the decimal separator and unmapped keys get no command and are left to the entry
  // field.
  return std::nullopt;
}

}  // namespace quovana
