#pragma once
// What a core operation has to tell or to ask, brought on the screen by the window that ran it.
#include <vector>

#include "base/ergebnis.h"
#include "base/kassendaten.h"

namespace quovana {

struct Kasse;

// Message boxes and questions of the windows, with UTF-8 texts of the source code; nothing
// happens (and a question counts as declined) while no dialogs are wired.
void meldung(Kassendaten& k, const std::string& text_utf8, const std::string& titel_utf8, Symbol s);
bool frage(Kassendaten& k, const std::string& text_utf8, const std::string& titel_utf8, Knoepfe knoepfe);
// The message of a failed outcome; nothing for success or a failure without a text of its own.
void fehler_melden(Kassendaten& k, const Ergebnis<>& ergebnis);

// After every operation of the core: its messages (`Kassendaten::meldungen`) in order, then
// the register's pending question and whatever its answer tells or asks, until none is left.
void meldungen_zeigen(Kassendaten& k);
void abarbeiten(Kasse& k);

void zeigen(Kassendaten& k, const Meldung& meldung);
void zeigen(Kassendaten& k, const std::vector<Meldung>& meldungen);
// A question of the core; false when declined (or while no dialogs are wired).
bool fragen(Kassendaten& k, const Meldung& frage, Knoepfe knoepfe);

// Saves the settings file as every window does: asks before replacing a file that could not
// be read, shows a failure. true when it was written.
bool einstellungsdatei_speichern(Kassendaten& k);

}  // namespace quovana
