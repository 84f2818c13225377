/*
 * Stores and checks the owner PIN: `setzen` hashes a valid PIN into libsodium's Argon2id string
 * and writes it as one CR LF line, and `pruefen` reads that line back without its line end and
 * verifies against it. Failed checks are counted in the object, and reaching `pin_versuche` sets a
 * lock end from the injected clock, which `pruefen` consults before checking anything. libsodium
 * is initialised lazily, by the first call that needs it.
 */
#include "settings/inhaber_pin.h"

#include <sodium.h>

#include <algorithm>
#include <optional>

#include "base/dateien.h"
#include "base/zahltext.h"

namespace quovana {

namespace {

bool sodium_bereit() {
  // The static keeps the first answer for every later call; a negative result means the library
  // cannot be used.
  static const bool bereit = ::sodium_init() >= 0;
  return bereit;
}

// The hash line without its line end; nothing when the file cannot be read.
std::optional<std::string> hash_lesen(const std::filesystem::path& datei) {
  auto inhalt = datei_lesen(datei, 4096);
  if (!inhalt) return std::nullopt;
  std::string h = *inhalt;
  while (!h.empty() && (h.back() == '\n' || h.back() == '\r')) h.pop_back();
  return h;
}

}  // namespace

InhaberPin::InhaberPin(std::filesystem::path ordner, Uhr uhr) : ordner_(std::move(ordner)), uhr_(std::move(uhr)) {}

bool InhaberPin::gesetzt() const { return datei_vorhanden(datei()); }

int InhaberPin::sperre_sekunden() const {
  const auto rest = gesperrt_bis_ - uhr_();
  if (rest <= std::chrono::steady_clock::duration::zero()) return 0;
  // Rounded up, so 0.2 s left shows as 1 and never as 0 while still locked.
  return static_cast<int>(std::chrono::ceil<std::chrono::seconds>(rest).count());
}

InhaberPin::Pruefung InhaberPin::pruefen(const std::string& pin) {
  if (sperre_sekunden() > 0) return Pruefung::gesperrt;
  const std::optional<std::string> hash = hash_lesen(datei());
  // An unusable file or library yields `defekt` rather than `falsch`, so it never adds to the
  // failure count.
  if (!hash || hash->size() >= crypto_pwhash_STRBYTES || hash->rfind("$argon2id$", 0) != 0 || !sodium_bereit())
    return Pruefung::defekt;
  if (::crypto_pwhash_str_verify(hash->c_str(), pin.data(), pin.size()) == 0) {
    fehlversuche_ = 0;
    return Pruefung::richtig;
  }
  // Example: the third failure makes the count 3, resets it and locks for 60 s; calls during the
  // lock return `gesperrt` and leave the count alone.
  if (++fehlversuche_ >= pin_versuche) {
    fehlversuche_ = 0;
    gesperrt_bis_ = uhr_() + pin_sperrzeit;
  }
  return Pruefung::falsch;
}

bool InhaberPin::gueltig(const std::string& pin) {
  return pin.size() >= 4 && pin.size() <= 12 &&
         std::all_of(pin.begin(), pin.end(), [](char c) { return c >= '0' && c <= '9'; });
}

Ergebnis<> InhaberPin::setzen(const std::string& pin) {
  if (!gueltig(pin)) return Ergebnis<>::fehler(w1252("Die PIN muss aus 4 bis 12 Ziffern bestehen."));
  if (!sodium_bereit()) return Ergebnis<>::fehler(w1252("Die PIN kann auf diesem System nicht verschlüsselt werden."));
  char hash[crypto_pwhash_STRBYTES];
  if (::crypto_pwhash_str_alg(hash, pin.data(), pin.size(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                              crypto_pwhash_MEMLIMIT_INTERACTIVE, crypto_pwhash_ALG_ARGON2ID13) != 0)
    return Ergebnis<>::fehler(w1252("Für die Verschlüsselung der PIN fehlt der Arbeitsspeicher."));
  if (!ordner_sicherstellen(ordner_ / "daten") || !datei_schreiben(datei(), std::string(hash) + "\r\n"))
    return Ergebnis<>::fehler(w1252("Die PIN konnte nicht gespeichert werden (daten/inhaber.pin)."));
  // A new PIN clears the failure count but not a running lock.
  fehlversuche_ = 0;
  return Ergebnis<>::gut();
}

Ergebnis<> InhaberPin::entfernen() {
  // No file means no PIN, so removing an unset PIN succeeds.
  if (!datei_vorhanden(datei())) return Ergebnis<>::gut();
  if (!datei_loeschen(datei()))
    return Ergebnis<>::fehler(w1252("Die PIN-Datei daten/inhaber.pin konnte nicht gelöscht werden."));
  return Ergebnis<>::gut();
}

}  // namespace quovana
