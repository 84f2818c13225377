#pragma once
// The command bytes of the receipt printer, the cutter, the drawer and the customer display,
// and the character table of the receipt printer.
#include <string>
#include <string_view>

namespace quovana::escpos {

inline const std::string zeilenende = "\r\n";
inline const std::string drucker_waehlen("\x1B\x3D\x01", 3);  // ESC = 1: the printer receives
inline const std::string display_waehlen("\x1B\x3D\x02", 3);  // ESC = 2: the display receives
inline const std::string logo1("\x1C\x70\x01\x30", 4);        // FS p 1 48
inline const std::string logo2("\x1C\x70\x02\x30", 4);        // FS p 2 48
inline const std::string schneiden("\x1B\x69\x00", 3);        // ESC i, partial cut
inline const std::string lade("\x10\x14\x01\x00\x01", 5);     // DLE DC4 1 0 1, drawer pin 2
// Customer display.
inline const std::string display_1b57("\x1B\x57", 2);
inline const std::string display_1b28("\x1B\x28", 2);
inline const std::string display_1b13("\x1B\x13", 2);
inline const std::string display_blinken("\x1F\x45\x05", 3);
inline const std::string display_init("\x1B\x40", 2);  // ESC @
inline const std::string display_heim("\x0B", 1);

// Windows-1252 to the printer's code page 437: ASCII passes unchanged, every other character
// the code page has goes out as its byte (ü 0x81, ß 0xE1, é 0x82, ñ 0xA4, ...), the rest as a
// readable ASCII substitute (€ as "EUR"), so such a line may grow beyond its columns.
std::string zeichen_umsetzen(std::string_view text);

}  // namespace quovana::escpos
