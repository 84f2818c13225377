#pragma once
// Why a device that exists cannot be opened by this user, in German: the group that owns the
// device node and what the owner of the machine does about it. On Linux a serial adapter
// (/dev/ttyUSB0) usually belongs to the group dialout and a printer port (/dev/usb/lp0) to
// the group lp; a user outside that group is refused by the system.
#include <sys/stat.h>

#include <string>

namespace quovana {

// The reason for the port `port` on the device `pfad` with the attributes `st`, after the
// system refused to open it for lack of rights; Windows-1252, the reason of a refused `Anschluss::oeffnen`.
std::string rechte_fehlen(const std::string& port, const std::string& pfad, const struct stat& st);

}  // namespace quovana
