/*
 * Reads, prints and totals the consolidated turnover. datum_lesen and Datum convert dates between
 * text and numbers. zentral_bericht_holen queries the umsatz_tag and bons_tag views for a day span
 * and builds one KassenUmsatz per till plus a grand total, with amounts in cents.
 * zentral_bericht_text turns that result into fixed-width text, using geld_text for every amount
 * and rate.
 */
#include "zentrale/bericht.h"

#include <cstdio>
#include <map>

#include "base/zahltext.h"
#include "zentrale/datenbank.h"

namespace quovana {

std::string Datum::iso() const {
  char s[16];
  std::snprintf(s, sizeof s, "%04d-%02d-%02d", jahr, monat, tag);
  return s;
}

std::string Datum::deutsch() const {
  char s[16];
  std::snprintf(s, sizeof s, "%02d.%02d.%04d", tag, monat, jahr);
  return s;
}

std::optional<Datum> datum_lesen(const std::string& t) {
  Datum d;
  // Reads n decimal digits starting at ab into aus and fails on any non-digit. The length check
  // below runs first, so every index stays inside the 10 characters.
  auto zahl = [&](std::size_t ab, std::size_t n, int& aus) {
    aus = 0;
    for (std::size_t i = ab; i < ab + n; ++i) {
      if (t[i] < '0' || t[i] > '9') return false;
      aus = aus * 10 + (t[i] - '0');
    }
    return true;
  };
  if (t.size() != 10) return std::nullopt;
  bool gut = false;
  if (t[4] == '-' && t[7] == '-') gut = zahl(0, 4, d.jahr) && zahl(5, 2, d.monat) && zahl(8, 2, d.tag);
  if (t[2] == '.' && t[5] == '.') gut = zahl(6, 4, d.jahr) && zahl(3, 2, d.monat) && zahl(0, 2, d.tag);
  // Years before 1900 are refused. The month must be 1–12 and the day at least 1.
  if (!gut || d.jahr < 1900 || d.monat < 1 || d.monat > 12 || d.tag < 1) return std::nullopt;
  static const int tage[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const bool schalt = (d.jahr % 4 == 0 && d.jahr % 100 != 0) || d.jahr % 400 == 0;
  // "29.02.2023" is refused because February has 28 days and 2023 is not a leap year. "2024-02-29"
  // passes because 2024 is divisible by 4 and not by 100.
  if (d.tag > tage[d.monat - 1] + (d.monat == 2 && schalt ? 1 : 0)) return std::nullopt;
  return d;
}

std::string geld_text(std::int64_t cent) {
  const bool negativ = cent < 0;
  // Negating in unsigned arithmetic also gives the magnitude of the most negative int64 value.
  std::uint64_t b = negativ ? 0 - static_cast<std::uint64_t>(cent) : static_cast<std::uint64_t>(cent);
  std::string ganz = std::to_string(b / 100);
  // Dots are inserted from the right, so earlier positions stay valid. 1234567890 cents gives
  // "12345678", then "12345.678", then "12.345.678".
  for (int i = static_cast<int>(ganz.size()) - 3; i > 0; i -= 3) ganz.insert(static_cast<std::size_t>(i), ".");
  char rest[4];
  std::snprintf(rest, sizeof rest, "%02u", static_cast<unsigned>(b % 100));
  return (negativ ? "-" : "") + ganz + "," + rest;
}

Ergebnis<ZentralBericht> zentral_bericht_holen(const ZentraleKonfig& k, const Datum& von, const Datum& bis) {
  std::string fehler;
  auto db = Datenbank::verbinden(k, fehler);
  if (!db) return Ergebnis<ZentralBericht>::fehler(w1252(fehler));
  ZentralBericht b{von, bis, {}, {}};
  std::map<std::string, KassenUmsatz> je;
  // Amounts are multiplied by 100 and cast on the server, so they arrive as whole cents. Rates
  // arrive in hundredths of a percent: 19.00 % becomes 1900. ORDER BY puts each till's rates in
  // ascending order.
  auto r = db->abfrage(
      "SELECT kasse_id, (ust_satz * 100)::integer, (sum(brutto) * 100)::bigint, (sum(bar) * 100)::bigint, "
      "(sum(unbar) * 100)::bigint FROM umsatz_tag WHERE tag BETWEEN $1 AND $2 GROUP BY 1, 2 ORDER BY 1, 2",
      {von.iso(), bis.iso()});
  if (!r) return Ergebnis<ZentralBericht>::fehler(w1252(db->fehler()));
  std::map<std::int32_t, std::int64_t> gesamt_saetze;
  for (int i = 0; i < pq().PQntuples(r.get()); ++i) {
    // The map creates a till's entry the first time its id appears and keeps tills sorted by id.
    KassenUmsatz& u = je[pq().PQgetvalue(r.get(), i, 0)];
    const std::int32_t satz = std::stoi(pq().PQgetvalue(r.get(), i, 1));
    const std::int64_t brutto = std::stoll(pq().PQgetvalue(r.get(), i, 2));
    u.saetze.emplace_back(satz, brutto);
    u.brutto += brutto;
    u.bar += std::stoll(pq().PQgetvalue(r.get(), i, 3));
    u.unbar += std::stoll(pq().PQgetvalue(r.get(), i, 4));
    gesamt_saetze[satz] += brutto;
  }
  // A till that appears only in bons_tag still gets an entry, with zero amounts.
  r = db->abfrage("SELECT kasse_id, sum(bons)::bigint FROM bons_tag WHERE tag BETWEEN $1 AND $2 GROUP BY 1",
                  {von.iso(), bis.iso()});
  if (!r) return Ergebnis<ZentralBericht>::fehler(w1252(db->fehler()));
  for (int i = 0; i < pq().PQntuples(r.get()); ++i)
    je[pq().PQgetvalue(r.get(), i, 0)].bons = std::stoll(pq().PQgetvalue(r.get(), i, 1));
  // The grand total's kasse stays empty; every till entry takes its id from the map key.
  for (auto& [kasse, u] : je) {
    u.kasse = kasse;
    b.gesamt.brutto += u.brutto;
    b.gesamt.bar += u.bar;
    b.gesamt.unbar += u.unbar;
    b.gesamt.bons += u.bons;
    b.kassen.push_back(u);
  }
  for (const auto& [satz, brutto] : gesamt_saetze) b.gesamt.saetze.emplace_back(satz, brutto);
  return Ergebnis<ZentralBericht>::gut(std::move(b));
}

namespace {

// The left text is indented by two spaces, and the right text is padded so the line is 40 bytes
// long. "Bons" with "12" gets 32 spaces. If the line is too long, one space is still kept.
std::string zeile(const std::string& links, const std::string& rechts) {
  // Column widths count characters, and "ü" in "Alle Kassen" has none here.
  std::string z = "  " + links;
  const std::size_t breite = 40;
  const std::size_t belegt = z.size() + rechts.size();
  z.append(belegt < breite ? breite - belegt : 1, ' ');
  return z + rechts + "\n";
}

void block(std::string& t, const std::string& titel, const KassenUmsatz& u) {
  t += titel + "\n";
  // A rate of 1900 prints as "Brutto 19,00 % USt", because geld_text reads hundredths as cents.
  for (const auto& [satz, brutto] : u.saetze) t += zeile("Brutto " + geld_text(satz) + " % USt", geld_text(brutto));
  t += zeile("Brutto gesamt", geld_text(u.brutto));
  t += zeile("davon bar", geld_text(u.bar));
  t += zeile("davon unbar", geld_text(u.unbar));
  t += zeile("Bons", std::to_string(u.bons));
  t += "\n";
}

}  // namespace

// The tills come first in id order, then the "Alle Kassen" block.
std::string zentral_bericht_text(const ZentralBericht& b) {
  std::string t = "Umsatz aller Kassen vom " + b.von.deutsch() + " bis " + b.bis.deutsch() + "\n\n";
  for (const KassenUmsatz& u : b.kassen) block(t, "Kasse " + u.kasse, u);
  block(t, "Alle Kassen", b.gesamt);
  return t;
}

}  // namespace quovana
