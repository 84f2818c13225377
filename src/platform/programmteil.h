#pragma once
// Parts of the program that only some moments need live in shared objects of their own and are
// loaded the first time they are used: printing through the print scheduler (Qt Print Support
// and CUPS) and the journal's chart (Qt Charts with OpenGL). The till's start maps neither.
#include <string>

namespace quovana {

// The table that the program part `datei` (e.g. "libquovana_druck.so") exports under `symbol`,
// loaded once for the life of the program. Every table begins with its `int stand`, which must
// equal `stand`. nullptr when the part cannot be found, loaded or does not match; `fehler` then
// gives the German reason. Searched in the folder $QUOVANA_PROGRAMMTEILE when set, beside
// the program, and in the program's installed library folder.
const void* programmteil(const std::string& datei, const char* symbol, int stand, std::string& fehler);

}  // namespace quovana
