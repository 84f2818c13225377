/*
 * Checks the article catalogue code: fixed-width article lines and their fields, case-insensitive
 * sorted insertion, the compact `ArtikelListe` the window holds, and the length-prefixed list
 * file. In that file format, shown by the expected bytes, a leading little-endian 32-bit word is
 * one less than the number of entries, and each entry is a 32-bit length followed by its bytes.
 * Readers must keep whatever whole entries precede damage, and `container_ganz` and
 * `liste_ganz_lesen` accept only files that are exactly whole. Writing goes through `SaveArray`,
 * whose failure must leave the previous file in place.
 */
#include "articles/artikeldatei.h"

#include <gtest/gtest.h>

#include "base/dateien.h"
#include "base/zahltext.h"
#include "support/fakes.h"

namespace quovana {
namespace {

namespace fs = std::filesystem;

// Four bytes, least significant first, to build expected file contents; e.g. le(2) is
// "\x02\0\0\0".
std::string le(uint32_t w) {
  std::string s;
  for (int i = 0; i < 4; ++i) s += static_cast<char>((w >> (8 * i)) & 0xFF);
  return s;
}

// Per the expected strings the name fills 27 columns, the price 15, the rate 3 and the EAN 13, so
// every line here is 58 characters; each case must also parse back to the same fields and yield
// the same key as `code_13`.
TEST(ArtikelZeile, SpaltenUndRueckweg) {
  struct Fall {
    ArtikelFelder f;
    std::string zeile;
  } faelle[] = {
      {{"Milch", "1,29", "2", "4001234567890"}, "Milch                      1,29           2  4001234567890"},
      // 25 characters of name are followed directly by the two blanks; price from column 28.
      {{"Vollkornbrot geschnitten.", "3,50", "2", "12345678"},
       "Vollkornbrot geschnitten.  3,50           2  12345678     "},
      {{"X", "1234567890,12", "1", "1"}, "X                          1234567890,12  1  1            "},
  };
  for (const auto& fall : faelle) {
    std::string z = artikel_zeile(fall.f);
    EXPECT_EQ(z, fall.zeile);
    EXPECT_EQ(z.size(), zeilen_laenge);
    ArtikelFelder zurueck = felder_aus_zeile(z);
    EXPECT_EQ(zurueck.bezeichnung, fall.f.bezeichnung);
    EXPECT_EQ(zurueck.preis, fall.f.preis);
    EXPECT_EQ(zurueck.satz, fall.f.satz);
    EXPECT_EQ(zurueck.ean, fall.f.ean);
    EXPECT_EQ(code_schluessel(z), code_13(fall.f.ean));
  }
  // A short EAN is padded with blanks to 13, so keys of 8- and 13-digit codes have equal width.
  EXPECT_EQ(code_13("12345678"), "12345678     ");
  // Short or empty lines give empty fields instead of reading past their end.
  ArtikelFelder leer = felder_aus_zeile("");
  EXPECT_EQ(leer.bezeichnung + leer.preis + leer.satz + leer.ean, "");
}

TEST(ArtikelListe, SortiertOhneGrossKlein) {
  std::vector<std::string> liste;
  for (const std::string& name : std::vector<std::string>{"brot", "Apfel", "BROT", "Zucker", w1252("Äpfel"), "apfel"})
    sortiert_einfuegen(liste, artikel_zeile({name, "1,00", "1", "1"}));
  std::vector<std::string> namen;
  for (const auto& z : liste) namen.push_back(utf8(felder_aus_zeile(z).bezeichnung));
  // Names equal but for case stay together, in the order they were added.
  EXPECT_EQ(namen, (std::vector<std::string>{"Apfel", "apfel", "brot", "BROT", "Zucker", "Äpfel"}));
  EXPECT_TRUE(enthaelt_ohne_fall(liste[0], "APF"));
  // Case folding also covers Windows-1252 umlauts.
  EXPECT_TRUE(enthaelt_ohne_fall(w1252("ÄPFEL"), w1252("äpf")));
  // A needle longer than the text is never contained.
  EXPECT_FALSE(enthaelt_ohne_fall("Brot", "brote"));
}

// The window's compact list gives every line back byte for byte, whatever it holds, and keeps
// the same order as the list of strings.
TEST(ArtikelListe, KompakteZeilenByteGenau) {
  // Edge cases for the compact form: empty and all-blank lines of lengths around 32, one around
  // 65, an embedded NUL, the control bytes 0x1e and 0x1f, bytes above 0x7f and a long line.
  const std::vector<std::string> zeilen = {
      artikel_zeile({w1252("Käse"), "2,50", "2", "12345678"}),
      "",
      " ",
      "  ",
      std::string(31, ' '),
      std::string(32, ' '),
      std::string(33, ' '),
      std::string(65, ' ') + "x",
      std::string("a\0b\x01 \x1e\x1f\x1f  \x1f", 11) + "\x7f\x80\xff",
      "vorn   hinten ",
      std::string(200, 'M'),
  };
  ArtikelListe liste;
  for (const auto& z : zeilen) liste.anhaengen(z);
  EXPECT_EQ(liste, zeilen);
  // The compact list must encode to the very bytes the plain vector does, the empty list included.
  EXPECT_EQ(liste_kodieren_kompakt(liste), liste_kodieren(zeilen));
  EXPECT_EQ(liste_kodieren_kompakt(ArtikelListe{}), liste_kodieren(std::vector<std::string>{}));

  // Taking lines out and putting them back elsewhere moves the others' bytes correctly.
  std::vector<std::string> erwartet = zeilen;
  liste.entfernen(0);
  erwartet.erase(erwartet.begin());
  liste.einfuegen(5, zeilen[0]);
  erwartet.insert(erwartet.begin() + 5, zeilen[0]);
  liste.entfernen(liste.size() - 1);
  erwartet.pop_back();
  liste.einfuegen(liste.size(), "ende");
  erwartet.push_back("ende");
  EXPECT_EQ(liste, erwartet);

  ArtikelListe sortiert;
  std::vector<std::string> vergleich;
  for (const std::string& name : std::vector<std::string>{"brot", "Apfel", "BROT", "Zucker", w1252("Äpfel"), "apfel"}) {
    std::string z = artikel_zeile({name, "1,00", "1", "1"});
    // The member must report the same insertion result as the free function on a plain vector,
    // name by name.
    EXPECT_EQ(sortiert.sortiert_einfuegen(z), sortiert_einfuegen(vergleich, z)) << name;
  }
  EXPECT_EQ(sortiert, vergleich);
}

// Read for the window: a sorted file as it is, an unsorted one sorted stably; written back, a
// sorted file keeps its bytes.
TEST(ArtikelListe, AusDerDatei) {
  test::TempOrdner ordner;
  fs::path pfad = artikel_datei(ordner.pfad);
  EXPECT_TRUE(artikel_liste_lesen(pfad)->empty());
  const std::vector<std::string> ungeordnet = {artikel_zeile({"Milch", "1,29", "2", "4001234567890"}),
                                               artikel_zeile({"brot", "2,50", "2", "12345678"}),
                                               artikel_zeile({"Brot", "2,70", "2", "12345679"})};
  ASSERT_TRUE(SaveArray(pfad, ungeordnet));
  // Stable sort: "brot" stays before "Brot" as in the file, both before "Milch".
  EXPECT_EQ(artikel_liste_lesen(pfad), (std::vector<std::string>{ungeordnet[1], ungeordnet[2], ungeordnet[0]}));
  ASSERT_TRUE(artikel_liste_sichern(pfad, *artikel_liste_lesen(pfad)));
  const std::string bytes = *datei_lesen(pfad);
  ASSERT_TRUE(artikel_liste_sichern(pfad, *artikel_liste_lesen(pfad)));
  // A second save of an already sorted file must reproduce its bytes exactly.
  EXPECT_EQ(*datei_lesen(pfad), bytes);
  ASSERT_TRUE(datei_schreiben(pfad, bytes.substr(0, bytes.size() - 1)));
  // A file cut by one byte is refused as a whole rather than read partly.
  EXPECT_FALSE(artikel_liste_lesen(pfad).has_value());
}

TEST(Listendatei, BytesDerListe) {
  // Two entries give the leading word 1.
  EXPECT_EQ(liste_kodieren({"ab", ""}), le(1) + le(2) + "ab" + le(0));
  // An empty list is stored as the count 0 and one empty entry.
  EXPECT_EQ(liste_kodieren({}), le(0) + le(0));
  EXPECT_EQ(liste_dekodieren(le(0) + le(0)), std::vector<std::string>{""});
}

TEST(Listendatei, RundreiseByteGenau) {
  test::TempOrdner ordner;
  fs::path pfad = artikel_datei(ordner.pfad);
  std::vector<std::string> liste = {artikel_zeile({w1252("Käse"), "2,50", "2", "12345678"}),
                                    std::string("mit\0null", 8), "  Blanks hinten   "};
  ASSERT_TRUE(SaveArray(pfad, liste));
  EXPECT_EQ(ReadArray(pfad), liste);
  std::string bytes = *datei_lesen(pfad);
  ASSERT_TRUE(SaveArray(pfad, ReadArray(pfad)));
  EXPECT_EQ(*datei_lesen(pfad), bytes);
  // A missing file reads as an empty list.
  EXPECT_TRUE(ReadArray(ordner.pfad / "fehlt.dat").empty());
}

TEST(Listendatei, FehlgeschlagenesSchreibenLaesstDieAlteDatei) {
  test::TempOrdner ordner;
  fs::path pfad = artikel_datei(ordner.pfad);
  ASSERT_TRUE(SaveArray(pfad, {"alt"}));
  // The hook makes every write fail; the old contents must survive, so the target may not be
  // replaced before the new bytes are written.
  schreibfehler_fuer_test = [](const fs::path&) { return true; };
  EXPECT_FALSE(SaveArray(pfad, {"neu"}));
  schreibfehler_fuer_test = nullptr;
  EXPECT_EQ(ReadArray(pfad), std::vector<std::string>{"alt"});
}

TEST(Listendatei, KaputteDateienLesenSoWeitEsGeht) {
  // Leading word 1, i.e. two entries: "abc" and "de".
  const std::string zwei = le(1) + le(3) + "abc" + le(2) + "de";
  struct Fall {
    const char* name;
    std::string daten;
    std::vector<std::string> erwartet;
    bool ganz;
  } faelle[] = {
      {"leer", "", {}, false},
      {"nur zwei Bytes", "\x01\x00", {}, false},
      {"vollstaendig", zwei, {"abc", "de"}, true},
      {"leere Liste", le(0) + le(0), {""}, true},
      {"abgeschnitten im zweiten Eintrag", zwei.substr(0, zwei.size() - 1), {"abc"}, false},
      {"abgeschnitten in einer Laenge", zwei.substr(0, 4 + 4 + 3 + 2), {"abc"}, false},
      {"Anzahl groesser als die Eintraege", le(9) + le(1) + "x", {"x"}, false},
      {"negative Anzahl", le(static_cast<uint32_t>(-5)) + le(1) + "x", {}, false},
      {"riesige Anzahl", le(0x7FFFFFFF) + le(1) + "x", {"x"}, false},
      {"Eintrag laenger als die Datei", le(0) + le(0xFFFFFFF0u) + "xyz", {}, false},
      {"mehr Eintraege als gezaehlt", le(0) + le(1) + "x" + le(1) + "y", {"x"}, false},
      {"Muell", "\xff\xfe\x13garbage\x00\x01", {}, false},
  };
  test::TempOrdner ordner;
  for (const auto& fall : faelle) {
    auto liste = liste_dekodieren(fall.daten);
    EXPECT_EQ(liste, fall.erwartet) << fall.name;
    // Nothing is reserved beyond what the bytes could hold.
    EXPECT_LE(liste_ansichten(fall.daten).capacity(), fall.daten.size() / 4 + 1) << fall.name;
    // Whole means the counted entries are all present and nothing follows them; only then does
    // `liste_ganz_lesen` return a list.
    EXPECT_EQ(container_ganz(fall.daten), fall.ganz) << fall.name;
    ASSERT_TRUE(datei_schreiben(ordner.pfad / "Artikel.dat", fall.daten));
    EXPECT_EQ(liste_ganz_lesen(ordner.pfad / "Artikel.dat").has_value(), fall.ganz) << fall.name;
  }
  // No file is an empty catalogue; a folder or a pipe in its place is no catalogue at all.
  EXPECT_EQ(liste_ganz_lesen(ordner.pfad / "fehlt"), std::vector<std::string>{});
  EXPECT_FALSE(liste_ganz_lesen(ordner.pfad).has_value());
}

}  // namespace
}  // namespace quovana
