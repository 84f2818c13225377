#pragma once
// What a core operation has to tell or to ask, brought on the screen by the window that ran it.
#include <vector>

#include "base/ergebnis.h"
#include "base/kassendaten.h"

namespace quovana {

void zeigen(Kassendaten& k, const Meldung& meldung);
void zeigen(Kassendaten& k, const std::vector<Meldung>& meldungen);
// A question of the core; false when declined (or while no dialogs are wired).
bool fragen(Kassendaten& k, const Meldung& frage, Knoepfe knoepfe);

// Saves the settings file as every window does: asks before replacing a file that could not
// be read, shows a failure. true when it was written.
bool einstellungsdatei_speichern(Kassendaten& k);

}  // namespace quovana
