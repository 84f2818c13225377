#include "zentrale/sender.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <functional>

#include "base/zahltext.h"
#include "zentrale/datenbank.h"

namespace quovana {

namespace fs = std::filesystem;

namespace {

// A month file is read in pieces of this size, so that a catch-up over a long month neither
// holds the whole file nor reads it again for every transaction.
constexpr std::uint64_t stueck = 4u * 1024u * 1024u;

std::optional<std::string> datei_lesen(const fs::path& p, std::uint64_t ab, std::uint64_t laenge) {
  const int fd = ::open(p.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  std::string daten(laenge, '\0');
  std::size_t gelesen = 0;
  while (gelesen < laenge) {
    const ssize_t n = ::pread(fd, daten.data() + gelesen, laenge - gelesen, static_cast<off_t>(ab + gelesen));
    if (n < 0) {
      ::close(fd);
      return std::nullopt;
    }
    if (n == 0) break;
    gelesen += static_cast<std::size_t>(n);
  }
  ::close(fd);
  daten.resize(gelesen);
  return daten;
}

std::string hex(const Kettenwert& k) {
  static const char* const ziffern = "0123456789abcdef";
  std::string s;
  for (std::uint8_t b : k) {
    s += ziffern[b >> 4];
    s += ziffern[b & 15];
  }
  return s;
}

// A text field of COPY's text format.
void feld(std::string& z, std::string_view text) {
  for (char c : text) {
    switch (c) {
      case '\\':
        z += "\\\\";
        break;
      case '\t':
        z += "\\t";
        break;
      case '\n':
        z += "\\n";
        break;
      case '\r':
        z += "\\r";
        break;
      default:
        z += c;
    }
  }
}
void bytea(std::string& z, std::string_view roh) {
  static const char* const ziffern = "0123456789abcdef";
  z += "\\\\x";
  for (char c : roh) {
    const auto b = static_cast<unsigned char>(c);
    z += ziffern[b >> 4];
    z += ziffern[b & 15];
  }
}

std::string zeit_text(const Zeitpunkt& t) {
  char s[32];
  std::snprintf(s, sizeof s, "%04d-%02d-%02d %02d:%02d:%02d", t.jahr, t.monat, t.tag, t.stunde, t.minute, t.sekunde);
  return s;
}

bool ist_verkauf(Ereignisart a) { return a == Ereignisart::verkauf || a == Ereignisart::kartenverkauf; }

}  // namespace

const char* art_name(Ereignisart a) {
  switch (a) {
    case Ereignisart::start:
      return "start";
    case Ereignisart::verkauf:
      return "verkauf";
    case Ereignisart::kartenverkauf:
      return "kartenverkauf";
    case Ereignisart::bon_storno:
      return "abbruch";
    case Ereignisart::einnahme:
      return "einnahme";
    case Ereignisart::ausgabe:
      return "ausgabe";
    case Ereignisart::abschluss:
      return "abschluss";
    case Ereignisart::zaehler_null:
      return "zaehler_null";
    case Ereignisart::pruefpunkt:
      return "pruefpunkt";
  }
  return "?";
}

std::string betrag_text(std::int64_t cent, int stellen) {
  const bool negativ = cent < 0;
  const std::uint64_t b = negativ ? 0 - static_cast<std::uint64_t>(cent) : static_cast<std::uint64_t>(cent);
  std::uint64_t teiler = 1;
  for (int i = 0; i < stellen; ++i) teiler *= 10;
  std::string nach = std::to_string(b % teiler);
  nach.insert(0, static_cast<std::size_t>(stellen) - nach.size(), '0');
  return (negativ ? "-" : "") + std::to_string(b / teiler) + "." + nach;
}

// Money into the till: a sale's cash and non-cash part, extra income in, an expense out.
struct Geldfluss {
  Cent brutto = 0, bar = 0, unbar = 0;
};
Geldfluss geldfluss(const Ereignis& e) {
  switch (e.art) {
    case Ereignisart::verkauf:
    case Ereignisart::kartenverkauf:
    case Ereignisart::abschluss:
      return {e.betrag, e.betrag - e.zahlung.unbar, e.zahlung.unbar};
    case Ereignisart::bon_storno:
      return {e.betrag, 0, 0};
    case Ereignisart::einnahme:
      return {e.betrag, e.betrag, 0};
    case Ereignisart::ausgabe:
      return {e.betrag, -e.betrag, 0};
    default:
      return {};
  }
}

// The VAT sums of a sale as printed, one row per rate; what they leave of the total (lines
// without VAT) counts at 0 %. The non-cash part goes to the rates in proportion, the rounding
// rest to the last, so the rows add up to the receipt to the cent.
void ust_zeilen(std::string& aus, const std::string& schluessel, const Ereignis& e, Cent unbar) {
  std::vector<MwstSumme> saetze;
  for (const MwstSumme& m : e.mwst) {
    auto it = std::find_if(saetze.begin(), saetze.end(), [&](const MwstSumme& x) { return x.satz == m.satz; });
    if (it == saetze.end()) {
      saetze.push_back(m);
    } else {
      it->brutto += m.brutto;
      it->netto += m.netto;
      it->steuer += m.steuer;
    }
  }
  Cent rest = e.betrag;
  for (const MwstSumme& m : saetze) rest -= m.brutto;
  if (rest != 0 || saetze.empty()) {
    auto null = std::find_if(saetze.begin(), saetze.end(), [](const MwstSumme& x) { return x.satz == 0; });
    if (null == saetze.end()) {
      saetze.push_back({0, rest, rest, 0});
    } else {
      null->brutto += rest;
      null->netto += rest;
    }
  }
  Cent unbar_rest = unbar;
  for (std::size_t i = 0; i < saetze.size(); ++i) {
    const MwstSumme& m = saetze[i];
    Cent u = unbar_rest;
    if (i + 1 < saetze.size())
      u = e.betrag == 0 ? 0 : static_cast<Cent>(Breit{unbar} * m.brutto / e.betrag);
    unbar_rest -= u;
    aus += schluessel + betrag_text(m.satz) + "\t" + betrag_text(m.brutto) + "\t" + betrag_text(m.netto) + "\t" +
           betrag_text(m.steuer) + "\t" + betrag_text(m.brutto - u) + "\t" + betrag_text(u) + "\n";
  }
}

void zeilen_anhaengen(Kopierzeilen& z, const std::string& kasse, const Protokollsatz& s,
                      const std::array<std::int32_t, 4>& ust_saetze, std::int64_t& z_nr) {
  const Ereignis& e = s.ereignis;
  const std::string schluessel = [&] {
    std::string k;
    feld(k, utf8(kasse));
    return k + "\t" + std::to_string(e.folge) + "\t";
  }();
  const Geldfluss g = geldfluss(e);
  z.buchungen += schluessel + zeit_text(e.zeit) + "\t" + art_name(e.art) + "\t" + std::to_string(e.bon_nr) + "\t" +
                 betrag_text(g.brutto) + "\t" + betrag_text(g.bar) + "\t" + betrag_text(g.unbar) + "\t";
  bytea(z.buchungen, std::string_view(reinterpret_cast<const char*>(s.hash.data()), s.hash.size()));
  z.buchungen += '\t';
  bytea(z.buchungen, s.roh);
  z.buchungen += '\n';

  int zeile = 0;
  for (const Posten& p : e.posten) {
    const std::int32_t satz = p.mwst_code < ust_saetze.size() ? ust_saetze[p.mwst_code] : 0;
    z.positionen += schluessel + std::to_string(++zeile) + "\t";
    feld(z.positionen, utf8(p.text));
    z.positionen += "\t" + std::to_string(p.gruppe) + "\t" + betrag_text(satz) + "\t" + betrag_text(p.menge, 3) + "\t" +
                    betrag_text(p.einzelpreis) + "\t" + betrag_text(p.summe) + "\t" + (p.storniert ? "t" : "f") + "\n";
  }
  if (ist_verkauf(e.art)) ust_zeilen(z.ust_summen, schluessel, e, g.unbar);
  if (e.art == Ereignisart::abschluss) {
    z.abschluesse += schluessel + std::to_string(++z_nr) + "\t" + zeit_text(e.zeit) + "\t" + betrag_text(g.brutto) +
                     "\t" + betrag_text(g.bar) + "\t" + betrag_text(g.unbar) + "\n";
  }
}

// ---- the log ----

std::vector<std::string> ProtokollFolger::monatsdateien() const {
  std::vector<std::string> namen;
  std::error_code f;
  for (const auto& d : fs::directory_iterator(laden_ / "daten" / "protokoll", f)) {
    const std::string n = d.path().filename().string();
    if (n.size() == 11 && n[4] == '-' && n.compare(7, 4, ".log") == 0) namen.push_back(n);
  }
  std::sort(namen.begin(), namen.end());
  return namen;
}

std::string ProtokollFolger::kasse_lesen(std::string& fehler) {
  if (!kasse_.empty()) return kasse_;
  const auto namen = monatsdateien();
  if (namen.empty()) return {};
  const auto kopf = datei_lesen(laden_ / "daten" / "protokoll" / namen.front(), 0, 4096);
  if (!kopf || kopf->size() < 12) {
    fehler = "Das Buchungsprotokoll daten/protokoll/" + namen.front() + " ist nicht lesbar.";
    return {};
  }
  const std::size_t laenge = u16_aus(kopf->data() + 10);
  if (kopf->size() < 12 + laenge) {
    fehler = "Das Buchungsprotokoll daten/protokoll/" + namen.front() + " hat einen beschädigten Dateikopf.";
    return {};
  }
  kasse_ = kopf->substr(12, laenge);
  return kasse_;
}

std::string ProtokollFolger::setzen(std::uint64_t folge, std::optional<Kettenwert>& vorher) {
  vorher.reset();
  std::string fehler;
  if (kasse_lesen(fehler).empty()) return fehler.empty() ? "Das Buchungsprotokoll fehlt." : fehler;
  const auto namen = monatsdateien();
  // The last month file that begins at or before `folge`.
  std::string gewaehlt;
  for (const std::string& n : namen) {
    const auto kopf = datei_lesen(laden_ / "daten" / "protokoll" / n, 0, 4096);
    const Protokolldatei p = protokoll_lesen(kopf ? *kopf : std::string(), "daten/protokoll/" + n, kasse_);
    if (p.fehler != ProtokollFehler::keiner && p.fehler != ProtokollFehler::beschaedigt) return p.meldung;
    if (p.anfang.folge <= folge) gewaehlt = n;
  }
  if (gewaehlt.empty()) return "Das Buchungsprotokoll beginnt nach Satz Nr. " + std::to_string(folge) + ".";
  const fs::path pfad = laden_ / "daten" / "protokoll" / gewaehlt;
  const auto daten = datei_lesen(pfad, 0, fs::file_size(pfad));
  if (!daten) return "Das Buchungsprotokoll daten/protokoll/" + gewaehlt + " ist nicht lesbar.";
  const Protokolldatei p = protokoll_lesen(*daten, "daten/protokoll/" + gewaehlt, kasse_);
  if (p.fehler != ProtokollFehler::keiner) return p.meldung;
  datei_ = gewaehlt;
  ende_ = std::max(ende_, p.stand.folge);
  if (folge > p.stand.folge) {
    // The server holds records this log never had (a shop folder restored from an old copy).
    return "Die Zentrale hat Buchungen dieser Kasse bis Nr. " + std::to_string(folge - 1) +
           ", das Buchungsprotokoll nur bis Nr. " +
           (p.stand.folge == 0 ? std::string("–") : std::to_string(p.stand.folge - 1)) + ".";
  }
  const std::size_t davor = static_cast<std::size_t>(folge - p.anfang.folge);  // records of the file before
  const std::uint64_t kopf_laenge = protokoll_kopf(kasse_, p.anfang).size();
  ab_ = davor == 0 ? kopf_laenge : p.enden[davor - 1];
  stand_.folge = folge;
  if (davor == 0) {
    stand_.kette = p.anfang.kette;
  } else {
    const std::uint64_t anfang = davor == 1 ? kopf_laenge : p.enden[davor - 2];
    stand_.kette = sha256(std::string_view(*daten).substr(anfang, p.enden[davor - 1] - anfang));
  }
  if (folge > 0) vorher = stand_.kette;
  return {};
}

std::string ProtokollFolger::lesen(std::vector<Protokollsatz>& aus) {
  if (datei_.empty()) return "Das Buchungsprotokoll ist nicht geöffnet.";
  const fs::path pfad = laden_ / "daten" / "protokoll" / datei_;
  std::error_code f;
  const std::uint64_t groesse = fs::file_size(pfad, f);
  if (f) return "Das Buchungsprotokoll daten/protokoll/" + datei_ + " ist nicht lesbar.";
  if (groesse <= ab_) {
    // This month is read to its end; a later month file goes on from here.
    const auto namen = monatsdateien();
    const auto naechste = std::upper_bound(namen.begin(), namen.end(), datei_);
    if (naechste == namen.end()) return {};
    const fs::path neu = laden_ / "daten" / "protokoll" / *naechste;
    const auto kopf = datei_lesen(neu, 0, 4096);
    const Protokolldatei p =
        protokoll_lesen(kopf ? *kopf : std::string(), "daten/protokoll/" + *naechste, kasse_, stand_);
    if (p.fehler != ProtokollFehler::keiner && p.fehler != ProtokollFehler::beschaedigt) return p.meldung;
    datei_ = *naechste;
    ab_ = protokoll_kopf(kasse_, stand_).size();
    return lesen(aus);
  }
  std::uint64_t menge = std::min<std::uint64_t>(groesse - ab_, stueck);
  for (;;) {
    const auto daten = datei_lesen(pfad, ab_, menge);
    if (!daten) return "Das Buchungsprotokoll daten/protokoll/" + datei_ + " ist nicht lesbar.";
    // The new bytes behind a header that names where they go on, so the reader checks the
    // sequence numbers and the chain from the last record taken.
    const std::string kopf = protokoll_kopf(kasse_, stand_);
    const std::string text = kopf + *daten;
    Protokolldatei p = protokoll_lesen(text, "daten/protokoll/" + datei_, kasse_);
    if (p.fehler != ProtokollFehler::keiner) return p.meldung;
    if (p.ereignisse.empty()) {
      // One record larger than the piece: read more at once.
      if (daten->size() == menge && ab_ + menge < groesse) {
        menge = std::min<std::uint64_t>(groesse - ab_, menge * 2);
        continue;
      }
      return {};
    }
    std::uint64_t anfang = kopf.size();
    for (std::size_t i = 0; i < p.ereignisse.size(); ++i) {
      Protokollsatz s;
      s.roh = text.substr(anfang, p.enden[i] - anfang);
      s.hash = sha256(s.roh);
      s.ereignis = std::move(p.ereignisse[i]);
      anfang = p.enden[i];
      aus.push_back(std::move(s));
    }
    ab_ += p.laenge - kopf.size();
    stand_ = p.stand;
    ende_ = std::max(ende_, stand_.folge);
    return {};
  }
}

void ProtokollFolger::syncen() const {
  if (datei_.empty()) return;
  const fs::path pfad = laden_ / "daten" / "protokoll" / datei_;
  const int fd = ::open(pfad.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return;
  (void)::fdatasync(fd);
  ::close(fd);
}

// ---- the state ----

std::optional<std::uint64_t> SenderStand::wartend() const {
  if (!zentrale_bis) return std::nullopt;
  return lokal_bis > *zentrale_bis ? lokal_bis - *zentrale_bis : 0;
}

std::string zentrale_statuszeile(const SenderStand& s) {
  if (!s.konfiguriert) return {};
  if (!s.alarm.empty()) return "Zentrale: " + s.alarm;
  const auto w = s.wartend();
  const std::string anzahl = !w || *w == 0 ? std::string()
                             : *w == 1     ? "1 Buchung wartet"
                                           : std::to_string(*w) + " Buchungen warten";
  if (!s.verbunden) return "Zentrale nicht erreichbar" + (anzahl.empty() ? std::string() : " – " + anzahl);
  return anzahl.empty() ? std::string() : "Zentrale: " + anzahl;
}

// ---- the thread ----

ZentraleSender::ZentraleSender(SenderEinstellung e) : e_(std::move(e)) {
  stand_.konfiguriert = true;
  faden_ = std::thread([this] { laufen(); });
}

ZentraleSender::~ZentraleSender() {
  {
    std::lock_guard l(m_);
    halt_ = true;
  }
  cv_.notify_all();
  faden_.join();
}

SenderStand ZentraleSender::stand() const {
  std::lock_guard l(m_);
  return stand_;
}

void ZentraleSender::anstossen() {
  {
    std::lock_guard l(m_);
    anstoss_ = true;
  }
  cv_.notify_all();
}

bool ZentraleSender::warten(std::chrono::milliseconds dauer) {
  std::unique_lock l(m_);
  cv_.wait_for(l, dauer, [&] { return halt_ || anstoss_; });
  anstoss_ = false;
  return !halt_;
}

void ZentraleSender::melden(const std::function<void(SenderStand&)>& aenderung) {
  std::lock_guard l(m_);
  aenderung(stand_);
}

struct ZentraleSender::Lauf {
  explicit Lauf(const std::filesystem::path& laden, std::chrono::milliseconds takt) : folger(laden), pause(takt) {}
  ProtokollFolger folger;
  std::unique_ptr<Datenbank> db;
  std::string kasse;
  std::int64_t z_nr = 0;
  std::uint64_t gesendet = 0;  // the next sequence number the server lacks
  std::chrono::milliseconds pause;
};

void ZentraleSender::getrennt(Lauf& l, const std::string& grund) {
  l.db.reset();
  melden([&](SenderStand& s) {
    s.verbunden = false;
    s.fehler = grund;
  });
}

void ZentraleSender::alarm(Lauf& l, const std::string& grund) {
  l.db.reset();
  melden([&](SenderStand& s) { s.alarm = grund; });
}

bool ZentraleSender::verbinden(Lauf& l) {
  // Also while the server is away the status line counts the records that wait.
  std::vector<Protokollsatz> neu;
  if (l.folger.ende() == 0) {
    std::optional<Kettenwert> v;
    (void)l.folger.setzen(0, v);
  }
  if (l.folger.lesen(neu).empty()) melden([&](SenderStand& s) { s.lokal_bis = l.folger.ende(); });
  std::string fehler;
  l.db = Datenbank::verbinden(e_.konfig, fehler);
  std::string grund = l.db ? l.db->schema_einrichten() : fehler;
  // The till's row, then where the server stands.
  if (l.db && grund.empty() &&
      !l.db->abfrage("INSERT INTO kassen (kasse_id, name, anschrift) VALUES ($1, $2, $3) ON CONFLICT DO NOTHING",
                     {utf8(l.kasse), e_.name, e_.anschrift}))
    grund = l.db->fehler();
  PgErgebnis r;
  if (l.db && grund.empty()) {
    r = l.db->abfrage(
        "SELECT (SELECT max(seq) FROM buchungen WHERE kasse_id = $1), "
        "(SELECT encode(hash, 'hex') FROM buchungen WHERE kasse_id = $1 ORDER BY seq DESC LIMIT 1), "
        "(SELECT count(*) FROM abschluesse WHERE kasse_id = $1)",
        {utf8(l.kasse)});
    if (!r) grund = l.db->fehler();
  }
  if (!grund.empty()) {
    getrennt(l, grund);
    l.pause = std::min(l.pause * 2, std::max(e_.takt, std::chrono::milliseconds(30000)));
    if (l.pause > std::chrono::milliseconds(30000)) l.pause = std::chrono::milliseconds(30000);
    return false;
  }
  l.pause = e_.takt;
  const bool leer = pq().PQgetisnull(r.get(), 0, 0);
  l.gesendet = leer ? 0 : std::stoull(pq().PQgetvalue(r.get(), 0, 0)) + 1;
  l.z_nr = std::stoll(pq().PQgetvalue(r.get(), 0, 2));
  std::optional<Kettenwert> vorher;
  if (std::string g = l.folger.setzen(l.gesendet, vorher); !g.empty()) {
    alarm(l, g);
    return false;
  }
  if (!leer && vorher && hex(*vorher) != pq().PQgetvalue(r.get(), 0, 1)) {
    alarm(l, "Buchung Nr. " + std::to_string(l.gesendet - 1) + " der Kasse " + utf8(l.kasse) +
                 " weicht von der Zentrale ab – nichts überschrieben, Senden angehalten.");
    return false;
  }
  melden([&](SenderStand& s) {
    s.verbunden = true;
    s.fehler.clear();
    s.zentrale_bis = l.gesendet;
    s.lokal_bis = std::max(s.lokal_bis, l.folger.ende());
  });
  if (!l.db->ausfuehren("CREATE TEMP TABLE IF NOT EXISTS neu_buchungen (LIKE buchungen) ON COMMIT DELETE ROWS; "
                        "CREATE TEMP TABLE IF NOT EXISTS neu_positionen (LIKE positionen) ON COMMIT DELETE ROWS; "
                        "CREATE TEMP TABLE IF NOT EXISTS neu_ust_summen (LIKE ust_summen) ON COMMIT DELETE ROWS; "
                        "CREATE TEMP TABLE IF NOT EXISTS neu_abschluesse (LIKE abschluesse) ON COMMIT DELETE ROWS")) {
    getrennt(l, l.db->fehler());
    return false;
  }
  return true;
}

bool ZentraleSender::stapel_senden(Lauf& l, const std::vector<Protokollsatz>& neu, std::size_t a, std::size_t b) {
  Datenbank& db = *l.db;
  Kopierzeilen z;
  std::int64_t z_neu = l.z_nr;
  for (std::size_t i = a; i < b; ++i) zeilen_anhaengen(z, l.kasse, neu[i], e_.ust_saetze, z_neu);
  bool gut = db.ausfuehren("BEGIN") && db.kopieren("COPY neu_buchungen FROM STDIN", z.buchungen) &&
             (z.positionen.empty() || db.kopieren("COPY neu_positionen FROM STDIN", z.positionen)) &&
             (z.ust_summen.empty() || db.kopieren("COPY neu_ust_summen FROM STDIN", z.ust_summen)) &&
             (z.abschluesse.empty() || db.kopieren("COPY neu_abschluesse FROM STDIN", z.abschluesse));
  // A record the server holds with another hash is never overwritten: the sending stops.
  PgErgebnis abweichend;
  if (gut) {
    abweichend = db.abfrage(
        "SELECT t.seq FROM neu_buchungen t JOIN buchungen b USING (kasse_id, seq) "
        "WHERE b.hash <> t.hash ORDER BY t.seq LIMIT 1");
    gut = abweichend != nullptr;
  }
  if (gut && pq().PQntuples(abweichend.get()) > 0) {
    (void)db.ausfuehren("ROLLBACK");
    alarm(l, "Buchung Nr. " + std::string(pq().PQgetvalue(abweichend.get(), 0, 0)) + " der Kasse " + utf8(l.kasse) +
                 " weicht von der Zentrale ab – nichts überschrieben, Senden angehalten.");
    return false;
  }
  gut = gut &&
        db.ausfuehren(
            "WITH neu AS (INSERT INTO buchungen SELECT * FROM neu_buchungen ON CONFLICT DO NOTHING "
            "RETURNING kasse_id, seq), "
            "p AS (INSERT INTO positionen SELECT t.* FROM neu_positionen t JOIN neu USING (kasse_id, seq)), "
            "u AS (INSERT INTO ust_summen SELECT t.* FROM neu_ust_summen t JOIN neu USING (kasse_id, seq)), "
            "a AS (INSERT INTO abschluesse SELECT t.* FROM neu_abschluesse t JOIN neu USING (kasse_id, seq)) "
            "SELECT count(*) FROM neu") &&
        db.ausfuehren("COMMIT");
  if (!gut) {
    getrennt(l, db.fehler());
    return false;
  }
  l.z_nr = z_neu;
  l.gesendet = neu[b - 1].ereignis.folge + 1;
  melden([&](SenderStand& s) { s.zentrale_bis = l.gesendet; });
  return true;
}

bool ZentraleSender::nachsenden(Lauf& l) {
  // Piece by piece, each transaction some thousand records.
  for (;;) {
    std::vector<Protokollsatz> neu;
    if (std::string g = l.folger.lesen(neu); !g.empty()) {
      alarm(l, g);
      return true;
    }
    melden([&](SenderStand& s) { s.lokal_bis = std::max(s.lokal_bis, l.folger.ende()); });
    if (neu.empty()) return true;
    l.folger.syncen();
    for (std::size_t a = 0; a < neu.size(); a += e_.stapel)
      if (!stapel_senden(l, neu, a, std::min(neu.size(), a + e_.stapel))) return true;
    std::lock_guard g(m_);
    if (halt_) return false;
  }
}

void ZentraleSender::laufen() {
  Lauf l(e_.laden, e_.takt);
  while (warten(l.db ? e_.takt : l.pause)) {
    if (!stand().alarm.empty()) continue;  // stays stopped until the owner has looked
    std::string fehler;
    if (l.kasse.empty()) l.kasse = l.folger.kasse_lesen(fehler);
    if (l.kasse.empty()) {
      if (!fehler.empty()) alarm(l, fehler);
      continue;
    }
    if (!l.db && !verbinden(l)) continue;
    if (!nachsenden(l)) return;
  }
}

}  // namespace quovana
