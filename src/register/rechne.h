#pragma once
#include "register/kasse.h"

namespace quovana {

// Books the pending entry (price Text1(0), quantity Text1(1)) as one receipt line: 5 … 8 for
// the groups F5 … F8, 0 for an article line (`ean_text`, `ean_satz`).
void rechne(Kasse& k, int taste);
// The change: given amount minus total, into Text1(4), `gegeben_cent` and `rueckgeld_text`.
void rueckgeld_rechnen(Kasse& k);
// Limit of a receipt total (999 999,99).
inline constexpr Cent hoechstbetrag_cent = 99999999;
// true when an amount lies within the limit in either direction.
inline bool im_hoechstbetrag(Cent cent) { return cent <= hoechstbetrag_cent && cent >= -hoechstbetrag_cent; }
// The message of an amount beyond the limit.
void hoechstbetrag_melden(Kassendaten& k);

}  // namespace quovana
