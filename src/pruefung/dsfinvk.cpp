/*
 * Writes a tax-audit export of the till's closings from the posting log into an empty or new
 * folder: one CSV file per table, plus an index.xml that describes them and the GDPdU DTD it
 * names. dsfinvk_schreiben runs the log once to learn the till id, writes the DTD and index.xml,
 * then opens every table through Export and runs the log again, feeding each event to Export::satz
 * in log order. Export holds the money events until a closing record arrives and then writes all
 * rows of that closing at once. After the files are closed and synced to disk the counts are
 * handed back; any failure on the way removes everything written. stammdaten_lesen and land_alpha3
 * prepare the master data the caller passes in.
 */
#include "pruefung/dsfinvk.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <map>
#include <memory>
#include <vector>

#include "base/dateien.h"
#include "base/dateisystem.h"
#include "base/zahltext.h"
#include "books/protokollsatz.h"
#include "pruefung/protokoll_lauf.h"
#include "settings/einstellungsdatei.h"
#include "settings/steuerdaten.h"

namespace quovana {

// Written byte for byte as gdpdu-01-09-2004.dtd next to index.xml, whose DOCTYPE names the file by
// exactly that name.
const char* const gdpdu_dtd = R"(<?xml version="1.0" encoding="UTF-8"?>
<!-- GDPdU: description of the data handed to a tax audit, version 1.5 of 01.09.2004 -->
<!ELEMENT DataSet (Version, DataSupplier?, Command*, Media+)>
<!ELEMENT Version (#PCDATA)>
<!ELEMENT DataSupplier (Name, Location, Comment)>
<!ELEMENT Location (#PCDATA)>
<!ELEMENT Comment (#PCDATA)>
<!ELEMENT Command (#PCDATA)>
<!ELEMENT Media (Name, Command*, Table+, Command*)>
<!ELEMENT Table (URL, Name?, Description?, Validity?, (ANSI | Macintosh | OEM | UTF16 | UTF7 | UTF8)?, (DecimalSymbol, DigitGroupingSymbol)?, SkipNumBytes?, Range?, Epoch?, (VariableLength | FixedLength))>
<!ELEMENT URL (#PCDATA)>
<!ELEMENT Name (#PCDATA)>
<!ELEMENT Description (#PCDATA)>
<!ELEMENT Validity (Range, Format?)>
<!ELEMENT Range (From, (To | Length)?, Until?)>
<!ELEMENT From (#PCDATA)>
<!ELEMENT To (#PCDATA)>
<!ELEMENT Length (#PCDATA)>
<!ELEMENT Until (#PCDATA)>
<!ELEMENT Format (#PCDATA)>
<!ELEMENT ANSI EMPTY>
<!ELEMENT Macintosh EMPTY>
<!ELEMENT OEM EMPTY>
<!ELEMENT UTF16 EMPTY>
<!ELEMENT UTF7 EMPTY>
<!ELEMENT UTF8 EMPTY>
<!ELEMENT DecimalSymbol (#PCDATA)>
<!ELEMENT DigitGroupingSymbol (#PCDATA)>
<!ELEMENT SkipNumBytes (#PCDATA)>
<!ELEMENT Epoch (#PCDATA)>
<!ELEMENT VariableLength (ColumnDelimiter?, RecordDelimiter?, TextEncapsulator?, VariablePrimaryKey+, VariableColumn*, ForeignKey*)>
<!ELEMENT ColumnDelimiter (#PCDATA)>
<!ELEMENT RecordDelimiter (#PCDATA)>
<!ELEMENT TextEncapsulator (#PCDATA)>
<!ELEMENT VariablePrimaryKey (Name, Description?, (Numeric | AlphaNumeric | Date), MaxLength?, Map*)>
<!ELEMENT VariableColumn (Name, Description?, (Numeric | AlphaNumeric | Date), MaxLength?, Map*)>
<!ELEMENT FixedLength (Length?, FixedPrimaryKey+, FixedColumn*, ForeignKey*)>
<!ELEMENT FixedPrimaryKey (Name, Description?, (Numeric | AlphaNumeric | Date), FixedRange, Map*)>
<!ELEMENT FixedColumn (Name, Description?, (Numeric | AlphaNumeric | Date), FixedRange, Map*)>
<!ELEMENT FixedRange (From, (To | Length))>
<!ELEMENT Numeric ((ImpliedAccuracy | Accuracy)?)>
<!ELEMENT AlphaNumeric EMPTY>
<!ELEMENT Date (Format)>
<!ELEMENT Accuracy (#PCDATA)>
<!ELEMENT ImpliedAccuracy (#PCDATA)>
<!ELEMENT MaxLength (#PCDATA)>
<!ELEMENT Map (Description?, From, To)>
<!ELEMENT ForeignKey (Name+, References, Alias*)>
<!ELEMENT References (#PCDATA)>
<!ELEMENT Alias (From, To)>
)";

namespace {

namespace fs = std::filesystem;

// A column: 'A' text of at most `mass` characters, 'N' a number with `mass` decimals.
struct Spalte {
  // The column's name, used both in the CSV header line and as <Name> in index.xml.
  const char* name;
  // index_xml treats 'A' as AlphaNumeric; any other letter is declared Numeric.
  char art;
  // For 'A' this becomes MaxLength; for a number, 0 gives a bare <Numeric/> and any other value an
  // <Accuracy> of that many decimals.
  int mass;
};

// One output table. The entries of tabellen_liste are indexed by Tab, so their order and the
// enum's order must stay the same.
struct Tabellenart {
  // The file name in the export folder; index.xml gives it as the table's URL.
  const char* datei;
  const char* name;
  // A UTF-8 literal that index_xml passes only through xml_text, unlike the Windows-1252 shop
  // data.
  const char* beschreibung;
  bool einzeln;  // the single-record module: BON_ID after the three key columns
  // The columns after the key columns. Every row that Export writes must give values in exactly
  // this order and number, because Csv counts nothing.
  std::vector<Spalte> spalten;
};

// Indexes into tabellen_liste and Export::dateien_. For example, t_bonkopf is entry 10,
// transactions.csv.
enum Tab {
  t_abschluss,
  t_orte,
  t_kassen,
  t_terminals,
  t_agenturen,
  t_ust,
  t_tse,
  t_gv,
  t_zahlart,
  t_waehrungen,
  t_bonkopf,
  t_bonkopf_ust,
  t_abrkreis,
  t_bon_zahlarten,
  t_referenzen,
  t_tse_ta,
  t_bonpos,
  t_bonpos_ust,
  t_preisfindung,
  t_zusatzinfo,
  // The number of tables, which sizes both arrays.
  t_anzahl
};

// The tables in the order of index.xml, each with its columns in the official order.
const std::array<Tabellenart, t_anzahl> tabellen_liste = {{
    {"cashpointclosing.csv",
     "Stamm_Abschluss",
     "Stammdaten des Kassenabschlusses",
     false,
     {{"Z_BUCHUNGSTAG", 'A', 25},
      {"TAXONOMIE_VERSION", 'A', 10},
      {"Z_START_ID", 'A', 40},
      {"Z_ENDE_ID", 'A', 40},
      {"NAME", 'A', 60},
      {"STRASSE", 'A', 60},
      {"PLZ", 'A', 10},
      {"ORT", 'A', 62},
      {"LAND", 'A', 3},
      {"STNR", 'A', 20},
      {"USTID", 'A', 15},
      {"Z_SE_ZAHLUNGEN", 'N', 2},
      {"Z_SE_BARZAHLUNGEN", 'N', 2}}},
    {"location.csv",
     "Stamm_Orte",
     "Ort der Kasse",
     false,
     {{"LOC_NAME", 'A', 60},
      {"LOC_STRASSE", 'A', 60},
      {"LOC_PLZ", 'A', 10},
      {"LOC_ORT", 'A', 62},
      {"LOC_LAND", 'A', 3},
      {"LOC_USTID", 'A', 15}}},
    {"cashregister.csv",
     "Stamm_Kassen",
     "Die Kasse",
     false,
     {{"KASSE_BRAND", 'A', 50},
      {"KASSE_MODELL", 'A', 50},
      {"KASSE_SERIENNR", 'A', 70},
      {"KASSE_SW_BRAND", 'A', 50},
      {"KASSE_SW_VERSION", 'A', 50},
      {"KASSE_BASISWAEH_CODE", 'A', 3},
      {"KEINE_UST_ZUORDNUNG", 'A', 1}}},
    {"slaves.csv",
     "Stamm_Terminals",
     "Terminals der Kasse",
     false,
     {{"TERMINAL_ID", 'A', 50},
      {"TERMINAL_BRAND", 'A', 50},
      {"TERMINAL_MODELL", 'A', 50},
      {"TERMINAL_SERIENNR", 'A', 70},
      {"TERMINAL_SW_BRAND", 'A', 50},
      {"TERMINAL_SW_VERSION", 'A', 50}}},
    {"pa.csv",
     "Stamm_Agenturen",
     "Agenturen",
     false,
     {{"AGENTUR_ID", 'N', 0},
      {"AGENTUR_NAME", 'A', 60},
      {"AGENTUR_STRASSE", 'A', 60},
      {"AGENTUR_PLZ", 'A', 10},
      {"AGENTUR_ORT", 'A', 62},
      {"AGENTUR_LAND", 'A', 3},
      {"AGENTUR_STNR", 'A', 20},
      {"AGENTUR_USTID", 'A', 15}}},
    {"vat.csv",
     "Stamm_USt",
     "Umsatzsteuersätze",
     false,
     {{"UST_SCHLUESSEL", 'N', 0}, {"UST_SATZ", 'N', 2}, {"UST_BESCHR", 'A', 55}}},
    {"tse.csv",
     "Stamm_TSE",
     "Technische Sicherheitseinrichtungen (keine)",
     false,
     {{"TSE_ID", 'N', 0},
      {"TSE_SERIAL", 'A', 68},
      {"TSE_SIG_ALGO", 'A', 21},
      {"TSE_ZEITFORMAT", 'A', 31},
      {"TSE_PD_ENCODING", 'A', 5},
      {"TSE_PUBLIC_KEY", 'A', 512},
      {"TSE_ZERTIFIKAT_I", 'A', 1000},
      {"TSE_ZERTIFIKAT_II", 'A', 1000}}},
    {"businesscases.csv",
     "Z_GV_Typ",
     "Geschäftsvorfälle des Abschlusses",
     false,
     {{"GV_TYP", 'A', 30},
      {"GV_NAME", 'A', 40},
      {"AGENTUR_ID", 'N', 0},
      {"UST_SCHLUESSEL", 'N', 0},
      {"Z_UMS_BRUTTO", 'N', 5},
      {"Z_UMS_NETTO", 'N', 5},
      {"Z_UST", 'N', 5}}},
    {"payment.csv",
     "Z_Zahlart",
     "Zahlarten des Abschlusses",
     false,
     {{"ZAHLART_TYP", 'A', 25}, {"ZAHLART_NAME", 'A', 60}, {"Z_ZAHLART_BETRAG", 'N', 2}}},
    {"cash_per_currency.csv",
     "Z_Waehrungen",
     "Bargeld je Währung",
     false,
     {{"ZAHLART_WAEH", 'A', 3}, {"ZAHLART_BETRAG_WAEH", 'N', 2}}},
    {"transactions.csv",
     "Bonkopf",
     "Bonköpfe",
     true,
     {{"BON_NR", 'N', 0},
      {"BON_TYP", 'A', 30},
      {"BON_NAME", 'A', 60},
      {"TERMINAL_ID", 'A', 50},
      {"BON_STORNO", 'A', 1},
      {"BON_START", 'A', 30},
      {"BON_ENDE", 'A', 30},
      {"BEDIENER_ID", 'A', 50},
      {"BEDIENER_NAME", 'A', 50},
      {"UMS_BRUTTO", 'N', 2},
      {"KUNDE_NAME", 'A', 50},
      {"KUNDE_ID", 'A', 50},
      {"KUNDE_TYP", 'A', 50},
      {"KUNDE_STRASSE", 'A', 60},
      {"KUNDE_PLZ", 'A', 10},
      {"KUNDE_ORT", 'A', 62},
      {"KUNDE_LAND", 'A', 3},
      {"KUNDE_USTID", 'A', 15},
      {"BON_NOTIZ", 'A', 255}}},
    {"transactions_vat.csv",
     "Bonkopf_USt",
     "Umsatzsteuer der Bons, wie gedruckt",
     true,
     {{"UST_SCHLUESSEL", 'N', 0}, {"BON_BRUTTO", 'N', 5}, {"BON_NETTO", 'N', 5}, {"BON_UST", 'N', 5}}},
    {"allocation_groups.csv", "Bonkopf_AbrKreis", "Abrechnungskreise", true, {{"ABRECHNUNGSKREIS", 'A', 50}}},
    {"datapayment.csv",
     "Bonkopf_Zahlarten",
     "Zahlarten der Bons",
     true,
     {{"ZAHLART_TYP", 'A', 25},
      {"ZAHLART_NAME", 'A', 60},
      {"ZAHLWAEH_CODE", 'A', 3},
      {"ZAHLWAEH_BETRAG", 'N', 2},
      {"BASISWAEH_BETRAG", 'N', 2}}},
    {"references.csv",
     "Bon_Referenzen",
     "Verweise",
     true,
     {{"POS_ZEILE", 'A', 50},
      {"REF_TYP", 'A', 20},
      {"REF_NAME", 'A', 40},
      {"REF_DATUM", 'A', 30},
      {"REF_Z_KASSE_ID", 'A', 50},
      {"REF_Z_NR", 'N', 0},
      {"REF_BON_ID", 'A', 40}}},
    {"transactions_tse.csv",
     "TSE_Transaktionen",
     "TSE-Transaktionen (keine)",
     true,
     {{"TSE_ID", 'N', 0},
      {"TSE_TANR", 'N', 0},
      {"TSE_TA_START", 'A', 30},
      {"TSE_TA_ENDE", 'A', 30},
      {"TSE_TA_VORGANGSART", 'A', 30},
      {"TSE_TA_SIGZ", 'N', 0},
      {"TSE_TA_SIG", 'A', 512},
      {"TSE_TA_FEHLER", 'A', 200},
      {"TSE_VORGANGSDATEN", 'A', 1000}}},
    {"lines.csv",
     "Bonpos",
     "Bonpositionen",
     true,
     {{"POS_ZEILE", 'A', 50},
      {"GUTSCHEIN_NR", 'A', 50},
      {"ARTIKELTEXT", 'A', 255},
      {"POS_TERMINAL_ID", 'A', 50},
      {"GV_TYP", 'A', 30},
      {"GV_NAME", 'A', 40},
      {"INHAUS", 'A', 1},
      {"P_STORNO", 'A', 1},
      {"AGENTUR_ID", 'N', 0},
      {"ART_NR", 'A', 50},
      {"GTIN", 'A', 50},
      {"WARENGR_ID", 'A', 40},
      {"WARENGR", 'A', 50},
      {"MENGE", 'N', 3},
      {"FAKTOR", 'N', 3},
      {"EINHEIT", 'A', 50},
      {"STK_BR", 'N', 5}}},
    {"lines_vat.csv",
     "Bonpos_USt",
     "Umsatzsteuer der Bonpositionen",
     true,
     {{"POS_ZEILE", 'A', 50},
      {"UST_SCHLUESSEL", 'N', 0},
      {"POS_BRUTTO", 'N', 5},
      {"POS_NETTO", 'N', 5},
      {"POS_UST", 'N', 5}}},
    {"itemamounts.csv",
     "Bonpos_Preisfindung",
     "Preisfindung der Bonpositionen",
     true,
     {{"POS_ZEILE", 'A', 50},
      {"TYP", 'A', 20},
      {"UST_SCHLUESSEL", 'N', 0},
      {"PF_BRUTTO", 'N', 5},
      {"PF_NETTO", 'N', 5},
      {"PF_UST", 'N', 5}}},
    {"subitems.csv",
     "Bonpos_Zusatzinfo",
     "Zusatzinformationen der Bonpositionen",
     true,
     {{"POS_ZEILE", 'A', 50},
      {"ZI_ART_NR", 'A', 50},
      {"ZI_GTIN", 'A', 50},
      {"ZI_NAME", 'A', 60},
      {"ZI_WARENGR_ID", 'A', 40},
      {"ZI_WARENGR", 'A', 50},
      {"ZI_MENGE", 'N', 3},
      {"ZI_FAKTOR", 'N', 3},
      {"ZI_EINHEIT", 'A', 50},
      {"ZI_UST_SCHLUESSEL", 'N', 0},
      {"ZI_BASISPREIS_BRUTTO", 'N', 5},
      {"ZI_BASISPREIS_NETTO", 'N', 5},
      {"ZI_BASISPREIS_UST", 'N', 5}}},
}};

// The one place the table list is read from, both by index_xml and by Csv and Export.
const std::array<Tabellenart, t_anzahl>& tabellen() { return tabellen_liste; }

// The key columns in front of every row. Every table starts with the first three; only tables
// marked einzeln add BON_ID. Export::zeile writes the first three and bonzeile the fourth,
// matching the header written by Csv and the primary keys written by index_xml.
const std::array<Spalte, 4> schluessel = {
    {{"Z_KASSE_ID", 'A', 50}, {"Z_ERSTELLUNG", 'A', 30}, {"Z_NR", 'N', 0}, {"BON_ID", 'A', 40}}};

// Escapes only &, < and >. That is enough because every use here is element text, never an
// attribute. All other bytes pass unchanged, so the input must already be UTF-8.
std::string xml_text(const std::string& utf8_text) {
  std::string t;
  for (char c : utf8_text) {
    if (c == '&')
      t += "&amp;";
    else if (c == '<')
      t += "&lt;";
    else if (c == '>')
      t += "&gt;";
    else
      t += c;
  }
  return t;
}

// Builds the table description with CRLF line ends. The supplier's name, place and till id are
// Windows-1252 and go through utf8 before escaping. The comment element names the export period as
// German dates.
std::string index_xml(const Stammdaten& s, const std::string& kasse, const Zeitpunkt& von, const Zeitpunkt& bis) {
  std::string x =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
      "<!DOCTYPE DataSet SYSTEM \"gdpdu-01-09-2004.dtd\">\r\n"
      "<DataSet>\r\n"
      "  <Version>1.0</Version>\r\n"
      "  <DataSupplier>\r\n"
      "    <Name>" +
      xml_text(utf8(s.name)) +
      "</Name>\r\n"
      "    <Location>" +
      xml_text(utf8(s.ort)) +
      "</Location>\r\n"
      "    <Comment>" +
      xml_text("Kassenabschlüsse der Kasse " + utf8(kasse) + " vom " + deutscher_tag(von) + " bis " +
               deutscher_tag(bis) + "; keine TSE: die Kasse arbeitet ohne technische Sicherheitseinrichtung.") +
      "</Comment>\r\n"
      "  </DataSupplier>\r\n"
      "  <Media>\r\n"
      "    <Name>Kassendaten</Name>\r\n";
  // Each table declares what Csv actually writes: UTF-8, a decimal comma, semicolons between
  // columns, CRLF after each record and double quotes around text. Data starts at record 2 because
  // record 1 is the header line from the Csv constructor.
  for (const Tabellenart& t : tabellen()) {
    x += "    <Table>\r\n      <URL>" + std::string(t.datei) + "</URL>\r\n      <Name>" + t.name +
         "</Name>\r\n      <Description>" + xml_text(t.beschreibung) +
         "</Description>\r\n"
         "      <UTF8/>\r\n"
         "      <DecimalSymbol>,</DecimalSymbol>\r\n"
         "      <DigitGroupingSymbol>.</DigitGroupingSymbol>\r\n"
         "      <Range>\r\n        <From>2</From>\r\n      </Range>\r\n"
         "      <VariableLength>\r\n"
         "        <ColumnDelimiter>;</ColumnDelimiter>\r\n"
         "        <RecordDelimiter>&#13;&#10;</RecordDelimiter>\r\n"
         "        <TextEncapsulator>\"</TextEncapsulator>\r\n";
    // Declares one column. For example, {"UST_SATZ", 'N', 2} gives Numeric with Accuracy 2, and
    // {"Z_NR", 'N', 0} gives a bare Numeric.
    auto spalte = [&](const Spalte& sp, const char* element) {
      x += "        <" + std::string(element) + ">\r\n          <Name>" + sp.name + "</Name>\r\n";
      if (sp.art == 'A') {
        x += "          <AlphaNumeric/>\r\n          <MaxLength>" + std::to_string(sp.mass) + "</MaxLength>\r\n";
      } else if (sp.mass == 0) {
        x += "          <Numeric/>\r\n";
      } else {
        x += "          <Numeric>\r\n            <Accuracy>" + std::to_string(sp.mass) +
             "</Accuracy>\r\n          </Numeric>\r\n";
      }
      x += "        </" + std::string(element) + ">\r\n";
    };
    // The same three or four key columns that the Csv constructor writes as header names, declared
    // as primary keys.
    for (size_t i = 0; i < (t.einzeln ? 4u : 3u); ++i) spalte(schluessel[i], "VariablePrimaryKey");
    for (const Spalte& sp : t.spalten) spalte(sp, "VariableColumn");
    x += "      </VariableLength>\r\n    </Table>\r\n";
  }
  x += "  </Media>\r\n</DataSet>\r\n";
  return x;
}

// A number of `nachkomma` decimals from a value in units of 10^-`hat`, with a decimal comma
// and no grouping.
std::string fest(std::int64_t wert, int hat, int nachkomma) {
  // Takes the magnitude as a decimal string. Negating in unsigned arithmetic also handles the most
  // negative int64 value.
  std::string t = std::to_string(wert < 0 ? -static_cast<std::uint64_t>(wert) : static_cast<std::uint64_t>(wert));
  // Pads with leading zeros so at least one digit is left before the comma. For example, wert 5
  // with hat 2 becomes "005".
  if (static_cast<int>(t.size()) <= hat) t.insert(0, static_cast<size_t>(hat + 1) - t.size(), '0');
  // Splits off the last `hat` digits. Tracing fest(-1234, 2, 5): the string "1234" gives ganz "12"
  // and bruch "34".
  std::string ganz = t.substr(0, t.size() - static_cast<size_t>(hat)),
              bruch = t.substr(t.size() - static_cast<size_t>(hat));
  // Pads with zeros or cuts off extra digits without rounding. In the trace, "34" becomes "34000",
  // so the result is "-12,34000". With hat 0 and nachkomma 0 no comma is written at all.
  bruch.resize(static_cast<size_t>(nachkomma), '0');
  return (wert < 0 ? "-" : "") + ganz + (nachkomma ? "," + bruch : "");
}

// One CSV file written row by row through a large buffer.
class Csv {
 public:
  // Writes the header line at once: the key column names, then the table's column names, unquoted.
  // If the file cannot be opened, these writes land on a failed stream and gut() reports it.
  Csv(const fs::path& pfad, const Tabellenart& t) : puffer_(1 << 16) {
    // The 64 KiB buffer is set before open, while the stream has done no I/O yet.
    aus_.rdbuf()->pubsetbuf(puffer_.data(), static_cast<std::streamsize>(puffer_.size()));
    aus_.open(pfad, std::ios::binary | std::ios::trunc);
    for (size_t i = 0; i < (t.einzeln ? 4u : 3u); ++i) kopf(schluessel[i].name);
    for (const Spalte& s : t.spalten) kopf(s.name);
    ende();
  }
  // After schliessen this also reflects the final flush. A write error that showed only when the
  // buffer was emptied therefore still fails here.
  bool gut() const { return static_cast<bool>(aus_); }
  void schliessen() { aus_.close(); }

  // A text of Windows-1252 bytes, cut to `hoechstens` characters.
  Csv& text(std::string_view w1252_text, size_t hoechstens) {
    trenner();
    std::string t(w1252_text.substr(0, hoechstens));
    for (char& c : t)
      if (static_cast<unsigned char>(c) < 0x20) c = ' ';  // a row stays one line
    aus_ << '"';
    for (char c : utf8(t)) {
      // A quote inside the text is doubled, as CSV text encapsulation requires.
      if (c == '"') aus_ << '"';
      aus_ << c;
    }
    aus_ << '"';
    return *this;
  }
  // An unquoted number formatted by fest.
  Csv& zahl(std::int64_t wert, int hat = 0, int nachkomma = 0) {
    trenner();
    aus_ << fest(wert, hat, nachkomma);
    return *this;
  }
  // Cents as a number of `nachkomma` decimals.
  Csv& cent(std::int64_t c, int nachkomma = 2) { return zahl(c, 2, nachkomma); }
  // Ends the row with CRLF and resets the flag, so the next row's first value gets no leading
  // semicolon.
  void ende() {
    aus_ << "\r\n";
    erstes_ = true;
  }

 private:
  void kopf(const char* name) {
    trenner();
    aus_ << name;
  }
  // A semicolon goes before every value of a row except the first.
  void trenner() {
    if (!erstes_) aus_ << ';';
    erstes_ = false;
  }
  // Declared before aus_, so the buffer is built first and destroyed last. The stream therefore
  // flushes into memory that still exists.
  std::vector<char> puffer_;
  std::ofstream aus_;
  bool erstes_ = true;
};

// The VAT keys written as UST_SCHLUESSEL. The four rows of vat.csv, written for each closing,
// define exactly these keys.
struct Schluessel {
  static constexpr int normal = 1, ermaessigt = 2, nicht_steuerbar = 5, steuerfrei = 6;
};

// Amounts in cents. anteil derives steuer as brutto minus netto, so the three always add up.
struct Anteil {
  Cent brutto = 0, netto = 0, steuer = 0;
};

// The net of `brutto` at `satz` hundredths of a percent, to the cent, halves away from zero.
Anteil anteil(Cent brutto, std::int32_t satz) {
  // netto = brutto·10000 / (10000 + satz), rounded half away from zero. For 119 cents at 1900:
  // (2,380,000 + 11,900) / 23,800 = 100, so netto is 100 and steuer 19. A rate of 0 gives netto
  // equal to brutto.
  const std::int64_t zaehler = brutto * 10000, nenner = 10000 + satz;
  const std::int64_t betrag = (std::abs(zaehler) * 2 + nenner) / (2 * nenner);
  const Cent netto = zaehler < 0 ? -betrag : betrag;
  return {brutto, netto, brutto - netto};
}

// Must be used in order: oeffnen, then satz for each log event in log order, then schliessen. satz
// and schliessen reach every entry of dateien_, so they need an oeffnen that returned empty.
class Export {
 public:
  // s_ keeps a reference to the Stammdaten, so the caller's object must outlive the Export.
  Export(const Stammdaten& s, const Zeitpunkt& von, const Zeitpunkt& bis, const fs::path& ziel)
      : s_(s), von_(von), bis_(bis), ziel_(ziel) {}

  // Creates one file per table in list order and stops at the first that fails. Files created
  // before it stay for the caller to remove.
  std::string oeffnen() {
    for (size_t i = 0; i < t_anzahl; ++i) {
      dateien_[i] = std::make_unique<Csv>(ziel_ / tabellen()[i].datei, tabellen()[i]);
      if (!dateien_[i]->gut()) return fehler(tabellen()[i].datei);
    }
    return {};
  }

  std::string fehler(const std::string& datei) const {
    return "Die Datei " + (ziel_ / datei).string() +
           " kann nicht geschrieben werden. Bitte prüfen Sie, ob der Datenträger voll oder schreibgeschützt ist.";
  }

  // Money events of every kind are held until the next closing.
  void satz(const Ereignis& e) {
    switch (e.art) {
      case Ereignisart::verkauf:
      case Ereignisart::kartenverkauf:
      case Ereignisart::bon_storno:
      case Ereignisart::einnahme:
      case Ereignisart::ausgabe:
        offen_.push_back(e);
        break;
      case Ereignisart::abschluss:
        // Counts every closing in the log, including those outside the period. Z_NR is therefore
        // the closing's number since the log began, starting at 1.
        ++z_nr_;
        // Only closings whose day lies from von to bis, both days included, are written.
        if (tag_vergleich(e.zeit, von_) >= 0 && tag_vergleich(e.zeit, bis_) <= 0) abschluss(e);
        // Cleared in either case, so each event belongs to the first closing after it. Events
        // after the last closing are never written.
        offen_.clear();
        break;
      case Ereignisart::start:
      case Ereignisart::zaehler_null:
      case Ereignisart::pruefpunkt:
        break;
    }
  }

  // Closes all files and names the first one whose close or final flush failed.
  std::string schliessen() {
    for (size_t i = 0; i < t_anzahl; ++i) {
      dateien_[i]->schliessen();
      if (!dateien_[i]->gut()) return fehler(tabellen()[i].datei);
    }
    return {};
  }

  // Counts of closings, receipts and positions written. The caller copies them out only after a
  // complete export.
  Exportumfang umfang;

 private:
  // The three keys shared by all rows of a closing. erstellung_ must be set to the closing's time
  // before the first row, as abschluss does first of all.
  Csv& zeile(Tab t) {
    Csv& c = *dateien_[t];
    c.text(s_.kassen_id, 50).text(erstellung_, 30).zahl(z_nr_);
    return c;
  }
  // BON_ID is the event's sequence number in the log. The same numbers appear as Z_START_ID and
  // Z_ENDE_ID.
  Csv& bonzeile(Tab t, const Ereignis& e) { return zeile(t).text(std::to_string(e.folge), 40); }

  // The rates of codes 1 and 2 as the receipt printed them; those of the country where the
  // receipt does not tell.
  std::array<std::int32_t, 4> saetze(const Ereignis& e) const {
    std::array<std::int32_t, 4> r = {0, s_.satz_normal, s_.satz_ermaessigt, 0};
    std::vector<std::int32_t> gedruckt;
    for (const auto& m : e.mwst)
      if (m.satz != 0) gedruckt.push_back(m.satz);
    // Sorting through reverse iterators leaves the highest rate first.
    std::sort(gedruckt.rbegin(), gedruckt.rend());
    if (gedruckt.size() == 2) {
      r[1] = gedruckt[0];
      r[2] = gedruckt[1];
    } else if (gedruckt.size() == 1) {
      bool eins = false, zwei = false;
      for (const auto& p : e.posten) {
        eins |= p.mwst_code == 1 && !p.storniert;
        zwei |= p.mwst_code == 2 && !p.storniert;
      }
      if (eins != zwei) r[eins ? 1 : 2] = gedruckt[0];
    }
    return r;
  }
  // Every code other than 1 and 2 is reported as tax-free.
  static int schluessel_von_code(std::uint8_t code) {
    return code == 1 ? Schluessel::normal : code == 2 ? Schluessel::ermaessigt : Schluessel::steuerfrei;
  }
  // Assigns a printed rate to a key. Zero is tax-free; a rate equal to r[1] is normal, and one
  // equal to r[2] is reduced. Any other rate goes by comparison with r[2]: with r = {0, 1900, 700,
  // 0}, 1600 is normal and 500 is reduced.
  static int schluessel_von_satz(std::int32_t satz, const std::array<std::int32_t, 4>& r) {
    if (satz == 0) return Schluessel::steuerfrei;
    if (satz == r[1]) return Schluessel::normal;
    return satz == r[2] ? Schluessel::ermaessigt : (satz > r[2] ? Schluessel::normal : Schluessel::ermaessigt);
  }

  // The till has one currency, so the amount appears both in the payment currency and in the base
  // currency.
  void zahlung(const Ereignis& e, const char* typ, const char* name, Cent betrag) {
    bonzeile(t_bon_zahlarten, e).text(typ, 25).text(name, 60).text(s_.waehrung, 3).cent(betrag).cent(betrag).ende();
  }

  // Writes the rows of one closing. Every held event gets a receipt header. Deposits and
  // withdrawals get one untaxed position paid in cash; sales and aborted receipts get their
  // positions, and sales also their printed VAT lines and payments. The closing's own rows follow,
  // repeated for every closing. Terminals, agencies, TSE, allocation groups, references, TSE
  // transactions and sub-items get no rows here and keep only their header line.
  void abschluss(const Ereignis& z) {
    ++umfang.abschluesse;
    erstellung_ = iso_zeit(z.zeit);
    Cent zahlungen = 0, bar = 0, unbar = 0;
    // Case kind 0 is sales, 11 a deposit and 12 a withdrawal. The map's order puts sales first, by
    // key, in businesscases.csv.
    std::map<std::pair<int, int>, Anteil> vorfaelle;  // (kind of case, VAT key)
    for (const Ereignis& e : offen_) {
      ++umfang.bons;
      const bool zusatz = e.art == Ereignisart::einnahme || e.art == Ereignisart::ausgabe;
      const bool abbruch = e.art == Ereignisart::bon_storno;
      // A deposit counts positive and a withdrawal negative, an aborted receipt zero and a sale
      // its amount.
      const Cent gesamt = zusatz ? (e.art == Ereignisart::einnahme ? e.betrag : -e.betrag) : abbruch ? 0 : e.betrag;
      const Cent ohne_bargeld = zusatz || abbruch ? 0 : e.zahlung.unbar;
      zahlungen += gesamt;
      unbar += ohne_bargeld;
      // Cash is the total minus the non-cash part. A sale of 2500 with 1000 paid non-cash adds
      // 2500 to zahlungen, 1000 to unbar and 1500 to bar; a withdrawal of 300 takes 300 from both
      // zahlungen and bar.
      bar += gesamt - ohne_bargeld;

      // One value per column of transactions.csv, in the table's order and with its widths.
      // Deposits, withdrawals and aborts get receipt number 0, and the event's time serves as both
      // start and end.
      bonzeile(t_bonkopf, e)
          .zahl(zusatz || abbruch ? 0 : e.bon_nr)
          .text(abbruch ? "AVBelegabbruch" : "Beleg", 30)
          .text(zusatz ? e.bezeichnung : "", 60)
          .text("", 50)
          .text("0", 1)
          .text(iso_zeit(e.zeit), 30)
          .text(iso_zeit(e.zeit), 30)
          .text("1", 50)
          .text("", 50)
          .cent(gesamt)
          .text("", 50)
          .text("", 50)
          .text("", 50)
          .text("", 60)
          .text("", 10)
          .text("", 62)
          .text("", 3)
          .text("", 15)
          .text("keine TSE", 255)
          .ende();

      // A single-position receipt with key 5. Net equals gross and tax is 0; quantity and factor
      // are 1,000, and the amount, negative for a withdrawal, is paid as cash.
      if (zusatz) {
        const int art = e.art == Ereignisart::einnahme ? 1 : 2;
        const char* gv = art == 1 ? "Einzahlung" : "Auszahlung";
        bonzeile(t_bonkopf_ust, e).zahl(Schluessel::nicht_steuerbar).cent(gesamt, 5).cent(gesamt, 5).cent(0, 5).ende();
        zahlung(e, "Bar", "Bargeld", gesamt);
        bonzeile(t_bonpos, e)
            .text("1", 50)
            .text("", 50)
            .text(e.bezeichnung, 255)
            .text("", 50)
            .text(gv, 30)
            .text("", 40)
            .text("0", 1)
            .text("0", 1)
            .zahl(0)
            .text("", 50)
            .text("", 50)
            .text("", 40)
            .text("", 50)
            .zahl(1000, 3, 3)
            .zahl(1000, 3, 3)
            .text("", 50)
            .cent(gesamt, 5)
            .ende();
        bonzeile(t_bonpos_ust, e)
            .text("1", 50)
            .zahl(Schluessel::nicht_steuerbar)
            .cent(gesamt, 5)
            .cent(gesamt, 5)
            .cent(0, 5)
            .ende();
        bonzeile(t_preisfindung, e)
            .text("1", 50)
            .text("base_amount", 20)
            .zahl(Schluessel::nicht_steuerbar)
            .cent(gesamt, 5)
            .cent(gesamt, 5)
            .cent(0, 5)
            .ende();
        // 10 + art keeps these cases apart from sales, whose kind is 0.
        Anteil& a = vorfaelle[{10 + art, Schluessel::nicht_steuerbar}];
        a.brutto += gesamt;
        a.netto += gesamt;
        ++umfang.zeilen;
        // Skips the rates, payments and positions used for sales.
        continue;
      }

      const auto r = saetze(e);
      // Aborted receipts write no VAT lines and no payments, but their positions are still listed.
      if (!abbruch) {
        for (const auto& m : e.mwst)
          bonzeile(t_bonkopf_ust, e)
              .zahl(schluessel_von_satz(m.satz, r))
              .cent(m.brutto, 5)
              .cent(m.netto, 5)
              .cent(m.steuer, 5)
              .ende();
        // Each payment row is written only when its part is nonzero, so a sale of 0 has no payment
        // rows.
        if (e.betrag - e.zahlung.unbar != 0) zahlung(e, "Bar", "Bargeld", e.betrag - e.zahlung.unbar);
        if (e.zahlung.unbar != 0) zahlung(e, "Unbar", "Unbar", e.zahlung.unbar);
      }
      // Positions are numbered from 1 in receipt order, and that number is POS_ZEILE in every
      // position table.
      for (size_t i = 0; i < e.posten.size(); ++i) {
        const Posten& p = e.posten[i];
        const std::string pos = std::to_string(i + 1);
        // Codes outside 1 to 3 are treated as 3, which has rate 0 and key tax-free.
        const int code = p.mwst_code >= 1 && p.mwst_code <= 3 ? p.mwst_code : 3;
        const int sch = schluessel_von_code(static_cast<std::uint8_t>(code));
        // Each position's share is computed from its own total at its code's rate. This is
        // separate from the printed VAT lines written for the receipt header.
        const Anteil a = anteil(p.summe, r[static_cast<size_t>(code)]);
        bonzeile(t_bonpos, e)
            .text(pos, 50)
            .text("", 50)
            .text(p.text, 255)
            .text("", 50)
            .text("Umsatz", 30)
            .text("", 40)
            .text("0", 1)
            .text(p.storniert ? "1" : "0", 1)
            .zahl(0)
            .text("", 50)
            .text("", 50)
            .text(std::to_string(p.gruppe), 40)
            .text("", 50)
            .zahl(p.menge, 3, 3)
            .zahl(1000, 3, 3)
            .text("", 50)
            .cent(p.einzelpreis, 5)
            .ende();
        // Quantity is in thousandths with 3 decimals. The position row carries the unit price;
        // this row carries the share of the total.
        bonzeile(t_bonpos_ust, e).text(pos, 50).zahl(sch).cent(a.brutto, 5).cent(a.netto, 5).cent(a.steuer, 5).ende();
        // The price before the discount. With summe 900, rabatt 100 and rate 1900, the base is
        // 1000 split as 840 net and 160 tax, while the total 900 splits as 756 and 144.
        const Anteil grund = anteil(p.summe + p.rabatt, r[static_cast<size_t>(code)]);
        bonzeile(t_preisfindung, e)
            .text(pos, 50)
            .text("base_amount", 20)
            .zahl(sch)
            .cent(grund.brutto, 5)
            .cent(grund.netto, 5)
            .cent(grund.steuer, 5)
            .ende();
        // Written as the difference to the base, so base plus discount gives exactly the
        // position's share. In the example this row holds -100, -84 and -16.
        if (p.rabatt != 0)
          bonzeile(t_preisfindung, e)
              .text(pos, 50)
              .text("discount", 20)
              .zahl(sch)
              .cent(a.brutto - grund.brutto, 5)
              .cent(a.netto - grund.netto, 5)
              .cent(a.steuer - grund.steuer, 5)
              .ende();
        // Voided positions and those of aborted receipts are counted too.
        ++umfang.zeilen;
        // Only live positions of real sales go into the business-case totals.
        if (!abbruch && !p.storniert) {
          Anteil& v = vorfaelle[{0, sch}];
          v.brutto += a.brutto;
          v.netto += a.netto;
          v.steuer += a.steuer;
        }
      }
    }

    // These stay empty when no event came before the closing.
    const std::string start = offen_.empty() ? "" : std::to_string(offen_.front().folge);
    const std::string ende = offen_.empty() ? "" : std::to_string(offen_.back().folge);
    zeile(t_abschluss)
        .text(iso_tag(z.zeit), 25)
        .text("2.3", 10)
        .text(start, 40)
        .text(ende, 40)
        .text(s_.name, 60)
        .text(s_.strasse, 60)
        .text(s_.plz, 10)
        .text(s_.ort, 62)
        .text(s_.land, 3)
        .text(s_.steuernummer, 20)
        .text(s_.ust_id, 15)
        .cent(zahlungen)
        .cent(bar)
        .ende();
    zeile(t_orte)
        .text(s_.name, 60)
        .text(s_.strasse, 60)
        .text(s_.plz, 10)
        .text(s_.ort, 62)
        .text(s_.land, 3)
        .text(s_.ust_id, 15)
        .ende();
    zeile(t_kassen)
        .text("", 50)
        .text("", 50)
        .text(s_.kassen_id, 70)
        .text("Quovana", 50)
        .text(s_.version, 50)
        .text(s_.waehrung, 3)
        .text("", 1)
        .ende();
    // The rates go in as hundredths of a percent, so 1900 is written as "19,00". Texts with
    // umlauts go through w1252 because text takes Windows-1252 bytes. These rows use the country
    // rates, whatever saetze picked for single receipts.
    zeile(t_ust).zahl(Schluessel::normal).zahl(s_.satz_normal, 2, 2).text("Regelsteuersatz", 55).ende();
    zeile(t_ust)
        .zahl(Schluessel::ermaessigt)
        .zahl(s_.satz_ermaessigt, 2, 2)
        .text(w1252("Ermäßigter Steuersatz"), 55)
        .ende();
    zeile(t_ust)
        .zahl(Schluessel::nicht_steuerbar)
        .zahl(0, 2, 2)
        .text("Nicht steuerbar (Einzahlungen und Auszahlungen)", 55)
        .ende();
    zeile(t_ust).zahl(Schluessel::steuerfrei).zahl(0, 2, 2).text(w1252("Steuerfrei (Umsätze zu 0 %)"), 55).ende();
    // One row per case kind and key, with the sums gathered above.
    for (const auto& [art, a] : vorfaelle) {
      const char* gv = art.first == 0 ? "Umsatz" : art.first == 11 ? "Einzahlung" : "Auszahlung";
      zeile(t_gv)
          .text(gv, 30)
          .text("", 40)
          .zahl(0)
          .zahl(art.second)
          .cent(a.brutto, 5)
          .cent(a.netto, 5)
          .cent(a.steuer, 5)
          .ende();
    }
    // Both payment rows are written for every closing, even when they are zero.
    zeile(t_zahlart).text("Bar", 25).text("Bargeld", 60).cent(bar).ende();
    zeile(t_zahlart).text("Unbar", 25).text("Unbar", 60).cent(unbar).ende();
    // All cash is in the till's own currency.
    zeile(t_waehrungen).text(s_.waehrung, 3).cent(bar).ende();
  }

  const Stammdaten& s_;
  Zeitpunkt von_, bis_;
  fs::path ziel_;
  std::array<std::unique_ptr<Csv>, t_anzahl> dateien_;
  std::vector<Ereignis> offen_;  // the events since the last closing
  // The closing count since the log began, raised before a closing is written.
  std::int64_t z_nr_ = 0;
  // The ISO time of the closing being written, shared by all its rows as Z_ERSTELLUNG.
  std::string erstellung_;
};

}  // namespace

std::string land_alpha3(const std::string& kuerzel) {
  // Maps two-letter country codes to three-letter ones. The lookup is case-sensitive.
  static const std::map<std::string, std::string> tafel = {
      {"DE", "DEU"}, {"AT", "AUT"}, {"CH", "CHE"}, {"LI", "LIE"}, {"LU", "LUX"}, {"BE", "BEL"}, {"NL", "NLD"},
      {"FR", "FRA"}, {"IT", "ITA"}, {"ES", "ESP"}, {"PT", "PRT"}, {"DK", "DNK"}, {"PL", "POL"}, {"CZ", "CZE"},
      {"GB", "GBR"}, {"IE", "IRL"}, {"SE", "SWE"}, {"FI", "FIN"}, {"GR", "GRC"}, {"HU", "HUN"}};
  const auto i = tafel.find(kuerzel);
  // An unknown code comes back cut to three characters, so a two-letter code or an empty one is
  // returned unchanged.
  return i == tafel.end() ? kuerzel.substr(0, 3) : i->second;
}

void stammdaten_lesen(const fs::path& laden, Stammdaten& s) {
  // Reads at most 1 MiB. When the file is missing or has fewer than 17 entries, name, street,
  // postcode and town keep the caller's values.
  if (const auto datei = datei_lesen(laden / "daten" / "Quovana.dat", 1024 * 1024)) {
    std::vector<std::string> zeilen;
    size_t pos = 0;
    // Reads at most 18 entries, each with a trailing CR removed and passed through wert_lesen. A
    // final newline adds no empty entry.
    while (pos < datei->size() && zeilen.size() < 18) {
      size_t ende = datei->find('\n', pos);
      if (ende == std::string::npos) ende = datei->size();
      std::string z = datei->substr(pos, ende - pos);
      if (!z.empty() && z.back() == '\r') z.pop_back();
      zeilen.push_back(wert_lesen(z));
      pos = ende + 1;
    }
    if (zeilen.size() >= 17) {
      // Entries 14, 15 and 16, counted from zero, hold the name, the street, and the postcode
      // together with the town.
      s.name = trim(zeilen[14]);
      s.strasse = trim(zeilen[15]);
      // "12345 Musterstadt": the leading digits are the postcode.
      const std::string ort = trim(zeilen[16]);
      size_t ziffern = 0;
      while (ziffern < ort.size() && ort[ziffern] >= '0' && ort[ziffern] <= '9') ++ziffern;
      // A postcode is taken only when digits are followed by a space and more text. "12345" alone
      // or "D-12345 Ort" leaves plz empty and the whole text as the town.
      s.plz = ziffern > 0 && ziffern < ort.size() && ort[ziffern] == ' ' ? ort.substr(0, ziffern) : "";
      s.ort = trim(s.plz.empty() ? ort : ort.substr(ziffern));
    }
  }
  // An existing till id is kept. The tax number and VAT id are replaced whenever the tax data can
  // be read.
  if (datei_vorhanden(laden / steuerdaten_datei)) {
    Steuerdaten d;
    if (steuerdaten_lesen(laden, d)) {
      if (s.kassen_id.empty()) s.kassen_id = d.kassen_id;
      s.steuernummer = d.steuernummer;
      s.ust_id = d.ust_id;
    }
  }
}

namespace {

// Each file of the export folder and then the folder itself brought to the disk. Returns the
// name of the first that could not be, empty when all were.
std::string export_sichern(const fs::path& ziel) {
  Dateisystem& d = posix_dateisystem();
  const auto namen = d.dateien_in(ziel);
  if (!namen) return ".";
  for (const auto& n : *namen) {
    const int f = d.oeffnen(ziel / n, false);
    const bool gut = f >= 0 && d.datensync(f);
    if (f >= 0) d.schliessen(f);
    if (!gut) return n;
  }
  return d.ordner_syncen(ziel) ? std::string() : std::string(".");
}

}  // namespace

// Returns empty on success, otherwise a German message, and the folder is then left as it was
// found. umfang is zeroed at once and filled only at the very end.
std::string dsfinvk_schreiben(const fs::path& laden, const Stammdaten& stamm, const Zeitpunkt& von,
                              const Zeitpunkt& bis, const fs::path& ziel, Exportumfang& umfang) {
  umfang = Exportumfang{};
  std::error_code f;
  // Stops on a non-empty folder and on a file of that name alike.
  if (fs::exists(ziel, f) && !(fs::is_directory(ziel, f) && fs::is_empty(ziel, f)))
    return "Der Zielordner " + ziel.string() +
           " ist nicht leer. Bitte wählen Sie einen leeren oder einen neuen Ordner für den Export.";
  // Decides whether aufgeben removes the folder itself or only what was written into it.
  const bool angelegt = !fs::is_directory(ziel, f);
  if (angelegt && !fs::create_directories(ziel, f))
    return "Der Zielordner " + ziel.string() + " kann nicht angelegt werden.";
  // An export that stops half way is taken back whole: the folder was empty or new, and a
  // part of an export must not be taken for all of it.
  auto aufgeben = [&](const std::string& grund) {
    std::error_code g;
    if (angelegt) {
      fs::remove_all(ziel, g);
    } else {
      // The export writes only plain files into the folder, so removing each entry leaves it empty
      // again.
      for (const auto& e : fs::directory_iterator(ziel, g)) fs::remove(e.path(), g);
    }
    return grund;
  };

  // The till id of the closings is the one of the log, which every record belongs to.
  Stammdaten s = stamm;
  ProtokollLauf kopf;
  // This run hands no event on, since its callback returns false, and serves only to fill kopf. A
  // log error here also ends the export before any file is written.
  std::string grund = protokoll_durchlaufen(
      laden, [](const Ereignis&, const std::string&) { return false; }, kopf);
  if (!grund.empty()) return aufgeben("Der Steuerexport ist abgebrochen: " + grund);
  // The log's till id replaces the one from the settings before index.xml or any row names it.
  if (!kopf.kasse.empty()) s.kassen_id = kopf.kasse;

  // Their sync is deferred. export_sichern later syncs every file in the folder, including these
  // two.
  if (!datei_schreiben(ziel / "gdpdu-01-09-2004.dtd", gdpdu_dtd, Sync::spaeter) ||
      !datei_schreiben(ziel / "index.xml", index_xml(s, s.kassen_id, von, bis), Sync::spaeter))
    return aufgeben("Die Beschreibung des Exports (index.xml) kann nicht in " + ziel.string() +
                    " geschrieben werden. Bitte prüfen Sie, ob der Datenträger voll oder schreibgeschützt ist.");
  // x refers to the local copy s, which lives until the function returns.
  Export x(s, von, bis, ziel);
  if (grund = x.oeffnen(); !grund.empty()) return aufgeben(grund);
  ProtokollLauf lauf;
  // Every event goes to Export in log order; returning true lets the run go on.
  grund = protokoll_durchlaufen(
      laden,
      [&](const Ereignis& e, const std::string&) {
        x.satz(e);
        return true;
      },
      lauf);
  // The files are closed before either error is handled, so none is still open when aufgeben
  // removes them. A log error is reported in preference to a close error.
  const std::string zu = x.schliessen();
  if (!grund.empty()) return aufgeben("Der Steuerexport ist abgebrochen: " + grund);
  if (!zu.empty()) return aufgeben(zu);
  // The export often goes to a stick that is pulled as soon as the owner reads "fertig": every
  // file and the folder's names are on it before that.
  if (std::string ungesichert = export_sichern(ziel); !ungesichert.empty())
    return aufgeben("Die Datei " + (ziel / ungesichert).string() +
                    " konnte nicht vollständig auf den Datenträger geschrieben werden. Bitte prüfen Sie den "
                    "Datenträger und exportieren Sie erneut.");
  // Reached only when every file was written, closed and synced.
  umfang = x.umfang;
  return {};
}

}  // namespace quovana
