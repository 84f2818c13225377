#pragma once
// The settings file daten/Quovana.dat: 30 lines of Windows-1252 text, each ended by CR LF,
// one value per line. `laden` reads it into the working copy (`Kasse::einst`) and the till's
// group fields, codes, receipt lines and port; `speichern` writes the working copy back.
#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/ergebnis.h"
#include "base/kassendaten.h"
#include "base/satzleser.h"

namespace quovana {

inline constexpr int einstellungs_zeilen = 30;

std::filesystem::path einstellungsdatei(const Umgebung& umg);

// One value of a line as sequential input reads it: leading blanks are skipped, a value in
// double quotes is taken without them, otherwise the value ends at the first comma.
std::string wert_lesen(std::string_view zeile);

// The 30 lines as `speichern` writes them: names with "," replaced by ".", company lines
// also trimmed, printer mode, port ("Windows" for none), line feeds, check boxes.
std::string einstellungen_text(const Einstellungen& e);

// What reading the settings file came to, and the messages the window shows for it in turn.
struct [[nodiscard]] Ladeergebnis {
  Lesestand stand = Lesestand::gelesen;
  std::vector<Meldung> meldungen;
};

// Reads the settings file. Missing file: "Keine Kassendaten"; a file ending before line 21 or
// one that cannot be read: "ACHTUNG", and what was read so far stays; each wrong VAT code:
// "Falscher MWSt-Satz". Lines 22-30 are read as far as the file has them, silently. The
// outcome is also kept in `einst.lesestand`.
Ladeergebnis laden(Kassendaten& k);

// Every empty VAT code of the settings and of the till's group fields becomes "0", as each
// refresh of the closing overview and the closing report do it: such a group then counts
// under no rate.
void leere_mwst_codes_nullen(Kassendaten& k);

// Writing all 30 lines from the working copy, in two steps. A file that exists but could not be
// read (now or at the last `laden`) is replaced only after the owner agrees, so values that were
// never read are not overwritten unasked: `speichern_frage` is that question (none when no
// question is needed), and `speichern` writes such a file only with `ersetzen_bestaetigt`.
// A failure carries its message; a refusal for want of the answer has none.
std::optional<Meldung> speichern_frage(const Kassendaten& k);
Ergebnis<> speichern(Kassendaten& k, bool ersetzen_bestaetigt = false);

// The rule of the VAT code fields: an empty code becomes "3" silently; anything but "1", "2"
// or "3" becomes "3" and fails with its message ("Falscher MWSt-Satz").
Ergebnis<> satz_pruefen(std::string& satz);

// The company address lines 15-18, read once at start-up into the working copy and the
// till's receipt header. false when the file does not hold them.
bool firmendaten_lesen(Kassendaten& k);

// A new installation: no settings file yet, or one saved while the address lines were
// still all empty (the first-start question was put off).
bool erststart_noetig(const Umgebung& umg);
// Takes the address lines of a new installation, so that the till can be set up without
// editing files: a missing settings file is written with them and the values shown; in a
// file without address only lines 15-18 are filled in. A failure when nothing was written.
Ergebnis<> erststart_speichern(Kassendaten& k, const std::array<std::string, 4>& firma);

}  // namespace quovana
