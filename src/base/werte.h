#pragma once
// The typed values the core keeps. Texts of them are made only where a receipt, a file, a field
// or the display shows them (base/zahltext.h).
#include <cstdint>

namespace quovana {

// An amount in whole cents (12,50 EUR is 1250).
using Cent = std::int64_t;
// A receipt number; the counter file holds the last one issued.
using BonNr = std::int64_t;

}  // namespace quovana
