#pragma once
// Events of the till's entry fields: the change, focus and click events keep the status line
// and the button states current.
#include "register/kasse.h"

namespace quovana {

void Text1_Change(Kasse& k, int Index);
void Text1_GotFocus(Kasse& k, int Index);
void Text1_LostFocus(Kasse& k, int Index);
void Text1_Click(Kasse& k, int Index);

}  // namespace quovana
