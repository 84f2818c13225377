/*
 * Tests the tax export that turns a shop folder's booked days into a folder of semicolon CSV
 * tables, an index.xml and its DTD. The `Export` fixture books two sample days and runs
 * `dsfinvk_schreiben` once; the helpers read the result back (`index_lesen` for the declared
 * columns, `csv_lesen` and `tabelle_lesen` for the rows, `zahl` for fixed-point amounts) so checks
 * compare integers, not strings. The tests cover byte equality with stored files, DTD validity,
 * column formats, cross-sums against the journal and closing reports, the date range, refusal of a
 * non-empty target, and cleanup when a file fails to sync or the log has a gap. The global
 * `schrittfehler_fuer_test` hook is set for one export only and must be cleared right after it.
 */
#include "pruefung/dsfinvk.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <map>
#include <regex>
#include <set>
#include <sstream>

#include "base/dateien.h"
#include "pruefung/buecherpruefung.h"
#include "register/dispatch.h"
#include "register/kasse_laden.h"
#include "register/tagesabschluss.h"
#include "settings/steuerdaten.h"
#include "support/fakes.h"
#include "support/ladentag.h"
#include "support/tippen.h"

namespace quovana {
namespace {

namespace fs = std::filesystem;

// The twenty CSV files every export writes; tests use the list both for the folder listing and to
// check that index.xml names exactly these tables.
const std::vector<std::string> tabellen = {"cashpointclosing.csv",
                                           "location.csv",
                                           "cashregister.csv",
                                           "slaves.csv",
                                           "pa.csv",
                                           "vat.csv",
                                           "tse.csv",
                                           "businesscases.csv",
                                           "payment.csv",
                                           "cash_per_currency.csv",
                                           "transactions.csv",
                                           "transactions_vat.csv",
                                           "allocation_groups.csv",
                                           "datapayment.csv",
                                           "references.csv",
                                           "transactions_tse.csv",
                                           "lines.csv",
                                           "lines_vat.csv",
                                           "itemamounts.csv",
                                           "subitems.csv"};

// Fixed master data for every export here; only the foreign-rates test changes its country and
// rates.
Stammdaten stamm() {
  Stammdaten s;
  s.name = w1252("Laden am Markt");
  s.strasse = "Marktplatz 1";
  s.plz = "12345";
  s.ort = "Musterstadt";
  s.steuernummer = "123/456/78901";
  s.ust_id = "DE123456789";
  s.version = "25.1";
  return s;
}

// Midnight of day `t` in the fixed test month; an export from tag(11) to tag(11) covers exactly
// the first sample day.
Zeitpunkt tag(int t) { return {2026, 12, t, 0, 0, 0}; }

// Writes the bytes unchanged and truncates, so a test can cut a log or lay out a settings file
// exactly as given.
void schreiben_roh(const fs::path& p, const std::string& t) {
  std::ofstream(p, std::ios::binary | std::ios::trunc) << t;
}

// Two days of trade in a shop folder, exported.
struct Export {
  // `laden` holds the booked days, `ziel` receives the export in its subfolder "export".
  test::TempOrdner laden, ziel;
  Exportumfang umfang;
  std::string fehler;
  // The default range 1 to 31 takes both sample days; narrowing it to one day tests the range
  // filter.
  explicit Export(int von = 1, int bis = 31) {
    test::Ladentag t(laden.pfad, "Kasse-7f3a");
    test::beispieltag(t, 11);
    test::beispieltag(t, 12);
    // An empty `fehler` means success; tests assert that before reading any file.
    fehler = dsfinvk_schreiben(laden.pfad, stamm(), tag(von), tag(bis), ziel.pfad / "export", umfang);
  }
  // With an empty name this is the export folder itself, used for the listing, for xmllint and for
  // the second, refused export.
  fs::path pfad(const std::string& n) const { return ziel.pfad / "export" / n; }
};

// A column as index.xml declares it.
struct Spalte {
  std::string name;
  // Set only for AlphaNumeric columns; numeric ones stay unquoted in the CSV.
  bool text = false;
  int mass = 0;  // MaxLength or Accuracy
};

// Maps each table's URL to its columns in declared order; a column's text flag and width come from
// which alternative of the type pattern matched.
std::map<std::string, std::vector<Spalte>> index_lesen(const std::string& xml) {
  std::map<std::string, std::vector<Spalte>> aus;
  // The lazy `*?` keeps each match inside one Table element, so columns are never attributed to
  // the next table.
  const std::regex tabelle("<Table>[\\s\\S]*?<URL>([^<]+)</URL>([\\s\\S]*?)</Table>");
  const std::regex spalte(
      "<Variable(?:PrimaryKey|Column)>\\s*<Name>([^<]+)</Name>\\s*(<AlphaNumeric/>\\s*<MaxLength>(\\d+)</"
      "MaxLength>|<Numeric/>|<Numeric>\\s*<Accuracy>(\\d+)</Accuracy>\\s*</Numeric>)");
  // The same end iterator `ende` also ends the inner loop, since both loops use
  // `std::sregex_iterator`.
  for (std::sregex_iterator t(xml.begin(), xml.end(), tabelle), ende; t != ende; ++t) {
    const std::string inhalt = (*t)[2];
    // `aus[...]` creates the entry even for a table without columns, so the map size counts
    // tables.
    auto& spalten = aus[(*t)[1]];
    for (std::sregex_iterator s(inhalt.begin(), inhalt.end(), spalte); s != ende; ++s) {
      Spalte sp{(*s)[1], (*s)[3].matched, 0};
      // Group 3 is MaxLength, group 4 Accuracy; a bare `<Numeric/>` leaves 0, which the format
      // check reads as an integer.
      sp.mass = (*s)[3].matched ? std::stoi((*s)[3]) : (*s)[4].matched ? std::stoi((*s)[4]) : 0;
      spalten.push_back(sp);
    }
  }
  return aus;
}

// The rows of a CSV file as the index declares its format: CR LF, ";", text in double quotes
// with a quote doubled. `gequotet` tells per field whether it was text.
struct Zeile {
  std::vector<std::string> felder;
  std::vector<bool> gequotet;
};
// Reads until the data ends; every row, the last included, must end in CR LF, or a test failure
// names the field count where it broke.
std::vector<Zeile> csv_lesen(const std::string& d) {
  std::vector<Zeile> zeilen;
  size_t i = 0;
  while (i < d.size()) {
    Zeile z;
    while (true) {
      std::string f;
      bool q = false;
      // Example: `"a""b";7` then CR LF gives the field `a"b` marked quoted and the field `7`
      // marked unquoted.
      if (d[i] == '"') {
        q = true;
        ++i;
        // A quote ends the field only when the next byte is not another quote; a doubled quote
        // skips its first byte and keeps one.
        while (i < d.size() && !(d[i] == '"' && (i + 1 >= d.size() || d[i + 1] != '"'))) {
          if (d[i] == '"') ++i;
          f += d[i++];
        }
        // Steps over the closing quote so the separator check below sees `;` or CR.
        ++i;
      } else {
        while (i < d.size() && d[i] != ';' && d[i] != '\r') f += d[i++];
      }
      z.felder.push_back(f);
      z.gequotet.push_back(q);
      if (i < d.size() && d[i] == ';') {
        ++i;
        continue;
      }
      EXPECT_EQ(d.substr(i, 2), "\r\n") << "Zeilenende nach Feld " << z.felder.size();
      // Skips two bytes even after a failed expectation, so parsing goes on and further faults
      // also show.
      i += 2;
      break;
    }
    zeilen.push_back(std::move(z));
  }
  return zeilen;
}

// Counts characters, not bytes, by skipping UTF-8 continuation bytes (10xxxxxx): "ä" is two bytes
// but counts 1.
size_t zeichen(const std::string& utf8_text) {
  size_t n = 0;
  for (unsigned char c : utf8_text) n += (c & 0xC0) != 0x80;
  return n;
}

// "12,34000" in hundred-thousandths, "-3" as it is.
std::int64_t zahl(const std::string& t, int nachkomma) {
  // Drops the comma, then appends zeros up to `nachkomma` decimals: "12,34000" with 5 gives
  // 1234000, "2,5" with 5 gives 250000, "-3" with 2 gives -300.
  const auto komma = t.find(',');
  std::string ziffern = komma == std::string::npos ? t : t.substr(0, komma) + t.substr(komma + 1);
  const int hat = komma == std::string::npos ? 0 : static_cast<int>(t.size() - komma - 1);
  std::int64_t w = std::stoll(ziffern);
  for (int i = hat; i < nachkomma; ++i) w *= 10;
  return w;
}

// Header names in `spalten`; each row maps a header name to its field.
struct Tabelle {
  std::vector<std::string> spalten;
  std::vector<std::map<std::string, std::string>> zeilen;
};
// The first row is the header, so `at(0)` throws on an empty file; a row with fewer fields lacks
// those keys and a later `at` throws.
Tabelle tabelle_lesen(const fs::path& p) {
  const auto z = csv_lesen(*datei_lesen(p));
  Tabelle t;
  t.spalten = z.at(0).felder;
  for (size_t i = 1; i < z.size(); ++i) {
    std::map<std::string, std::string> m;
    for (size_t k = 0; k < z[i].felder.size() && k < t.spalten.size(); ++k) m[t.spalten[k]] = z[i].felder[k];
    t.zeilen.push_back(m);
  }
  return t;
}

TEST(Steuerexport, EinTagGleichtDenErwartetenDateienByteFuerByte) {
  Export x(11, 11);
  ASSERT_EQ(x.fehler, "");
  // The first sample day alone gives one closing with seven receipts.
  EXPECT_EQ(x.umfang.abschluesse, 1u);
  EXPECT_EQ(x.umfang.bons, 7u);
  const fs::path erwartet = fs::path(QUOVANA_TESTDATA) / "dsfinvk" / "tag";
  std::vector<std::string> namen = tabellen;
  namen.push_back("index.xml");
  namen.push_back("gdpdu-01-09-2004.dtd");
  std::set<std::string> geschrieben;
  // The set of written names must equal the list plus index.xml and the DTD, so no extra file may
  // appear.
  for (const auto& e : fs::directory_iterator(x.pfad(""))) geschrieben.insert(e.path().filename().string());
  EXPECT_EQ(geschrieben, std::set<std::string>(namen.begin(), namen.end()));
  for (const auto& n : namen) {
    SCOPED_TRACE(n);
    // With this variable set the fresh output is copied over the stored files before comparing,
    // which refreshes the expectation and makes the comparison pass.
    if (std::getenv("QUOVANA_ERWARTUNG_SCHREIBEN"))
      fs::copy_file(x.pfad(n), erwartet / n, fs::copy_options::overwrite_existing);
    // "<fehlt>" stands for a file that cannot be read, so a missing file on either side shows as a
    // difference instead of a crash.
    EXPECT_EQ(datei_lesen(x.pfad(n)).value_or("<fehlt>"), datei_lesen(erwartet / n).value_or("<fehlt>"));
  }
}

TEST(Steuerexport, IndexIstGueltigNachDerMitgeschriebenenDtd) {
  Export x;
  ASSERT_EQ(x.fehler, "");
  // Runs inside the export folder so the relative DTD name resolves to the written copy; `--nonet`
  // keeps xmllint from loading anything over the network. Needs xmllint on the PATH; exit status 0
  // means valid.
  const std::string aufruf =
      "cd '" + x.pfad("").string() + "' && xmllint --noout --nonet --dtdvalid gdpdu-01-09-2004.dtd index.xml 2>&1";
  EXPECT_EQ(std::system(aufruf.c_str()), 0);
}

// Every file has the columns index.xml names, in its order; every value fits its column.
TEST(Steuerexport, JedeTabelleFolgtIhrerBeschreibung) {
  Export x;
  ASSERT_EQ(x.fehler, "");
  const auto index = index_lesen(*datei_lesen(x.pfad("index.xml")));
  // Equal sizes together with the per-name `count` check below mean the index names the same
  // tables as the list, no more, no less.
  ASSERT_EQ(index.size(), tabellen.size());
  for (const auto& n : tabellen) {
    SCOPED_TRACE(n);
    ASSERT_TRUE(index.count(n));
    const auto& spalten = index.at(n);
    const auto zeilen = csv_lesen(*datei_lesen(x.pfad(n)));
    ASSERT_FALSE(zeilen.empty());
    std::vector<std::string> namen;
    for (const auto& s : spalten) namen.push_back(s.name);
    // The header row must list the declared columns in the declared order.
    EXPECT_EQ(zeilen[0].felder, namen);
    for (size_t i = 1; i < zeilen.size(); ++i) {
      ASSERT_EQ(zeilen[i].felder.size(), spalten.size()) << "Zeile " << i + 1;
      for (size_t k = 0; k < spalten.size(); ++k) {
        const std::string& f = zeilen[i].felder[k];
        SCOPED_TRACE(spalten[k].name + " = " + f);
        // Quoting must follow the type: text quoted, numbers bare.
        EXPECT_EQ(zeilen[i].gequotet[k], spalten[k].text);
        if (spalten[k].text) {
          // Text width is measured in characters against MaxLength.
          EXPECT_LE(zeichen(f), static_cast<size_t>(spalten[k].mass));
        } else {
          // Accuracy n demands a comma and exactly n decimals, e.g. 2 gives `-?[0-9]+,[0-9]{2}`,
          // which takes "-3,50" but not "-3,5"; width 0 demands a plain integer.
          const std::regex form(spalten[k].mass ? "-?[0-9]+,[0-9]{" + std::to_string(spalten[k].mass) + "}"
                                                : "-?[0-9]+");
          EXPECT_TRUE(std::regex_match(f, form));
        }
      }
    }
  }
  // In this export these five tables hold only their header row.
  for (const char* leer : {"tse.csv", "transactions_tse.csv", "slaves.csv", "pa.csv", "references.csv"})
    EXPECT_EQ(csv_lesen(*datei_lesen(x.pfad(leer))).size(), 1u) << leer;
}

// The sums an auditor checks first hold for every closing.
// The sums every export must hold, per closing: receipts against the closing's payments and
// cash, business cases per VAT key against the lines that count, the closing report's gross per
// rate against the export; and every receipt number of the journal once. Returns how many
// receipt numbers the journal holds.
// `bericht_brutto` gives the gross per VAT key ("1", "2", "6") that the closing report of a
// Z_NR prints, in cents.
using BerichtBrutto = std::function<std::map<std::string, std::int64_t>(const std::string& z_nr)>;
size_t summen_pruefen(const fs::path& ordner, const fs::path& journal_datei, const BerichtBrutto& bericht_brutto) {
  auto pfad = [&](const char* n) { return ordner / n; };
  const Tabelle abschluesse = tabelle_lesen(pfad("cashpointclosing.csv")),
                bons = tabelle_lesen(pfad("transactions.csv")), zahlarten = tabelle_lesen(pfad("payment.csv")),
                vorfaelle = tabelle_lesen(pfad("businesscases.csv")), positionen = tabelle_lesen(pfad("lines.csv")),
                pos_ust = tabelle_lesen(pfad("lines_vat.csv"));
  // Lets the VAT check below keep only lines of receipts typed "Beleg".
  std::map<std::string, std::string> bon_typ;  // BON_ID -> BON_TYP
  for (const auto& b : bons.zeilen) bon_typ[b.at("BON_ID")] = b.at("BON_TYP");
  std::map<std::pair<std::string, std::string>, bool> storniert;  // (BON_ID, POS_ZEILE)
  // A line counts as voided when P_STORNO is "1"; the key is receipt and line number together, as
  // line numbers restart per receipt.
  for (const auto& p : positionen.zeilen) storniert[{p.at("BON_ID"), p.at("POS_ZEILE")}] = p.at("P_STORNO") == "1";

  for (const auto& z : abschluesse.zeilen) {
    const std::string nr = z.at("Z_NR");
    SCOPED_TRACE("Z_NR " + nr);
    // Amounts here are in cents, read with two decimals.
    std::int64_t brutto = 0, gezahlt = 0, bar = 0;
    for (const auto& b : bons.zeilen)
      if (b.at("Z_NR") == nr) {
        brutto += zahl(b.at("UMS_BRUTTO"), 2);
        // Every receipt in these sample exports carries this note.
        EXPECT_EQ(b.at("BON_NOTIZ"), "keine TSE");
      }
    for (const auto& p : zahlarten.zeilen)
      if (p.at("Z_NR") == nr) {
        gezahlt += zahl(p.at("Z_ZAHLART_BETRAG"), 2);
        if (p.at("ZAHLART_TYP") == "Bar") bar += zahl(p.at("Z_ZAHLART_BETRAG"), 2);
      }
    // Receipts must add up to the closing's payment total, the payment rows to the same total, and
    // the cash rows to the closing's cash total.
    EXPECT_EQ(brutto, zahl(z.at("Z_SE_ZAHLUNGEN"), 2));
    EXPECT_EQ(gezahlt, brutto);
    EXPECT_EQ(bar, zahl(z.at("Z_SE_BARZAHLUNGEN"), 2));

    // Business cases per VAT key against the lines that count: not voided, of a completed receipt.
    std::map<std::string, std::int64_t> je_schluessel_gv, je_schluessel_pos;
    for (const auto& v : vorfaelle.zeilen)
      if (v.at("Z_NR") == nr) je_schluessel_gv[v.at("UST_SCHLUESSEL")] += zahl(v.at("Z_UMS_BRUTTO"), 5);
    for (const auto& p : pos_ust.zeilen)
      if (p.at("Z_NR") == nr && bon_typ.at(p.at("BON_ID")) == "Beleg" &&
          !storniert.at({p.at("BON_ID"), p.at("POS_ZEILE")}))
        je_schluessel_pos[p.at("UST_SCHLUESSEL")] += zahl(p.at("POS_BRUTTO"), 5);
    EXPECT_EQ(je_schluessel_gv, je_schluessel_pos);

    // The closing report's gross per rate is the export's.
    for (const auto& [schluessel, cent] : bericht_brutto(nr))
      EXPECT_EQ(cent * 1000, je_schluessel_gv[schluessel]) << schluessel;
  }

  // Every receipt number of the journal appears once.
  std::multiset<std::string> nummern;
  // Receipts numbered "0" are left out of the number check.
  for (const auto& b : bons.zeilen)
    if (b.at("BON_NR") != "0") nummern.insert(b.at("BON_NR"));
  // A sale's journal line: the receipt number in the third field, "Umsatz" in one of the others.
  const std::string journal = *datei_lesen(journal_datei);
  std::set<std::string> im_journal;
  std::istringstream zeilen(journal);
  for (std::string zeile; std::getline(zeilen, zeile);) {
    std::vector<std::string> felder;
    std::istringstream f(zeile);
    for (std::string feld; std::getline(f, feld, ';');) felder.push_back(feld);
    const bool umsatz = std::any_of(felder.begin(), felder.end(), [](const std::string& t) {
      // Matches a field that is "Umsatz" padded only with spaces, so other fields starting with
      // that word are not taken.
      return t.rfind("Umsatz", 0) == 0 && t.find_first_not_of(' ', 6) == std::string::npos;
    });
    // Leading spaces are stripped so " 57" matches the export's "57".
    if (umsatz && felder.size() > 2) im_journal.insert(felder[2].substr(felder[2].find_first_not_of(' ')));
  }
  // Each journal number occurs exactly once among the receipts, and equal sizes rule out any
  // receipt number the journal lacks.
  for (const auto& n : im_journal) EXPECT_EQ(nummern.count(n), 1u) << n;
  EXPECT_EQ(nummern.size(), im_journal.size());
  return im_journal.size();
}

TEST(Steuerexport, SummenStimmenJeAbschluss) {
  Export x;
  ASSERT_EQ(x.fehler, "");
  EXPECT_EQ(x.umfang.abschluesse, 2u);
  EXPECT_EQ(tabelle_lesen(x.pfad("cashpointclosing.csv")).zeilen.size(), 2u);
  // The journal file name with its spaces is the one the sample till writes.
  const size_t bons = summen_pruefen(x.ziel.pfad / "export", x.laden.pfad / "Journal" / " 12- 2026.cvs",
                                     [&](const std::string& nr) {
                                       const std::string bericht = *datei_lesen(
                                           x.laden.pfad / "bons12-2026" /
                                           ("ab" + std::to_string(10 + std::stoi(nr)) + "122026.txt"));
                                       std::map<std::string, std::int64_t> r;
                                       for (const auto& [schluessel, satz] : std::map<std::string, std::string>{
                                                {"1", "19%"}, {"2", "7%"}, {"6", "0%"}}) {
                                         // The amount runs from after this label up to the next
                                         // CR.
                                         const std::string marke = "Umsatz " + satz + " brutto ";
                                         const auto stelle = bericht.find(marke);
                                         EXPECT_NE(stelle, std::string::npos) << satz;
                                         if (stelle == std::string::npos) continue;
                                         const auto von = stelle + marke.size();
                                         r[schluessel] = zahl(bericht.substr(von, bericht.find('\r', von) - von), 2);
                                       }
                                       return r;
                                     });
  // Both sample days together put eight receipt numbers into the journal.
  EXPECT_EQ(bons, 8u);
}

// A day of the real register, closed: the export's lines are the receipt's lines as booked
// (quantity, a discount as its own line with its itemamounts row, a voided line marked), the
// cancelled receipt keeps its line, and the sums hold.
TEST(Steuerexport, TagDerEchtenKasse) {
  test::KassenUmgebung u;
  // The tax data are stored before `kasse_laden`, which reads the shop folder.
  ASSERT_TRUE(steuerdaten_speichern(u.ordner.pfad, {"Echt", "", ""}).ok());
  Kasse& k = u.kasse;
  kasse_laden(k);
  test::bedienen(k);
  test::bon_mit_rabatt_und_storno(k);
  auto tippe = [&k](const std::string& t) { test::tippe(k, t); };
  tippe("5,00");
  test::taste(k, 0, taste::f6);
  test::taste(k, 0, taste::f3);
  // The `3` selects the non-cash payment.
  test::taste(k, 3, taste::f2);  // paid without cash
  tippe("9,99");
  test::taste(k, 0, taste::f7);
  // Queues the answer for the question the next key raises.
  u.dialoge.antworten = {true};
  test::taste(k, 0, taste::f9);
  Uebersicht ue;
  AbschlussLauf lauf;
  Abschluss a = abschluss_vorbereiten(k, ue);
  // Saves the closing only; the test needs the run to finish before exporting.
  ASSERT_EQ(abschluss_durchfuehren(k, a, a.text, AbschlussKnopf::nur_speichern, lauf), AbschlussStand::fertig);
  // The books the register wrote agree with its log, the void's journal line included.
  EXPECT_EQ(pruefbefund_text(buecher_pruefen(u.ordner.pfad)).rfind("in Ordnung: ", 0), 0u)
      << pruefbefund_text(buecher_pruefen(u.ordner.pfad));

  test::TempOrdner ziel;
  Exportumfang umfang;
  ASSERT_EQ(dsfinvk_schreiben(u.ordner.pfad, stamm(), {2024, 12, 1, 0, 0, 0}, {2024, 12, 31, 0, 0, 0},
                              ziel.pfad / "x", umfang),
            "");
  EXPECT_EQ(umfang.abschluesse, 1u);
  // Only one closing exists, so the lambda ignores the Z_NR it receives.
  const size_t bons = summen_pruefen(ziel.pfad / "x", u.ordner.pfad / "Journal" / " 12- 2024.cvs",
                                     [&](const std::string&) {
                                       // "    8,38 EUR   Brutto-Einn. mit    19 MWSt": the first
                                       // number of the two gross lines and of the line without VAT.
                                       const std::string bericht =
                                           *datei_lesen(u.ordner.pfad / "bons12-2024" / "ab12-11-2024.txt");
                                       std::map<std::string, std::int64_t> r;
                                       std::vector<std::string> schluessel = {"1", "2"};
                                       std::istringstream zeilen(bericht);
                                       for (std::string z; std::getline(zeilen, z);) {
                                         std::string wert;
                                         std::istringstream(z) >> wert;
                                         // The first two "Brutto-Einn. mit" lines give keys 1 and
                                         // 2 in that order; the first word of a line is its
                                         // amount.
                                         if (z.find("Brutto-Einn. mit") != std::string::npos && !schluessel.empty()) {
                                           r[schluessel.front()] = zahl(wert, 2);
                                           schluessel.erase(schluessel.begin());
                                         } else if (z.find("Einnahmen ohne") != std::string::npos) {
                                           r["6"] = zahl(wert, 2);
                                         }
                                       }
                                       EXPECT_EQ(r.size(), 3u);
                                       return r;
                                     });
  // Two receipt numbers in the journal.
  EXPECT_EQ(bons, 2u);

  std::vector<std::string> zeilen;
  for (const auto& z : tabelle_lesen(ziel.pfad / "x" / "lines.csv").zeilen)
    zeilen.push_back(z.at("POS_ZEILE") + " " + z.at("ARTIKELTEXT") + " " + z.at("P_STORNO") + " " + z.at("MENGE") +
                     " " + z.at("STK_BR"));
  // Each entry is line number, text, void flag, quantity and unit gross; the discount is its own
  // line with unit gross 0, the voided line keeps its place with flag 1.
  EXPECT_EQ(zeilen, (std::vector<std::string>{"1 Ware 19% 0 3,000 2,50000", "2 Ware 7% 0 1,000 1,20000",
                                              "3 10 % Rabatt 0 1,000 0,00000", "4 Ware 19% 1 1,000 4,00000",
                                              "1 Ware 7% 0 1,000 5,00000", "1 Ware 0% 0 1,000 9,99000"}));
  std::vector<std::string> rabatte;
  for (const auto& z : tabelle_lesen(ziel.pfad / "x" / "itemamounts.csv").zeilen)
    if (z.at("TYP") == "discount") rabatte.push_back(z.at("POS_ZEILE") + " " + z.at("PF_BRUTTO"));
  // The discount's amount sits in itemamounts: -0,12 is 10 % of the 1,20 line before it.
  EXPECT_EQ(rabatte, (std::vector<std::string>{"3 -0,12000"}));
}

TEST(Steuerexport, NurDieAbschluesseDesZeitraums) {
  Export x(12, 12);
  ASSERT_EQ(x.fehler, "");
  const Tabelle a = tabelle_lesen(x.pfad("cashpointclosing.csv"));
  ASSERT_EQ(a.zeilen.size(), 1u);
  EXPECT_EQ(a.zeilen[0].at("Z_NR"), "2");  // counted from the first closing of the till
  // The booking day is written as year-month-day.
  EXPECT_EQ(a.zeilen[0].at("Z_BUCHUNGSTAG"), "2026-12-12");
  EXPECT_EQ(a.zeilen[0].at("Z_KASSE_ID"), "Kasse-7f3a");
}

TEST(Steuerexport, VolleZielordnerWerdenAbgelehnt) {
  Export x;
  ASSERT_EQ(x.fehler, "");
  Exportumfang u;
  // A second export into the filled folder must be refused with this message.
  const std::string f = dsfinvk_schreiben(x.laden.pfad, stamm(), tag(1), tag(31), x.pfad(""), u);
  EXPECT_EQ(f, "Der Zielordner " + x.pfad("").string() +
                   " ist nicht leer. Bitte wählen Sie einen leeren oder einen neuen Ordner für den Export.");
}

// A log whose chain is broken gives no export, and nothing of one stays behind.
// A file that does not reach the disk (a stick pulled, an I/O error) is no export: the folder
// is taken back and the message names the file.
TEST(Steuerexport, NichtGesicherteDateiGibtKeinenExport) {
  // Fails only the fsync of lines.csv, so every other file is written normally.
  schrittfehler_fuer_test = [](Schritt s, const fs::path& p) {
    return s == Schritt::fsync && p.filename() == "lines.csv";
  };
  Export x;
  // The hook is global and cleared before the assertions, so later tests run without it.
  schrittfehler_fuer_test = nullptr;
  EXPECT_NE(x.fehler.find("lines.csv konnte nicht vollständig auf den Datenträger geschrieben werden"),
            std::string::npos)
      << x.fehler;
  // The partly written folder is gone, not just left incomplete.
  EXPECT_FALSE(fs::exists(x.ziel.pfad / "export"));
}

TEST(Steuerexport, GebrochenesProtokollGibtKeinenExport) {
  test::TempOrdner laden, ziel;
  {
    test::Ladentag t(laden.pfad, "Kasse-7f3a");
    test::beispieltag(t, 11);
  }
  const fs::path log = laden.pfad / "daten" / "protokoll" / "2026-12.log";
  std::string d = *datei_lesen(log);
  const Protokolldatei p = protokoll_lesen(d, "", "Kasse-7f3a");
  // Cuts out the bytes between `enden[2]` and `enden[3]`, one record, so the numbering jumps by
  // one.
  schreiben_roh(log, d.substr(0, p.enden[2]) + d.substr(p.enden[3]));
  Exportumfang u;
  const std::string f = dsfinvk_schreiben(laden.pfad, stamm(), tag(1), tag(31), ziel.pfad / "x", u);
  // A starts-with check: the message may go on after the gap report.
  EXPECT_EQ(f.rfind("Der Steuerexport ist abgebrochen: Das Buchungsprotokoll daten/protokoll/2026-12.log hat eine "
                    "Lücke: nach Satz Nr. 2 folgt Satz Nr. 4",
                    0),
            0u)
      << f;
  // A refused export leaves no target folder at all.
  EXPECT_FALSE(fs::exists(ziel.pfad / "x"));
}

// In Austria the till prints 20 % and 10 %: the rates of the country stand in vat.csv and the
// receipts' VAT lines keep their keys.
TEST(Steuerexport, SaetzeEinesAnderenLandes) {
  test::TempOrdner laden, ziel;
  test::Ladentag t(laden.pfad, "K-AT");
  t.verkauf(test::um(11, 9, 0), {{"Brot", 1, 2, 1000, 330, 0, 330, false}, {"Wein", 2, 1, 1000, 1200, 0, 1200, false}});
  t.abschluss(test::um(11, 18, 0));
  Stammdaten s = stamm();
  s.land = "AUT";
  // Rates are in hundredths of a percent: 2000 is written as "20,00".
  s.satz_normal = 2000;
  s.satz_ermaessigt = 1000;
  Exportumfang u;
  ASSERT_EQ(dsfinvk_schreiben(laden.pfad, s, tag(1), tag(31), ziel.pfad / "x", u), "");
  const Tabelle vat = tabelle_lesen(ziel.pfad / "x" / "vat.csv");
  EXPECT_EQ(vat.zeilen.at(0).at("UST_SATZ"), "20,00");
  EXPECT_EQ(vat.zeilen.at(1).at("UST_SATZ"), "10,00");
  // The test's till printed 19 % and 7 %: the keys follow what the receipt printed.
  const Tabelle bon_ust = tabelle_lesen(ziel.pfad / "x" / "transactions_vat.csv");
  // One VAT row for each of the two keys the sale used.
  ASSERT_EQ(bon_ust.zeilen.size(), 2u);
  EXPECT_EQ(bon_ust.zeilen[0].at("UST_SCHLUESSEL"), "1");
  EXPECT_EQ(bon_ust.zeilen[1].at("UST_SCHLUESSEL"), "2");
}

}  // namespace
}  // namespace quovana

