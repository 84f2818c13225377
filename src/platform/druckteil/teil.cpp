// The table the till finds in libquovana_druck.so (platform/druckteil.h).
#include "platform/druckteil.h"
#include "platform/druckteil/drucken.h"
#include "platform/druckteil/tabellendruck.h"

namespace {
quovana::SystemDrucker* systemdrucker_neu() { return new quovana::QtSystemDrucker(); }
}  // namespace

extern "C" __attribute__((visibility("default")))
const quovana::Druckteil quovana_druckteil = {quovana::druckteil_stand, systemdrucker_neu, quovana::tabelle_drucken};
