#pragma once
// The whole key and button dispatch of the till, for the window layer and the tests: key input,
// field events and touch buttons.
#include "register/feldereignisse.h"
#include "register/knoepfe.h"
#include "register/tasten.h"
