#pragma once
// Extra income and expenses: cash that comes in or goes out without a sale. Each kind is a
// profile file in the program folder (sections " 1" … " 100", keys "Wert" and "Bezeichnung"),
// kept until the next daily closing deletes it.
#include <filesystem>
#include <optional>
#include <string>

#include "base/dateien.h"
#include "base/kassendaten.h"

namespace quovana {

enum class ZusatzArt { einnahmen, ausgaben };

// Einn.zus or Ausg.zus in the program folder.
std::filesystem::path zusatz_datei(const Kassendaten& k, ZusatzArt art);
// "Zusätzliche Einnahmen" / "Zusätzliche Ausgaben" (Windows-1252).
std::string zusatz_titel(ZusatzArt art);

// Profile-file access: section and key compared without regard to case (and to the blanks
// around a section name); a missing file, section or key reads as "". Values up to 254 bytes.
std::string ini_lesen(const std::string& inhalt, const std::string& abschnitt, const std::string& schluessel);
// The file text with the key set: an existing key is replaced in place, a missing key is added
// at the end of its section, a missing section is appended at the end of the file.
std::string ini_setzen(const std::string& inhalt, const std::string& abschnitt, const std::string& schluessel,
                       const std::string& wert);

// The list text of one file and the sum of its listed amounts (currency units).
struct ZusatzListe {
  std::string text;
  Cent summe = 0;
  // The file's bytes as read ("" when there is none).
  std::string inhalt;
  // Why the file cannot be read whole, naming the file and the line (UTF-8); "" when it can.
  // The closing takes money from these files and then deletes them, so a file with anything in
  // it that the list cannot show must stop the closing instead of being left out.
  std::string fehler;
};
// `Zu_einnahmen_einlesen` / `Zu_ausgaben_einlesen`. Every entry with a description is listed,
// followed by the total line, whatever the sum. A line that is neither blank, a section
// "[n]" (n from 1 to 100, written once), nor "Wert=" or "Bezeichnung=" (once per section)
// under a section; an amount that is not a number in the locale's form; an amount without a
// description; a file that cannot be read or is larger than 4 MB: `fehler` tells which.
// CR LF, LF and a lone CR each end a line.
ZusatzListe zusatz_einlesen(const Kassendaten& k, ZusatzArt art);

// The lowest entry number 1..100 whose "Wert" is empty; none when all are used.
std::optional<int> freie_nummer(const Kassendaten& k, ZusatzArt art);
// Stores "Wert" and then "Bezeichnung" in section `nr`, as one durable rewrite of the file.
// Refused (false, nothing written) when the file cannot be read whole (`fehler` above): the new
// entry would go into a file the closing cannot take. An entry already stored as given is not
// written again. `Sync::spaeter`: the posting log holds the entry, the next checkpoint syncs it.
bool zusatz_speichern(const Kassendaten& k, ZusatzArt art, int nr, const std::string& wert,
                      const std::string& bezeichnung, Sync sync = Sync::sofort);

// The largest amount of an entry, exclusive (10 000 000 000,00): beyond it an entry could not
// be kept in whole cents with the day's sums.
inline constexpr Cent zusatz_hoechstbetrag_cent = 1'000'000'000'000;

// The journal's field 9 of an entry: income as a number with "." (" 12.5"), expense as "-"
// and the amount text ("-12,50").
std::string zusatz_vorgang(const Kassendaten& k, ZusatzArt art, const std::string& wert);
// A ";" would shift every later journal field for any reader: the journal gets a ",".
std::string journal_feldtext(const std::string& text);

// Centres without the extra blank of `zentriert`: k = (n - length) / 2 rounded half to even,
// then k blanks, the text, k blanks.
std::string mittig(int n, const std::string& text);

// The voucher of an entry for receipt number `bon_nr` (the number in the counter file).
std::string zusatz_beleg(const Kassendaten& k, ZusatzArt art, const std::string& wert, const std::string& bezeichnung,
                         BonNr bon_nr);

}  // namespace quovana
