#pragma once
// The viewer of archived receipts and closings: the month folders, their receipt and closing
// files, and a file's text as the viewer shows it.
#include <string>
#include <vector>

#include "base/kassendaten.h"

namespace quovana {

// The month folders of the program folder ("bons" and more, no extension), newest month
// first; names that are no month come last in name order.
std::vector<std::string> monatsordner_liste(const Kassendaten& k);
// The files of a month folder whose names match "Bon*.txt" or "Ab*.txt" (any case), in name
// order. A name that is not a plain folder name gives an empty list.
std::vector<std::string> ansicht_dateien(const Kassendaten& k, const std::string& monat);
// The file's lines each preceded by one blank and followed by CR LF; "" when it is gone.
std::string ansicht_text(const Kassendaten& k, const std::string& monat, const std::string& datei);

}  // namespace quovana
