#pragma once
// The two option check boxes of the till and their flag files in the program folder: only a
// file's presence counts; checking a box writes it with one line, unchecking deletes it.
#include "register/kasse.h"

namespace quovana {

// "Freie Eingabe ermöglichen": fe.txt; "Nur EAN13-Codes akzeptieren": ean13.txt.
void freie_eingabe_schalten(Kasse& k, bool an);
void nur_ean13_schalten(Kasse& k, bool an);
// At start-up: both boxes from the presence of their files.
void schalter_lesen(Kasse& k);

}  // namespace quovana
