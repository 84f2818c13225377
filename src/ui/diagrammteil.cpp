#include "ui/diagrammteil.h"

#include "platform/programmteil.h"

namespace quovana {

const Diagrammteil* diagrammteil(std::string& fehler) {
  const char* datei = "libquovana_diagramm.so";
  const auto* t = static_cast<const Diagrammteil*>(programmteil(datei, "quovana_diagrammteil", fehler));
  if (t && t->stand != diagrammteil_stand) {
    fehler = std::string("Der Programmteil ") + datei + " passt nicht zu diesem Programm.";
    return nullptr;
  }
  return t;
}

}  // namespace quovana
