#pragma once
// The answers about the books, for the command line and the windows: `--pruefen` (the books
// against the posting log) and `--dsfinvk` (the tax audit export). They run on the shop folder
// as it is and create nothing in it.
#include <filesystem>
#include <iosfwd>

#include "platform/aufruf.h"
#include "pruefung/dsfinvk.h"

namespace quovana {

// Exit code 0 when the books are in order or the export is written, 1 otherwise (the reason
// on `fehler`).
int buecher_aufruf(const Aufruf& a, const std::filesystem::path& laden, std::ostream& aus, std::ostream& fehler);

// The master data of the export: company data and tax data of the shop folder, the country's
// rates, code and currency from the process locale, this program's version.
Stammdaten export_stammdaten(const std::filesystem::path& laden);

// The German answer of a finished export (UTF-8): where, how many closings and receipts, and
// that no TSE was used.
std::string export_meldung(const std::filesystem::path& ziel, const Exportumfang& u);

}  // namespace quovana
