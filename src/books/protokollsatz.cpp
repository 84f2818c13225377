/*
 * Turns a posting-log event into framed bytes and back. satz_kodieren writes the fields of an
 * Ereignis one after another in little-endian form, then puts in front the body length and a
 * CRC32C over that length field and the body. satz_dekodieren checks the frame first and then
 * reads the body back through Leser in exactly the same field order. A body is accepted only when
 * every field fits, every byte is used and the time is plausible, so any change to the field order
 * must be made in both functions. sha256 gives the chain value of a record, and kette_kurz gives
 * its short form for messages.
 */
#include "books/protokollsatz.h"

#include <openssl/evp.h>

#include <cstdio>
#include <cstring>

namespace quovana {

namespace {

// Built at compile time: each entry is what one byte leaves after eight reflected shift steps with
// the CRC32C polynomial 0x82F63B78. crc32c then handles one byte per table lookup.
constexpr std::array<std::uint32_t, 256> crc_tafel() {
  std::array<std::uint32_t, 256> t{};
  for (std::uint32_t i = 0; i < 256; ++i) {
    std::uint32_t c = i;
    for (int k = 0; k < 8; ++k) c = (c & 1) ? (c >> 1) ^ 0x82F63B78u : c >> 1;
    t[i] = c;
  }
  return t;
}
constexpr auto tafel = crc_tafel();

// A text is stored as a u32 length followed by its bytes, the form that Leser::text reads back.
void text_an(std::string& aus, const std::string& t) {
  u32_an(aus, static_cast<std::uint32_t>(t.size()));
  aus += t;
}

// Reads the body field by field; after the first field that does not fit, `gut` is false
// for good and every later field reads as zero.
struct Leser {
  std::string_view d;
  std::size_t pos = 0;
  bool gut = true;
  // pos never passes d.size(), so the subtraction cannot wrap. Once a check fails, gut stays false
  // even for later requests that would fit.
  bool da(std::size_t n) {
    if (gut && d.size() - pos >= n) return true;
    gut = false;
    return false;
  }
  std::uint8_t u8() { return da(1) ? static_cast<std::uint8_t>(d[pos++]) : 0; }
  std::uint16_t u16() {
    if (!da(2)) return 0;
    pos += 2;
    return u16_aus(d.data() + pos - 2);
  }
  std::uint32_t u32() {
    if (!da(4)) return 0;
    pos += 4;
    return u32_aus(d.data() + pos - 4);
  }
  std::uint64_t u64() {
    if (!da(8)) return 0;
    pos += 8;
    return u64_aus(d.data() + pos - 8);
  }
  std::int64_t i64() { return static_cast<std::int64_t>(u64()); }
  bool ja_nein() {
    std::uint8_t b = u8();
    // Any byte other than 0 or 1 marks the body as damaged, but reading goes on so the field
    // positions stay in step.
    if (b > 1) gut = false;
    return b == 1;
  }
  std::string text() {
    std::uint32_t n = u32();
    // A length larger than the bytes left yields an empty text and ends the good reading.
    if (!da(n)) return {};
    pos += n;
    return std::string(d.substr(pos - n, n));
  }
  // A count of entries, each at least `mindestens` bytes long: a count the rest cannot hold
  // is refused before anything is reserved for it.
  std::uint32_t anzahl(std::size_t mindestens) {
    std::uint32_t n = u32();
    // With a minimum of 39 bytes per entry and 100 bytes left, a count of 2 passes, while a count
    // of 3 exceeds 100/39 = 2 and is refused. This prevents a damaged count from causing a huge
    // resize.
    if (gut && n > (d.size() - pos) / mindestens) gut = false;
    return gut ? n : 0;
  }
};

// Allows second 60 (a leap second). The day is not checked against the length of its month, and
// the year is not checked.
bool zeit_gueltig(const Zeitpunkt& z) {
  return z.monat >= 1 && z.monat <= 12 && z.tag >= 1 && z.tag <= 31 && z.stunde >= 0 && z.stunde < 24 &&
         z.minute >= 0 && z.minute < 60 && z.sekunde >= 0 && z.sekunde < 61;
}

}  // namespace

void u16_an(std::string& aus, std::uint16_t w) {
  for (int i = 0; i < 2; ++i) aus.push_back(static_cast<char>((w >> (8 * i)) & 0xFF));
}
void u32_an(std::string& aus, std::uint32_t w) {
  for (int i = 0; i < 4; ++i) aus.push_back(static_cast<char>((w >> (8 * i)) & 0xFF));
}
void u64_an(std::string& aus, std::uint64_t w) {
  for (int i = 0; i < 8; ++i) aus.push_back(static_cast<char>((w >> (8 * i)) & 0xFF));
}
std::uint16_t u16_aus(const char* p) {
  return static_cast<std::uint16_t>(static_cast<std::uint8_t>(p[0]) | static_cast<std::uint8_t>(p[1]) << 8);
}
// The loop starts at the highest byte, p[3], so p[0] ends up lowest (little-endian).
std::uint32_t u32_aus(const char* p) {
  std::uint32_t w = 0;
  for (int i = 3; i >= 0; --i) w = (w << 8) | static_cast<std::uint8_t>(p[i]);
  return w;
}
std::uint64_t u64_aus(const char* p) {
  std::uint64_t w = 0;
  for (int i = 7; i >= 0; --i) w = (w << 8) | static_cast<std::uint8_t>(p[i]);
  return w;
}

const char* ereignisart_name(Ereignisart a) {
  switch (a) {
    case Ereignisart::start:
      return "Anfang";
    case Ereignisart::verkauf:
      return "Verkauf";
    case Ereignisart::kartenverkauf:
      return "Kartenzahlung";
    case Ereignisart::bon_storno:
      return "Bonstorno";
    case Ereignisart::einnahme:
      return "Einnahme";
    case Ereignisart::ausgabe:
      return "Ausgabe";
    case Ereignisart::abschluss:
      return "Abschluss";
    case Ereignisart::zaehler_null:
      return "Bon-Nr. zurückgesetzt";
    case Ereignisart::pruefpunkt:
      return "Prüfpunkt";
  }
  return "?";
}

// Compares every field. The time is compared only through its six date and clock parts.
bool Ereignis::operator==(const Ereignis& o) const {
  auto zeit_von = [](const Zeitpunkt& z) {
    return std::array<int, 6>{z.jahr, z.monat, z.tag, z.stunde, z.minute, z.sekunde};
  };
  return art == o.art && folge == o.folge && zeit_von(zeit) == zeit_von(o.zeit) && vorgaenger == o.vorgaenger &&
         bon_nr == o.bon_nr && posten == o.posten && mwst == o.mwst && zahlung == o.zahlung && betrag == o.betrag &&
         eintrag == o.eintrag && text == o.text && bezeichnung == o.bezeichnung && journal == o.journal &&
         dateien == o.dateien;
}

// Inverting before and after lets a result be carried on: crc32c(b, crc32c(a)) equals the CRC of a
// followed by b. The frame checksum relies on this.
std::uint32_t crc32c(std::string_view daten, std::uint32_t crc) {
  crc = ~crc;
  for (char c : daten) crc = tafel[(crc ^ static_cast<std::uint8_t>(c)) & 0xFF] ^ (crc >> 8);
  return ~crc;
}

Kettenwert sha256(std::string_view daten) {
  Kettenwert k{};
  unsigned int laenge = 0;
  // Fails only without memory for the digest context; a zero value then breaks the chain
  // visibly instead of passing for a real one.
  if (EVP_Digest(daten.data(), daten.size(), k.data(), &laenge, EVP_sha256(), nullptr) != 1) k.fill(0);
  return k;
}

std::string kette_kurz(const Kettenwert& k) {
  std::string t;
  char b[3];
  for (size_t i = 0; i < 8; ++i) {
    // Shows the first 8 bytes as 16 lowercase hex digits.
    std::snprintf(b, sizeof b, "%02x", k[i]);
    t += b;
  }
  return t;
}

std::string satz_kodieren(const Ereignis& e) {
  std::string k;
  k.push_back(static_cast<char>(e.art));
  u64_an(k, e.folge);
  u16_an(k, static_cast<std::uint16_t>(e.zeit.jahr));
  // Month, day and the time parts are stored as single bytes, which matches the five u8 that the
  // decoder reads.
  for (int v : {e.zeit.monat, e.zeit.tag, e.zeit.stunde, e.zeit.minute, e.zeit.sekunde})
    k.push_back(static_cast<char>(v));
  k.append(reinterpret_cast<const char*>(e.vorgaenger.data()), e.vorgaenger.size());
  u64_an(k, static_cast<std::uint64_t>(e.bon_nr));
  u32_an(k, static_cast<std::uint32_t>(e.posten.size()));
  for (const auto& p : e.posten) {
    text_an(k, p.text);
    k.push_back(static_cast<char>(p.gruppe));
    k.push_back(static_cast<char>(p.mwst_code));
    for (std::int64_t w : {p.menge, p.einzelpreis, p.rabatt, p.summe}) u64_an(k, static_cast<std::uint64_t>(w));
    k.push_back(p.storniert ? 1 : 0);
  }
  u32_an(k, static_cast<std::uint32_t>(e.mwst.size()));
  for (const auto& m : e.mwst) {
    u32_an(k, static_cast<std::uint32_t>(m.satz));
    for (Cent w : {m.brutto, m.netto, m.steuer}) u64_an(k, static_cast<std::uint64_t>(w));
  }
  for (Cent w : {e.zahlung.gegeben, e.zahlung.rueckgeld, e.zahlung.unbar, e.betrag})
    u64_an(k, static_cast<std::uint64_t>(w));
  u32_an(k, static_cast<std::uint32_t>(e.eintrag));
  text_an(k, e.text);
  text_an(k, e.bezeichnung);
  text_an(k, e.journal);
  u32_an(k, static_cast<std::uint32_t>(e.dateien.size()));
  for (const auto& d : e.dateien) {
    text_an(k, d.pfad);
    k.push_back(d.vorher ? 1 : 0);
    // The u64 is written even when there is no previous length (as 0), so every file entry is at
    // least 4+1+8 bytes long.
    u64_an(k, d.vorher.value_or(0));
  }

  std::string satz;
  u32_an(satz, static_cast<std::uint32_t>(k.size()));
  // The CRC covers the length field and then the body, the same order that satz_dekodieren checks.
  u32_an(satz, crc32c(k, crc32c(satz)));
  return satz + k;
}

SatzLesung satz_dekodieren(std::string_view daten) {
  SatzLesung s;
  // Fewer than 8 bytes means the frame header is incomplete: the result is unvollstaendig with
  // laenge 0.
  if (daten.size() < 8) return s;
  const std::uint32_t laenge = u32_aus(daten.data());
  // A length no record can have is damage, wherever it stands; a zero-filled tail (the disk
  // grew the file but the bytes never came) is one.
  constexpr std::size_t kopf_mindestens = 1 + 8 + 7 + 32;
  if (laenge < kopf_mindestens || laenge > protokoll_satz_hoechstens) {
    s.befund = SatzBefund::beschaedigt;
    s.laenge = 8;
    return s;
  }
  // The body has not fully arrived yet, so this is a torn tail and not damage.
  if (daten.size() - 8 < laenge) return s;
  s.laenge = 8 + static_cast<std::size_t>(laenge);
  // From here on the frame is whole, so any failure below returns beschaedigt with the full frame
  // length.
  s.befund = SatzBefund::beschaedigt;
  const std::string_view koerper = daten.substr(8, laenge);
  if (crc32c(koerper, crc32c(daten.substr(0, 4))) != u32_aus(daten.data() + 4)) return s;

  Leser l{koerper};
  Ereignis& e = s.ereignis;
  std::uint8_t art = l.u8();
  // Rejects a kind byte beyond the highest known event kind.
  if (art > ereignisart_hoechste) return s;
  e.art = static_cast<Ereignisart>(art);
  e.folge = l.u64();
  e.zeit.jahr = l.u16();
  e.zeit.monat = l.u8();
  e.zeit.tag = l.u8();
  e.zeit.stunde = l.u8();
  e.zeit.minute = l.u8();
  e.zeit.sekunde = l.u8();
  if (l.da(e.vorgaenger.size())) {
    std::memcpy(e.vorgaenger.data(), koerper.data() + l.pos, e.vorgaenger.size());
    l.pos += e.vorgaenger.size();
  }
  e.bon_nr = l.i64();
  // The minimum size of an entry is the text length field (4), group and VAT code (2), four i64
  // values (32) and the void flag (1).
  e.posten.resize(l.anzahl(4 + 2 + 32 + 1));
  for (auto& p : e.posten) {
    p.text = l.text();
    p.gruppe = l.u8();
    p.mwst_code = l.u8();
    p.menge = l.i64();
    p.einzelpreis = l.i64();
    p.rabatt = l.i64();
    p.summe = l.i64();
    p.storniert = l.ja_nein();
  }
  e.mwst.resize(l.anzahl(4 + 24));
  for (auto& m : e.mwst) {
    m.satz = static_cast<std::int32_t>(l.u32());
    m.brutto = l.i64();
    m.netto = l.i64();
    m.steuer = l.i64();
  }
  e.zahlung.gegeben = l.i64();
  e.zahlung.rueckgeld = l.i64();
  e.zahlung.unbar = l.i64();
  e.betrag = l.i64();
  e.eintrag = static_cast<std::int32_t>(l.u32());
  e.text = l.text();
  e.bezeichnung = l.text();
  e.journal = l.text();
  e.dateien.resize(l.anzahl(4 + 1 + 8));
  for (auto& d : e.dateien) {
    d.pfad = l.text();
    bool da = l.ja_nein();
    std::uint64_t vorher = l.u64();
    if (da) d.vorher = vorher;
  }
  // Bytes left over after the last field also count as damage.
  if (!l.gut || l.pos != koerper.size() || !zeit_gueltig(e.zeit)) return s;
  s.befund = SatzBefund::gut;
  return s;
}

}  // namespace quovana