namespace quovana {
namespace {

// Name, street, postcode and place from the company lines 15-17 of the settings file; the tax
// numbers from daten/steuerdaten. Nothing is written.
TEST(Steuerexport, StammdatenAusDemLadenordner) {
  struct Fall {
    const char* zeile17;
    const char* plz;
    const char* ort;
  };
  const Fall faelle[] = {{"12345 Musterstadt", "12345", "Musterstadt"},
                         {"  1010 Wien", "1010", "Wien"},
                         {"Musterstadt", "", "Musterstadt"},
                         {"12345", "", "12345"}};
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.zeile17);
    test::TempOrdner laden;
    fs::create_directories(laden.pfad / "daten");
    std::string datei;
    // Thirty CR LF lines, company data on 15 to 17, every other line "0".
    for (int i = 1; i <= 30; ++i)
      datei += (i == 15   ? w1252("Bäckerei Sonne")
                : i == 16 ? std::string("Hauptstr. 4")
                : i == 17 ? std::string(f.zeile17)
                          : "0") +
               "\r\n";
    schreiben_roh(laden.pfad / "daten" / "Quovana.dat", datei);
    Stammdaten s;
    stammdaten_lesen(laden.pfad, s);
    EXPECT_EQ(s.name, w1252("Bäckerei Sonne"));
    EXPECT_EQ(s.strasse, "Hauptstr. 4");
    EXPECT_EQ(s.plz, f.plz);
    EXPECT_EQ(s.ort, f.ort);
    // Reading must not create the tax data file.
    EXPECT_FALSE(fs::exists(laden.pfad / "daten" / "steuerdaten"));
  }
  test::TempOrdner laden;
  fs::create_directories(laden.pfad / "daten");
  // The tax data file holds key=value lines ending in CR LF.
  schreiben_roh(laden.pfad / "daten" / "steuerdaten", "Kassen-ID=K9\r\nSteuernummer=12/345\r\nUSt-IdNr.=DE1\r\n");
  Stammdaten s;
  stammdaten_lesen(laden.pfad, s);
  EXPECT_EQ(s.kassen_id, "K9");
  EXPECT_EQ(s.steuernummer, "12/345");
  EXPECT_EQ(s.ust_id, "DE1");
}

}  // namespace
}  // namespace quovana
