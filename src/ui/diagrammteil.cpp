/*
 * Loads the chart part through programmteil with diagrammteil_stand and casts its exported symbol
 * to Diagrammteil.
 */
#include "ui/diagrammteil.h"

#include "platform/programmteil.h"

namespace quovana {

const Diagrammteil* diagrammteil(std::string& fehler) {
  return static_cast<const Diagrammteil*>(
      programmteil("libquovana_diagramm.so", "quovana_diagrammteil", diagrammteil_stand, fehler));
}

}  // namespace quovana
