#pragma once
#include <string>

namespace quovana {

// true when a font family of exactly this name is installed.
bool SystemFontExists(const std::string& sFontFileName);

}  // namespace quovana
