#pragma once
// The journal as an A4 table on an operating-system printer (Qt PrintSupport): "courier" 8 pt,
// the first line 2 mm from the top, the table 5 mm from the left edge of the paper.
#include <string>
#include <vector>

namespace quovana {

// Prints the header row, 5 mm of space, then every row (cells joined by "|", Windows-1252) in
// the journal's column layout on the printer with this device name. A new page begins when
// the page is full. "" on success, else a German reason in Windows-1252.
std::string tabelle_drucken(const std::string& drucker, const std::vector<std::string>& zeilen);

}  // namespace quovana
