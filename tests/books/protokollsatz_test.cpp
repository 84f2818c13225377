/*
 * Checks that event records survive encoding. Each kind of event must decode back to an equal
 * event, any changed or missing byte must be reported, and a correctly framed record whose body
 * claims too many entries must be refused. A record is an 8-byte frame followed by the body. The
 * frame holds a 32-bit length and a CRC32C computed over that length and the body. The last test
 * pins CRC32C and SHA-256 to their standard check values.
 */
#include "books/protokollsatz.h"

#include <gtest/gtest.h>

#include <vector>

#include "support/protokoll_ereignisse.h"

namespace quovana {
namespace {

std::vector<Ereignis> ereignisse_jeder_art() {
  std::vector<Ereignis> t;
  Ereignis start;
  start.art = Ereignisart::start;
  start.text = "Kasse 1";
  t.push_back(start);
  t.push_back(test::barverkauf(17));
  Ereignis karte = test::barverkauf(18);
  karte.art = Ereignisart::kartenverkauf;
  karte.zahlung = {0, 0, 839};
  t.push_back(karte);
  Ereignis storno = test::barverkauf(19);
  storno.art = Ereignisart::bon_storno;
  for (auto& p : storno.posten) p.storniert = true;
  storno.mwst.clear();
  t.push_back(storno);
  Ereignis einnahme;
  einnahme.art = Ereignisart::einnahme;
  einnahme.bon_nr = 20;
  einnahme.eintrag = 100;
  einnahme.betrag = 1250;
  einnahme.bezeichnung = "Pfand \xE4\xF6\xFC;\"x\"";  // Windows-1252 umlauts, field separators
  t.push_back(einnahme);
  Ereignis ausgabe = einnahme;
  ausgabe.art = Ereignisart::ausgabe;
  ausgabe.betrag = -999999999999;
  t.push_back(ausgabe);
  Ereignis abschluss;
  abschluss.art = Ereignisart::abschluss;
  abschluss.bon_nr = 21;
  // The explicit length 21 keeps the inner NUL and the literal's terminating NUL; the visible text
  // is 20 bytes.
  abschluss.text = std::string("Bericht\r\n\0mit Null\r\n", 21);
  abschluss.bezeichnung = "ab12-11-2026+1.txt";
  t.push_back(abschluss);
  Ereignis null;
  null.art = Ereignisart::zaehler_null;
  t.push_back(null);
  Ereignis pruef;
  pruef.art = Ereignisart::pruefpunkt;
  pruef.folge = 0xFFFFFFFFFFFFull;
  pruef.vorgaenger.fill(0xAB);
  pruef.text = "0\r\n0\r\n";
  t.push_back(pruef);
  return t;
}

TEST(Protokollsatz, JedeArtKommtUnveraendertZurueck) {
  for (const Ereignis& e : ereignisse_jeder_art()) {
    SCOPED_TRACE(ereignisart_name(e.art));
    const std::string b = satz_kodieren(e);
    // The appended bytes must be left alone: laenge covers only the record.
    SatzLesung s = satz_dekodieren(b + "danach");
    ASSERT_EQ(s.befund, SatzBefund::gut);
    EXPECT_EQ(s.laenge, b.size());
    EXPECT_TRUE(s.ereignis == e);
  }
}

// Every changed byte of a record is found: in the frame, the checksum or the body.
TEST(Protokollsatz, JedesGeaenderteByteWirdErkannt) {
  const std::string b = satz_kodieren(test::barverkauf(5));
  for (size_t i = 0; i < b.size(); ++i) {
    std::string k = b;
    // Flips one bit at each position in turn.
    k[i] = static_cast<char>(k[i] ^ 0x10);
    EXPECT_NE(satz_dekodieren(k).befund, SatzBefund::gut) << "Byte " << i;
  }
  EXPECT_EQ(satz_dekodieren(b.substr(0, b.size() - 1)).befund, SatzBefund::unvollstaendig);
  EXPECT_EQ(satz_dekodieren(std::string(64, '\0')).befund, SatzBefund::beschaedigt);
}

// A frame whose checksum fits but whose body lies (an entry count larger than the body) is
// refused without reserving memory for it.
TEST(Protokollsatz, KoerperMitFalscherAnzahlWirdAbgewiesen) {
  Ereignis e = test::barverkauf(5);
  e.posten.clear();
  std::string b = satz_kodieren(e);
  const size_t anzahl = 8 + 1 + 8 + 7 + 32 + 8;
  ASSERT_EQ(u32_aus(b.data() + anzahl), 0u);
  // A nonzero byte in the count makes it claim far more entries than the body holds.
  b[anzahl + 3] = '\x7F';
  std::string koerper = b.substr(8);
  std::string neu;
  // The frame is rebuilt, so only the body check can refuse the record. The new length comes
  // first, then a checksum chained over those length bytes and the body.
  u32_an(neu, static_cast<std::uint32_t>(koerper.size()));
  u32_an(neu, crc32c(koerper, crc32c(neu)));
  EXPECT_EQ(satz_dekodieren(neu + koerper).befund, SatzBefund::beschaedigt);
}

TEST(Protokollsatz, PruefsummeUndKettenwert) {
  // The check value of CRC32C and the SHA-256 of "abc" from their definitions.
  EXPECT_EQ(crc32c("123456789"), 0xE3069283u);
  EXPECT_EQ(kette_kurz(sha256("abc")), "ba7816bf8f01cfea");
}

}  // namespace
}  // namespace quovana
