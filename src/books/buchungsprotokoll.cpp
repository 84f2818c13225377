/*
 * Reads, checks and appends the month files of the posting log. `protokoll_lesen` checks one
 * file's header, then walks its records in order, checking that each has the expected sequence
 * number and chains to the one before, and tells a torn tail from damage in the middle.
 * `protokoll_seit_pruefpunkt` walks the month files from the end of the folder listing back to the
 * last checkpoint record. `Buchungsprotokoll::oeffnen` must succeed before `anhaengen`: it reads
 * the file to go on, through the checkpoint note when that note fits, and cuts a torn tail.
 * `anhaengen` encodes onto a copy of `stand_` and takes the new state only once the bytes are
 * synced; a checkpoint record also writes the note.
 */
#include "books/buchungsprotokoll.h"

#include <cstdio>

#include "base/zahltext.h"

namespace quovana {

namespace {

// Header layout: these 8 bytes, u16 format version, u16 till length, the till id, u64 first
// sequence number, 32-byte chain value, then a CRC-32C over everything before it.
const std::string magie("QVPROTO\x1a", 8);
// Note layout: these 8 bytes, u64 offset of the checkpoint record, u64 file size after it, u64 its
// sequence number, its 32-byte predecessor hash, u32 CRC-32C; 68 bytes in all, as
// `ab_pruefpunkt_lesen` expects.
const std::string pp_magie("QVPRUEF1", 8);

// "2026-12.log" keeps its first seven characters and becomes "2026-12.pruefpunkt".
std::string notizname(const std::string& monat) { return monat.substr(0, 7) + ".pruefpunkt"; }

std::string zahl(std::uint64_t n) { return std::to_string(n); }

// Is there a whole record for sequence number `folge` or later somewhere after `ab`? Then the
// bytes at `ab` are damage in the middle of the log, not a tail a power cut tore.
bool weiterer_satz_nach(std::string_view daten, std::size_t ab, std::uint64_t folge) {
  // Tries every byte offset after `ab`. Before the full decode, cheap checks drop most positions:
  // a u32 length at q counting the bytes after the first 8, a kind byte at q+8, a u64 sequence
  // number at q+9.
  for (std::size_t q = ab + 1; q + 8 + 17 <= daten.size(); ++q) {
    const std::uint32_t laenge = u32_aus(daten.data() + q);
    if (laenge < 48 || laenge > protokoll_satz_hoechstens || daten.size() - q - 8 < laenge) continue;
    if (static_cast<std::uint8_t>(daten[q + 8]) > ereignisart_hoechste) continue;
    const std::uint64_t f = u64_aus(daten.data() + q + 9);
    // Only numbers at or within 2^32 after the expected one count, so random bytes that happen to
    // decode are unlikely to turn a torn tail into reported damage.
    if (f < folge || f - folge > 0xFFFFFFFFu) continue;
    if (satz_dekodieren(daten.substr(q)).befund == SatzBefund::gut) return true;
  }
  return false;
}

bool monatsdatei(const std::string& n) {
  // Exactly "JJJJ-MM.log" with digits in the year and month places; the month's range is not
  // checked.
  if (n.size() != 11 || n[4] != '-' || n.compare(7, 4, ".log") != 0) return false;
  for (size_t i : {0, 1, 2, 3, 5, 6})
    if (n[i] < '0' || n[i] > '9') return false;
  return true;
}

}  // namespace

std::string protokoll_kopf(const std::string& kasse, const ProtokollStand& anfang) {
  std::string k = magie;
  u16_an(k, protokoll_version);
  u16_an(k, static_cast<std::uint16_t>(kasse.size()));
  k += kasse;
  u64_an(k, anfang.folge);
  k.append(reinterpret_cast<const char*>(anfang.kette.data()), anfang.kette.size());
  // The CRC is taken over the header bytes built so far, so it is the header's last field.
  u32_an(k, crc32c(k));
  return k;
}

Protokolldatei protokoll_lesen(std::string_view daten, const std::string& name, const std::string& kasse,
                               const std::optional<ProtokollStand>& vorher) {
  Protokolldatei p;
  auto fehler = [&](ProtokollFehler f, const std::string& was) {
    p.fehler = f;
    p.meldung = "Das Buchungsprotokoll " + name + " " + was +
                " Die Datei bleibt unverändert, und bis zur Klärung kann kein Bon abgeschlossen werden.";
    return p;
  };
  const std::string sicherung =
      " Bitte stellen Sie die Datei aus der Datensicherung wieder her oder wenden Sie sich an Ihren Betreuer.";
  // Fewer than 12 bytes cannot hold the magic, the version and the till length.
  if (daten.size() < 12 || daten.substr(0, 8) != magie)
    return fehler(ProtokollFehler::kopf,
                  "ist kein Buchungsprotokoll dieses Programms (Dateikopf unbekannt)." + sicherung);
  const std::uint16_t version = u16_aus(daten.data() + 8);
  // The version is checked before the length and the CRC, so a file from a newer format is
  // reported as such, not as a damaged header.
  if (version > protokoll_version)
    return fehler(ProtokollFehler::version, "wurde von einer neueren Programmversion geschrieben (Format " +
                                                zahl(version) + ", dieses Programm kennt Format " +
                                                zahl(protokoll_version) +
                                                ")."
                                                " Bitte installieren Sie die neuere Programmversion.");
  const std::size_t kasse_laenge = u16_aus(daten.data() + 10);
  // For till "K1": 12 + 2 + 8 + 32 + 4 = 58 bytes of header.
  const std::size_t kopf_laenge = 12 + kasse_laenge + 8 + 32 + 4;
  if (version == 0 || daten.size() < kopf_laenge ||
      crc32c(daten.substr(0, kopf_laenge - 4)) != u32_aus(daten.data() + kopf_laenge - 4))
    return fehler(ProtokollFehler::kopf, "hat einen beschädigten Dateikopf." + sicherung);
  // The header's fields are filled before the till and month checks, so a caller sees what the
  // file claims even when it is refused.
  p.kasse = std::string(daten.substr(12, kasse_laenge));
  p.anfang.folge = u64_aus(daten.data() + 12 + kasse_laenge);
  for (size_t i = 0; i < 32; ++i) p.anfang.kette[i] = static_cast<std::uint8_t>(daten[12 + kasse_laenge + 8 + i]);
  p.stand = p.anfang;
  p.laenge = kopf_laenge;
  if (p.kasse != kasse)
    return fehler(ProtokollFehler::fremd, "gehört zur Kasse \"" + utf8(p.kasse) +
                                              "\", dieser Ladenordner zur Kasse \"" + utf8(kasse) +
                                              "\". Bitte öffnen Sie den richtigen Ladenordner oder entfernen Sie die "
                                              "fremde Datei aus dem Ordner daten/protokoll.");
  if (vorher && !(*vorher == p.anfang))
    return fehler(ProtokollFehler::anschluss, "schließt nicht an den Vormonat an (erwartet Satz Nr. " +
                                                  zahl(vorher->folge) + ", die Datei beginnt mit Nr. " +
                                                  zahl(p.anfang.folge) + ")." + sicherung);

  std::size_t pos = kopf_laenge;
  // `p.stand` moves one record at a time, so on any refusal `ereignisse`, `enden` and `stand`
  // describe the records before the fault.
  while (pos < daten.size()) {
    SatzLesung s = satz_dekodieren(daten.substr(pos));
    if (s.befund != SatzBefund::gut) {
      // A bad record counts as a torn tail only when no whole record with the expected or a later
      // number follows; then `laenge` stays at the end of the last good record.
      if (weiterer_satz_nach(daten, pos, p.stand.folge))
        return fehler(ProtokollFehler::beschaedigt, "ist bei Satz Nr. " + zahl(p.stand.folge) + " (Byte " + zahl(pos) +
                                                        ") beschädigt; danach folgen weitere Sätze." + sicherung);
      p.ende_zerrissen = true;
      break;
    }
    const Ereignis& e = s.ereignis;
    const std::string vorgaenger = p.stand.folge == 0 ? "dem Anfang" : "Satz Nr. " + zahl(p.stand.folge - 1);
    if (e.folge < p.stand.folge)
      return fehler(ProtokollFehler::doppelt, "enthält nach " + vorgaenger + " den Satz Nr. " + zahl(e.folge) +
                                                  " ein zweites Mal (doppelt oder vertauscht, Byte " + zahl(pos) +
                                                  ")." + sicherung);
    if (e.folge > p.stand.folge)
      return fehler(ProtokollFehler::luecke, "hat eine Lücke: nach " + vorgaenger + " folgt Satz Nr. " + zahl(e.folge) +
                                                 " (Byte " + zahl(pos) + ")." + sicherung);
    // The first record must chain to the header's value, each later one to the hash of the raw
    // bytes before it, and only sequence number 0 may be a start record.
    if (e.vorgaenger != p.stand.kette || (e.art == Ereignisart::start) != (e.folge == 0))
      return fehler(ProtokollFehler::kette, "ist bei Satz Nr. " + zahl(e.folge) + " (Byte " + zahl(pos) +
                                                ") nicht mit dem vorigen Satz verkettet." + sicherung);
    // The hash covers the encoded bytes as stored, the same bytes `anhaengen` hashes with
    // `sha256(b)`.
    p.stand.kette = sha256(daten.substr(pos, s.laenge));
    ++p.stand.folge;
    pos += s.laenge;
    p.ereignisse.push_back(std::move(s.ereignis));
    p.enden.push_back(pos);
  }
  p.laenge = pos;
  return p;
}

Ergebnis<> protokoll_seit_pruefpunkt(Dateisystem& fs, const std::filesystem::path& laden, const std::string& kasse,
                                     Nachholliste& aus) {
  // The list is emptied first; with no log folder the start has nothing to bring in.
  aus = Nachholliste{};
  const auto ordner = laden / "daten" / "protokoll";
  if (!fs.ordner_vorhanden(ordner)) return Ergebnis<>::gut();
  auto namen = fs.dateien_in(ordner);
  if (!namen) return Ergebnis<>::fehler(w1252("Der Ordner daten/protokoll kann nicht gelesen werden."));
  std::vector<std::string> monate;
  for (const auto& n : *namen)
    if (monatsdatei(n)) monate.push_back(n);
  std::optional<ProtokollStand> nachfolger;  // where the file read before this one began
  std::vector<Ereignis> gesammelt;           // newest first
  for (auto i = monate.rbegin(); i != monate.rend(); ++i) {
    const std::string anzeige = "daten/protokoll/" + *i;
    auto daten = fs.datei_lesen(ordner / *i);
    if (!daten) return Ergebnis<>::fehler(w1252("Das Buchungsprotokoll " + anzeige + " kann nicht gelesen werden."));
    Protokolldatei p = protokoll_lesen(*daten, anzeige, kasse);
    if (p.fehler != ProtokollFehler::keiner) return Ergebnis<>::fehler(w1252(p.meldung));
    // An earlier file must end exactly where the later file's header begins: same next number,
    // same chain value.
    if (nachfolger && !(p.stand == *nachfolger))
      return Ergebnis<>::fehler(
          w1252("Das Buchungsprotokoll " + anzeige + " endet mit Satz Nr. " +
                zahl(p.stand.folge == 0 ? 0 : p.stand.folge - 1) + ", der Folgemonat beginnt mit Satz Nr. " +
                zahl(nachfolger->folge) +
                " oder ist nicht mit ihm verkettet. Die Dateien bleiben unverändert, und bis zur Klärung kann kein "
                "Bon abgeschlossen werden."));
    // Each file's records are walked newest first into `gesammelt`. Example: start(0), A(1),
    // checkpoint(2), B(3), C(4) collects C, B, stops at the checkpoint and hands `danach` B, C in
    // log order. Start records are never collected.
    for (auto e = p.ereignisse.rbegin(); e != p.ereignisse.rend(); ++e) {
      if (e->art == Ereignisart::pruefpunkt) {
        aus.pruefpunkt = std::move(*e);
        aus.danach.assign(std::make_move_iterator(gesammelt.rbegin()), std::make_move_iterator(gesammelt.rend()));
        return Ergebnis<>::gut();
      }
      if (e->art != Ereignisart::start) gesammelt.push_back(std::move(*e));
    }
    nachfolger = p.anfang;
  }
  // No file held a checkpoint: `danach` is every non-start record of all files read, oldest first.
  aus.danach.assign(std::make_move_iterator(gesammelt.rbegin()), std::make_move_iterator(gesammelt.rend()));
  return Ergebnis<>::gut();
}

Buchungsprotokoll::Buchungsprotokoll(Dateisystem& fs, std::filesystem::path laden, std::string kasse)
    : fs_(fs), laden_(std::move(laden)), kasse_(std::move(kasse)) {}

Buchungsprotokoll::~Buchungsprotokoll() {
  if (datei_ >= 0) fs_.schliessen(datei_);
}

std::string Buchungsprotokoll::dateiname(const Zeitpunkt& z) {
  char b[32];
  // The modulo keeps the fields at their widths: year 2026, month 12 gives "2026-12.log".
  std::snprintf(b, sizeof b, "%04d-%02d.log", z.jahr % 10000, z.monat % 100);
  return b;
}

std::filesystem::path Buchungsprotokoll::ordner() const { return laden_ / "daten" / "protokoll"; }

Ergebnis<> Buchungsprotokoll::schreibfehler(const std::string& name) const {
  return Ergebnis<>::fehler(w1252("Die Buchung konnte nicht im Buchungsprotokoll gespeichert werden (daten/protokoll/" +
                                  name +
                                  "). Sie ist nicht gebucht. Bitte prüfen Sie, ob der Datenträger voll oder "
                                  "schreibgeschützt ist, und versuchen Sie es erneut."));
}

Ergebnis<> Buchungsprotokoll::oeffnen() {
  // Every field is reset first, so a failed open leaves no handle, no old state and no file name
  // to append to.
  if (datei_ >= 0) fs_.schliessen(datei_);
  datei_ = -1;
  offen_ = false;
  gesperrt_.reset();
  gelesen_ = Protokolldatei{};
  gelesen_.kasse = kasse_;
  stand_ = ProtokollStand{};
  name_.clear();
  groesse_ = 0;
  // The stored message makes each later `anhaengen` fail with the same text until `oeffnen`
  // succeeds.
  auto sperren = [&](const std::string& meldung_utf8) {
    gesperrt_ = w1252(meldung_utf8);
    return Ergebnis<>::fehler(*gesperrt_);
  };
  // With no folder, or no month file, the log starts at sequence number 0, so the first
  // `anhaengen` adds the start record and creates the file.
  if (!fs_.ordner_vorhanden(ordner())) {
    offen_ = true;  // no posting yet: the first one creates the folder
    return Ergebnis<>::gut();
  }
  auto namen = fs_.dateien_in(ordner());
  if (!namen) return sperren("Der Ordner daten/protokoll kann nicht gelesen werden.");
  std::string neueste;
  // Leftover ".neu" files are removed while the last month-file name of the listing is kept as the
  // file to go on.
  for (const auto& n : *namen) {
    // A month file a power cut caught before its rename never held a committed record.
    if (n.size() == 15 && monatsdatei(n.substr(0, 11)) && n.compare(11, 4, ".neu") == 0)
      static_cast<void>(fs_.loeschen(ordner() / n));
    if (monatsdatei(n)) neueste = n;
  }
  if (neueste.empty()) {
    offen_ = true;
    return Ergebnis<>::gut();
  }
  const std::string anzeige = "daten/protokoll/" + neueste;
  const auto pfad = ordner() / neueste;
  // The checkpoint note is only a shortcut: any mismatch makes it return false and the whole file
  // is read.
  if (!ab_pruefpunkt_lesen(neueste)) {
    auto daten = fs_.datei_lesen(pfad);
    if (!daten) return sperren("Das Buchungsprotokoll " + anzeige + " kann nicht gelesen werden.");
    gelesen_ = protokoll_lesen(*daten, anzeige, kasse_);
  }
  if (gelesen_.fehler != ProtokollFehler::keiner) return sperren(gelesen_.meldung);
  datei_ = fs_.oeffnen(pfad, false);
  if (datei_ < 0) return sperren("Das Buchungsprotokoll " + anzeige + " kann nicht geöffnet werden.");
  // The torn tail goes before anything is appended behind it.
  if (gelesen_.ende_zerrissen && (!fs_.kuerzen(datei_, gelesen_.laenge) || !fs_.datensync(datei_)))
    return sperren("Das unvollständige Ende des Buchungsprotokolls " + anzeige +
                   " kann nicht abgeschnitten werden. Bitte prüfen Sie, ob der Datenträger schreibgeschützt ist.");
  name_ = neueste;
  // The size after a cut is the point `anhaengen` cuts back to when a sync fails.
  groesse_ = gelesen_.laenge;
  stand_ = gelesen_.stand;
  offen_ = true;
  return Ergebnis<>::gut();
}

Ergebnis<> Buchungsprotokoll::neue_monatsdatei(const std::string& name, const std::string& daten) {
  // A folder's name is durable only with a sync of the folder that holds it; `daten` may have
  // been made by the start without one, so both are synced with every new month file.
  for (const auto& o : {laden_ / "daten", ordner()}) {
    // Each folder is created, then the folder holding it is synced, so the new name survives a
    // power cut.
    if (!fs_.ordner_anlegen(o) || !fs_.ordner_syncen(o.parent_path())) return schreibfehler(name);
  }
  // Written whole under a temporary name: the month file's name never stands for a torn header.
  const auto neu = ordner() / (name + ".neu");
  // A leftover temporary file is cleared first, so the new one starts empty.
  static_cast<void>(fs_.loeschen(neu));
  int d = fs_.oeffnen(neu, true);
  if (d < 0) return schreibfehler(name);
  // Order: write, sync the data, rename, sync the folder. On any failure the temporary file is
  // removed and `datei_`, `name_` and `groesse_` stay as they were.
  if (!fs_.anhaengen(d, daten) || !fs_.datensync(d) || !fs_.umbenennen(neu, ordner() / name) ||
      !fs_.ordner_syncen(ordner())) {
    fs_.schliessen(d);
    static_cast<void>(fs_.loeschen(neu));
    return schreibfehler(name);
  }
  // Only a complete new file replaces the open one.
  if (datei_ >= 0) fs_.schliessen(datei_);
  datei_ = d;
  name_ = name;
  groesse_ = daten.size();
  return Ergebnis<>::gut();
}

void Buchungsprotokoll::pruefpunkt_merken(std::uint64_t anfang, const Ereignis& e) {
  std::string n = pp_magie;
  u64_an(n, anfang);
  // `groesse_` is already the file size after the checkpoint record, so the note holds the
  // record's start and end.
  u64_an(n, groesse_);
  u64_an(n, e.folge);
  n.append(reinterpret_cast<const char*>(e.vorgaenger.data()), e.vorgaenger.size());
  u32_an(n, crc32c(n));
  const auto pfad = ordner() / notizname(name_);
  int d = fs_.oeffnen(pfad, true);
  if (d < 0) return;
  // A torn note is refused by its checksum; then the whole file is read.
  if (!fs_.schreiben_an(d, 0, n) || !fs_.kuerzen(d, n.size())) static_cast<void>(fs_.loeschen(pfad));
  fs_.schliessen(d);
}

// Accepts the note only when it has the right size, magic and CRC, and when the file's bytes agree
// with it.
bool Buchungsprotokoll::ab_pruefpunkt_lesen(const std::string& name) {
  const std::size_t laenge = 8 + 8 + 8 + 8 + 32 + 4;
  auto n = fs_.datei_lesen(ordner() / notizname(name));
  if (!n || n->size() != laenge || n->compare(0, 8, pp_magie) != 0 ||
      crc32c(std::string_view(*n).substr(0, laenge - 4)) != u32_aus(n->data() + laenge - 4))
    return false;
  const std::uint64_t anfang = u64_aus(n->data() + 8), ende = u64_aus(n->data() + 16), folge = u64_aus(n->data() + 24);
  // The state before the checkpoint record: a header carrying it lets `protokoll_lesen` check that
  // record's chain as it would the first record of a file.
  ProtokollStand vor{folge, {}};
  for (size_t i = 0; i < 32; ++i) vor.kette[i] = static_cast<std::uint8_t>((*n)[32 + i]);
  const std::string anzeige = "daten/protokoll/" + name;
  int d = fs_.oeffnen(ordner() / name, false);
  if (d < 0) return false;
  auto groesse = fs_.groesse(d);
  auto kopf_anfang = fs_.lesen(d, 0, 12);
  std::optional<std::string> kopf, rest;
  // The noted end must lie within the file and after the noted start, and the real header must end
  // at or before the checkpoint record.
  if (groesse && kopf_anfang && kopf_anfang->size() == 12 && ende <= *groesse && anfang < ende) {
    const std::size_t kopf_laenge = 12 + u16_aus(kopf_anfang->data() + 10) + 8 + 32 + 4;
    if (kopf_laenge <= anfang) {
      kopf = fs_.lesen(d, 0, kopf_laenge);
      rest = fs_.lesen(d, anfang, *groesse - anfang);
    }
  }
  fs_.schliessen(d);
  if (!kopf || !rest) return false;
  // The header alone: version, checksum and till are checked as for the whole file.
  Protokolldatei k = protokoll_lesen(*kopf, anzeige, kasse_);
  // A length equal to the header's size means the bytes read are exactly one header, with nothing
  // torn or left over.
  if (k.fehler != ProtokollFehler::keiner || k.laenge != kopf->size()) return false;
  // The records from the checkpoint on, read as a file that began there.
  const std::string ersatz = protokoll_kopf(kasse_, vor);
  // The real header is swapped for a made-up one of the same length, since both name the same
  // till. Example: a 58-byte header, checkpoint at offset 1000 ending at 1120: the first end in
  // the new buffer is 178, and 178 + 1000 = 1120 + 58.
  Protokolldatei p = protokoll_lesen(ersatz + *rest, anzeige, kasse_);
  if (p.fehler != ProtokollFehler::keiner || p.ereignisse.empty() ||
      p.ereignisse.front().art != Ereignisart::pruefpunkt || p.enden.front() + anfang != ende + ersatz.size())
    return false;
  // Offsets go back to real file positions. Because the made-up header is as long as the real one
  // and `anfang` is at least that length, the subtraction cannot wrap.
  const std::uint64_t verschiebung = anfang - ersatz.size();
  p.laenge += verschiebung;
  for (auto& e : p.enden) e += verschiebung;
  // `anfang` is the real header's, not the made-up one's.
  p.anfang = k.anfang;
  gelesen_ = std::move(p);
  return true;
}

Ergebnis<> Buchungsprotokoll::anhaengen(Ereignis& e) {
  if (gesperrt_) return Ergebnis<>::fehler(*gesperrt_);
  if (!offen_) return Ergebnis<>::fehler(w1252("Das Buchungsprotokoll ist nicht geöffnet."));
  // Work is done on a copy; `stand_` changes only after the bytes are durable, so a failure leaves
  // the log where it stood.
  ProtokollStand s = stand_;
  std::string daten;
  std::size_t satz_laenge = 0;  // the bytes of `e` itself, the last record of `daten`
  auto dazu = [&](Ereignis& x) {
    x.folge = s.folge;
    x.vorgaenger = s.kette;
    std::string b = satz_kodieren(x);
    s.kette = sha256(b);
    ++s.folge;
    satz_laenge = b.size();
    daten += b;
  };
  // On an empty log the start record goes before `e`, with the same time and the till id as its
  // text.
  if (s.folge == 0) {
    Ereignis start;
    start.art = Ereignisart::start;
    start.zeit = e.zeit;
    start.text = kasse_;
    dazu(start);
  }
  dazu(e);
  const std::string name = dateiname(e.zeit);
  // A clock set back never reopens an older month: the record goes to the newest file.
  if (name_.empty() || name > name_) {
    // The header takes `stand_`, the state before everything in `daten`; on an empty log that is
    // number 0 with a zero chain.
    Ergebnis<> r = neue_monatsdatei(name, protokoll_kopf(kasse_, stand_) + daten);
    if (!r) return r;
  } else {
    if (!fs_.anhaengen(datei_, daten)) return schreibfehler(name_);
    if (!fs_.datensync(datei_)) {
      // Whether the bytes reached the disk is unknown: they are taken back, and if even that
      // fails the log is opened anew before the next posting.
      if (!fs_.kuerzen(datei_, groesse_) || !fs_.datensync(datei_))
        gesperrt_ = w1252("Das Buchungsprotokoll daten/protokoll/" + name_ +
                          " ist nach einem Schreibfehler in unklarem Zustand. Bitte beenden Sie das Programm und "
                          "starten Sie es neu.");
      return schreibfehler(name_);
    }
    // The whole of `daten` is counted, including a start record added above.
    groesse_ += daten.size();
  }
  stand_ = s;
  // `groesse_ - satz_laenge` is where `e` begins in either branch: `neue_monatsdatei` sets
  // `groesse_` to header plus records.
  if (e.art == Ereignisart::pruefpunkt) pruefpunkt_merken(groesse_ - satz_laenge, e);
  return Ergebnis<>::gut();
}

}  // namespace quovana
