#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <fstream>
#include <sstream>
#include <thread>

#include "base/dateien.h"
#include "base/zahltext.h"
#include "register/kasse_laden.h"
#include "register/tasten.h"
#include "settings/steuerdaten.h"
#include "support/fakes.h"
#include "support/tippen.h"
#include "zentrale/bericht.h"
#include "zentrale/datenbank.h"
#include "zentrale/konfig.h"
#include "zentrale/pg_server.h"
#include "zentrale/protokoll_schreiben.h"
#include "zentrale/sender.h"

namespace quovana {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// A scratch shop folder, removed at the end.
class TempDir {
 public:
  TempDir() {
    char muster[] = "/tmp/quovana_laden_XXXXXX";
    pfad_ = ::mkdtemp(muster);
  }
  ~TempDir() {
    std::error_code f;
    fs::remove_all(pfad_, f);
  }
  const fs::path& path() const { return pfad_; }

 private:
  fs::path pfad_;
};

void schreiben(const fs::path& p, const std::string& text) {
  fs::create_directories(p.parent_path());
  std::ofstream(p, std::ios::binary) << text;
}

TEST(ZentraleKonfig, OhneDateiBleibtAllesWieEsIst) {
  TempDir t;
  const ZentraleKonfigLesung l = zentrale_konfig_lesen(t.path());
  EXPECT_FALSE(l.vorhanden);
  EXPECT_FALSE(l.konfig);
  EXPECT_EQ(l.fehler, "");
}

TEST(ZentraleKonfig, DateiWirdGeprueft) {
  struct Fall {
    std::string inhalt;
    mode_t rechte;  // of the password file
    std::string fehler_enthaelt;
  };
  const Fall faelle[] = {
      {"# Zentrale\nverbindung=host=db.example port=5432\r\npasswortdatei=pw\n", 0600, ""},
      {"verbindung=host=db.example\npasswortdatei=pw\n", 0644, "nur für ihren Besitzer lesbar sein (Rechte 0600)"},
      {"verbindung=host=db.example\npasswortdatei=fehlt\n", 0600, "fehlt"},
      {"verbindung=host=db.example password=geheim\n", 0600, "gehört nicht in die Verbindungsangabe"},
      {"verbindung=postgresql://kasse:geheim@db.example/quovana\n", 0600, "gehört nicht in die Verbindungsangabe"},
      {"verbindung=host=db.example\nkennwort=geheim\n", 0600, "Zeile 2: unbekannte Angabe"},
      {"passwortdatei=pw\n", 0600, "verbindung=… fehlt"},
      {"verbindung=host='offen\n", 0600, "nicht lesbar"},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.inhalt);
    TempDir t;
    schreiben(t.path() / "daten/zentrale.conf", f.inhalt);
    schreiben(t.path() / "pw", "*:*:*:kasse:geheim\n");
    ::chmod((t.path() / "pw").c_str(), f.rechte);
    const ZentraleKonfigLesung l = zentrale_konfig_lesen(t.path());
    EXPECT_TRUE(l.vorhanden);
    EXPECT_EQ(l.konfig.has_value(), f.fehler_enthaelt.empty());
    if (!f.fehler_enthaelt.empty()) {
      EXPECT_NE(l.fehler.find(f.fehler_enthaelt), std::string::npos) << l.fehler;
    }
    // No message repeats a password.
    EXPECT_EQ(l.fehler.find("geheim"), std::string::npos) << l.fehler;
  }
}

TEST(ZentraleKonfig, VerschluesseltZuJedemEntferntenHost) {
  struct Fall {
    std::string verbindung, sslmode;
  };
  const Fall faelle[] = {
      {"host=/run/postgresql dbname=q", ""},
      {"host=localhost", ""},
      {"host=127.0.0.1", ""},
      {"host=::1", ""},
      {"dbname=q", ""},
      {"host=db.laden.example", "verify-full"},
      {"host=localhost,filiale.example", "verify-full"},
      {"hostaddr=192.0.2.7", "verify-full"},
      {"postgresql://filiale.example/quovana", "verify-full"},
      {"host=db.laden.example sslmode=require", "require"},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.verbindung);
    const Verbindungsangaben v = verbindung_aufbereiten({f.verbindung, std::nullopt});
    EXPECT_EQ(v.fehler, "");
    EXPECT_EQ(v.wert("sslmode"), f.sslmode);
    EXPECT_EQ(v.wert("client_encoding"), "UTF8");
  }
  EXPECT_EQ(verbindung_aufbereiten({"host=x", fs::path("/etc/pw")}).wert("passfile"), "/etc/pw");
}

TEST(ZentraleKonfig, PasswortInMeldungenVerborgen) {
  const ZentraleKonfig k{"host=x password=s3cr3t", std::nullopt};
  EXPECT_EQ(passwort_verbergen("failed: password=abc user=k; also s3cr3t", k),
            "failed: password=**** user=k; also ****");
  EXPECT_EQ(passwort_verbergen("postgresql://kasse:abc@h/db", k), "postgresql://kasse:****@h/db");
  EXPECT_EQ(passwort_verbergen("password = 'a b' x", k), "password = **** x");
}

TEST(ZentraleStatus, Statuszeile) {
  struct Fall {
    bool verbunden;
    std::optional<std::uint64_t> zentrale;
    std::uint64_t lokal;
    std::string alarm, text;
  };
  const Fall faelle[] = {
      {true, 10, 10, "", ""},
      {true, 10, 12, "", "Zentrale: 2 Buchungen warten"},
      {false, 10, 22, "", "Zentrale nicht erreichbar – 12 Buchungen warten"},
      {false, 10, 11, "", "Zentrale nicht erreichbar – 1 Buchung wartet"},
      {false, 10, 10, "", "Zentrale nicht erreichbar"},
      {false, std::nullopt, 50, "", "Zentrale nicht erreichbar"},
      {true, 10, 12, "Buchung Nr. 3 weicht ab", "Zentrale: Buchung Nr. 3 weicht ab"},
  };
  for (const Fall& f : faelle) {
    SenderStand s;
    s.konfiguriert = true;
    s.verbunden = f.verbunden;
    s.zentrale_bis = f.zentrale;
    s.lokal_bis = f.lokal;
    s.alarm = f.alarm;
    EXPECT_EQ(zentrale_statuszeile(s), f.text);
  }
  EXPECT_EQ(zentrale_statuszeile(SenderStand{}), "");
}

TEST(ZentraleBericht, DatumUndGeld) {
  EXPECT_EQ(datum_lesen("2026-03-01")->deutsch(), "01.03.2026");
  EXPECT_EQ(datum_lesen("29.02.2028")->iso(), "2028-02-29");
  for (const char* falsch : {"29.02.2026", "2026-13-01", "2026-3-1", "gestern", "31.04.2026"})
    EXPECT_FALSE(datum_lesen(falsch)) << falsch;
  EXPECT_EQ(geld_text(123456789), "1.234.567,89");
  EXPECT_EQ(geld_text(-5), "-0,05");
  EXPECT_EQ(betrag_text(-5), "-0.05");
  EXPECT_EQ(betrag_text(1500, 3), "1.500");
}

// ---- with a real server ----

class ZentraleServer : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    server_ = new test::PgServer();
    if (!server_->fehler.empty()) return;
    std::string fehler;
    auto db = Datenbank::verbinden({server_->verbindung(), std::nullopt}, fehler);
    if (!db) return;
    schema_fehler_ = db->schema_einrichten();
  }
  static void TearDownTestSuite() {
    delete server_;
    server_ = nullptr;
  }
  void SetUp() override {
    ASSERT_EQ(server_->fehler, "") << server_->protokoll();
    ASSERT_EQ(schema_fehler_, "");
  }
  static std::unique_ptr<Datenbank> db(const std::string& rolle = "postgres") {
    std::string fehler;
    auto d = Datenbank::verbinden({server_->verbindung(rolle), std::nullopt}, fehler);
    EXPECT_TRUE(d) << fehler;
    return d;
  }
  static std::string wert(const std::string& sql, const std::vector<std::optional<std::string>>& p = {}) {
    auto d = db();
    auto r = d->abfrage(sql, p);
    EXPECT_TRUE(r) << d->fehler();
    return r && pq().PQntuples(r.get()) ? pq().PQgetvalue(r.get(), 0, 0) : "";
  }
  static void rolle(const std::string& kasse) {
    ASSERT_TRUE(db()->ausfuehren("DROP ROLE IF EXISTS \"" + kasse + "\"; CREATE ROLE \"" + kasse +
                                 "\" LOGIN IN ROLE quovana_kasse"));
  }
  static void verkaufen(const fs::path& laden, const std::string& kasse, int von, int bis, int monat,
                        std::chrono::microseconds pause = 0us) {
    Buchungsprotokoll log(posix_dateisystem(), laden, kasse);
    ASSERT_TRUE(log.oeffnen().ok());
    for (int n = von; n < bis; ++n) {
      Ereignis e = test::beispiel_ereignis(n, {2026, monat, 1 + n % 28, 10, n % 60, 0});
      ASSERT_TRUE(log.anhaengen(e).ok());
      if (pause.count()) std::this_thread::sleep_for(pause);
    }
  }
  static bool warten_bis(const std::function<bool()>& bedingung, std::chrono::seconds frist = 60s) {
    for (auto ende = std::chrono::steady_clock::now() + frist; std::chrono::steady_clock::now() < ende;
         std::this_thread::sleep_for(20ms))
      if (bedingung()) return true;
    return bedingung();
  }
  static SenderEinstellung einstellung(const fs::path& laden, const std::string& rolle) {
    SenderEinstellung e;
    e.laden = laden;
    e.konfig.verbindung = server_->verbindung(rolle);
    e.takt = 10ms;
    e.stapel = 40;
    e.name = "Laden " + rolle;
    return e;
  }
  inline static test::PgServer* server_ = nullptr;
  inline static std::string schema_fehler_;
};

TEST_F(ZentraleServer, ZweiKassenSendenDurchAusfallUndAbbruchJedeBuchungEinmal) {
  TempDir a, b;
  rolle("KA");
  verkaufen(a.path(), "KA", 0, 400, 11);
  verkaufen(b.path(), "KB", 0, 400, 11);

  // Till A ships as its own role; till B ships from a process that is killed mid-way.
  auto sender_a = std::make_unique<ZentraleSender>(einstellung(a.path(), "KA"));
  const pid_t kind = ::fork();
  ASSERT_GE(kind, 0);
  if (kind == 0) {
    ::execl(QUOVANA_SENDER_LAUF, QUOVANA_SENDER_LAUF, b.path().c_str(), server_->verbindung().c_str(), nullptr);
    ::_exit(127);
  }
  // Both tills go on selling, in the next month, while the senders run.
  std::thread kasse_a([&] { verkaufen(a.path(), "KA", 400, 700, 12, 300us); });
  std::thread kasse_b([&] { verkaufen(b.path(), "KB", 400, 700, 12, 300us); });

  const std::string zahl_b = "SELECT count(*) FROM buchungen WHERE kasse_id = 'KB'";
  ASSERT_TRUE(warten_bis([&] { return std::stoi(wert(zahl_b)) > 0; }));
  ::kill(kind, SIGKILL);
  ::waitpid(kind, nullptr, 0);
  const int bei_abbruch = std::stoi(wert(zahl_b));
  EXPECT_LT(bei_abbruch, 702) << "der Sender war schon fertig, bevor er abbrach";

  // The server goes away in the middle and comes back.
  ASSERT_TRUE(warten_bis([&] { return sender_a->stand().zentrale_bis.value_or(0) > 100; }));
  ASSERT_TRUE(server_->stoppen());
  ASSERT_TRUE(warten_bis([&] { return !sender_a->stand().verbunden; }));
  EXPECT_NE(zentrale_statuszeile(sender_a->stand()).find("Zentrale nicht erreichbar"), std::string::npos);
  ASSERT_TRUE(server_->starten());

  auto sender_b = std::make_unique<ZentraleSender>(einstellung(b.path(), "postgres"));
  kasse_a.join();
  kasse_b.join();
  for (ZentraleSender* s : {sender_a.get(), sender_b.get()}) {
    EXPECT_TRUE(warten_bis([&] {
      const SenderStand st = s->stand();
      return st.verbunden && st.lokal_bis == 701 && st.wartend() == 0u;
    })) << zentrale_statuszeile(s->stand());
    EXPECT_EQ(zentrale_statuszeile(s->stand()), "");
    EXPECT_EQ(s->stand().alarm, "");
  }

  for (const auto& [laden, kasse] : {std::pair{a.path(), std::string("KA")}, std::pair{b.path(), std::string("KB")}}) {
    SCOPED_TRACE(kasse);
    const test::Logsummen log = test::summen_des_protokolls(laden, kasse);
    ASSERT_EQ(log.saetze, 701);  // the start record and 700 events
    const std::vector<std::optional<std::string>> k{kasse};
    EXPECT_EQ(wert("SELECT count(*) || '/' || count(DISTINCT seq) || '/' || min(seq) || '/' || max(seq) "
                   "FROM buchungen WHERE kasse_id = $1",
                   k),
              "701/701/0/700");
    // Every record arrives whole: its bytes have the hash the chain of the next one names.
    EXPECT_EQ(wert("SELECT count(*) FROM buchungen WHERE kasse_id = $1 AND sha256(satz) <> hash", k), "0");
    EXPECT_EQ(wert("SELECT count(*) FROM buchungen b JOIN buchungen n ON n.kasse_id = b.kasse_id "
                   "AND n.seq = b.seq + 1 WHERE b.kasse_id = $1 AND substring(n.satz FROM 25 FOR 32) <> b.hash",
                   k),
              "0");
    EXPECT_EQ(wert("SELECT (sum(brutto) * 100)::bigint || '/' || (sum(bar) * 100)::bigint || '/' || "
                   "(sum(unbar) * 100)::bigint FROM umsatz_monat WHERE kasse_id = $1",
                   k),
              std::to_string(log.brutto) + "/" + std::to_string(log.bar) + "/" + std::to_string(log.unbar));
    for (const auto& [satz, brutto] : log.brutto_je_satz)
      EXPECT_EQ(wert("SELECT (sum(brutto) * 100)::bigint FROM umsatz_tag WHERE kasse_id = $1 AND ust_satz = $2",
                     {kasse, betrag_text(satz)}),
                std::to_string(brutto))
          << satz;
    EXPECT_EQ(wert("SELECT sum(bons) FROM bons_tag WHERE kasse_id = $1", k), std::to_string(log.bons));
    EXPECT_EQ(wert("SELECT count(*) FROM abschluesse WHERE kasse_id = $1", k), "2");
    EXPECT_EQ(wert("SELECT string_agg(z_nr::text, ',' ORDER BY seq) FROM abschluesse WHERE kasse_id = $1", k), "1,2");
    // Windows-1252 texts arrive as UTF-8, tabs and backslashes intact.
    EXPECT_EQ(wert("SELECT text FROM positionen WHERE kasse_id = $1 AND seq = 1 AND zeile = 1", k),
              "Brötchen \"Körner\"\tgroß");
    EXPECT_EQ(wert("SELECT text FROM positionen WHERE kasse_id = $1 AND seq = 1 AND zeile = 2", k), "Milch\\1L");
  }

  // The consolidated report says the same as the logs.
  const auto bericht = zentral_bericht_holen({server_->verbindung("KA"), std::nullopt}, *datum_lesen("2026-11-01"),
                                             *datum_lesen("2026-12-31"));
  ASSERT_TRUE(bericht) << utf8(bericht.grund());
  ASSERT_EQ(bericht->kassen.size(), 2u);
  const test::Logsummen la = test::summen_des_protokolls(a.path(), "KA");
  const test::Logsummen lb = test::summen_des_protokolls(b.path(), "KB");
  EXPECT_EQ(bericht->kassen[0].brutto, la.brutto);
  EXPECT_EQ(bericht->kassen[1].unbar, lb.unbar);
  EXPECT_EQ(bericht->gesamt.brutto, la.brutto + lb.brutto);
  EXPECT_EQ(bericht->gesamt.bar, la.bar + lb.bar);
  EXPECT_EQ(bericht->gesamt.bons, la.bons + lb.bons);
  const std::string text = zentral_bericht_text(*bericht);
  EXPECT_NE(text.find("Kasse KA\n"), std::string::npos) << text;
  EXPECT_NE(text.find("Alle Kassen\n  Brutto 7,00 % USt"), std::string::npos) << text;
  EXPECT_NE(text.find("  Bons" + std::string(40 - 6 - std::to_string(la.bons + lb.bons).size(), ' ') +
                      std::to_string(la.bons + lb.bons) + "\n\n"),
            std::string::npos)
      << text;
}

// Two tills post through the register itself (cash and non-cash, a cancelled receipt); what the
// server sums up per till equals that till's journal.
TEST_F(ZentraleServer, EchteKassenZentraleGleichJournal) {
  test::KassenUmgebung a, b;
  int n = 0;
  for (test::KassenUmgebung* u : {&a, &b}) {
    ASSERT_TRUE(steuerdaten_speichern(u->ordner.pfad, {"Echt" + std::to_string(++n), "", ""}).ok());
    Kasse& k = u->kasse;
    kasse_laden(k);
    test::bedienen(k);
    fokus_auf(k, 0);
    auto tippe = [&k](const std::string& t) {
      test::tippe(k, t);
    };
    for (int i = 0; i < 3 + n; ++i) {
      tippe(std::to_string(i + 1) + ",25");
      test::taste(k, 0, i % 2 ? taste::f5 : taste::f6);
      if (i % 3 == 2) {  // paid without cash
        test::taste(k, 0, taste::f3);
        test::taste(k, 3, taste::f2);
      } else {
        test::taste(k, 0, taste::f3);
        tippe("50");
        test::taste(k, 3, taste::f3);
      }
    }
    tippe("9,99");
    test::taste(k, 0, taste::f7);
    test::taste(k, 0, taste::f9);  // cancelled: in the journal, no turnover
  }
  for (auto [u, kasse] : {std::pair{&a, std::string("Echt1")}, std::pair{&b, std::string("Echt2")}}) {
    SCOPED_TRACE(kasse);
    ZentraleSender s(einstellung(u->ordner.pfad, "postgres"));
    ASSERT_TRUE(warten_bis([&] { return s.stand().verbunden && s.stand().wartend() == 0u && s.stand().lokal_bis > 0; }))
        << zentrale_statuszeile(s.stand());
    // The journal's sales lines: turnover per rate (columns 4-6), in cents.
    std::int64_t brutto = 0;
    int bons = 0;
    fs::path journal;
    for (const auto& e : fs::directory_iterator(u->ordner.pfad / "Journal")) journal = e.path();
    std::istringstream zeilen(datei_lesen(journal).value_or(""));
    auto cent = [](std::string t) {
      t.erase(std::remove(t.begin(), t.end(), ','), t.end());
      return std::stoll(t);
    };
    for (std::string z; std::getline(zeilen, z);) {
      std::vector<std::string> f;
      std::istringstream felder(z);
      for (std::string t; std::getline(felder, t, ';');) f.push_back(t);
      if (f.size() < 9 || f[8].rfind("Umsatz", 0) != 0) continue;
      brutto += cent(f[3]) + cent(f[4]) + cent(f[5]);
      ++bons;
    }
    ASSERT_GE(bons, 4);
    const std::vector<std::optional<std::string>> k{kasse};
    EXPECT_EQ(wert("SELECT (sum(brutto) * 100)::bigint FROM umsatz_tag WHERE kasse_id = $1", k),
              std::to_string(brutto));
    EXPECT_EQ(wert("SELECT sum(bons) || '/' || sum(abbrueche) FROM bons_tag WHERE kasse_id = $1", k),
              std::to_string(bons) + "/1");
  }
}

TEST_F(ZentraleServer, GeaenderterSatzLoestAlarmAusUndNichtsWirdUeberschrieben) {
  TempDir echt, falsch;
  rolle("KC");
  verkaufen(echt.path(), "KC", 0, 30, 11);
  {
    ZentraleSender s(einstellung(echt.path(), "KC"));
    ASSERT_TRUE(warten_bis([&] { return s.stand().wartend() == 0u && s.stand().lokal_bis == 31; }));
  }
  const std::string vorher = wert(
      "SELECT string_agg(encode(hash, 'hex'), ',' ORDER BY seq) FROM buchungen "
      "WHERE kasse_id = 'KC'");
  // A shop folder of the same till whose records differ after sending (a log written anew):
  // the chain is whole, but the record the server holds last has another hash.
  verkaufen(falsch.path(), "KC", 1, 40, 11);
  {
    ZentraleSender s(einstellung(falsch.path(), "KC"));
    ASSERT_TRUE(warten_bis([&] { return !s.stand().alarm.empty(); })) << zentrale_statuszeile(s.stand());
    EXPECT_EQ(zentrale_statuszeile(s.stand()),
              "Zentrale: Buchung Nr. 30 der Kasse KC weicht von der Zentrale ab – nichts überschrieben, Senden "
              "angehalten.");
  }
  // A record changed in place: the log's own check stops the sender.
  {
    ZentraleSender s(einstellung(echt.path(), "KC"));
    ASSERT_TRUE(warten_bis([&] { return s.stand().verbunden; }));
  }
  const fs::path datei = echt.path() / "daten/protokoll/2026-11.log";
  std::string daten;
  {
    std::ifstream e(datei, std::ios::binary);
    daten.assign(std::istreambuf_iterator<char>(e), {});
  }
  const std::size_t stelle = daten.find("Milch", daten.size() / 2);
  ASSERT_NE(stelle, std::string::npos);
  daten[stelle] = 'W';
  std::ofstream(datei, std::ios::binary) << daten;
  {
    ZentraleSender s(einstellung(echt.path(), "KC"));
    ASSERT_TRUE(warten_bis([&] { return !s.stand().alarm.empty(); }));
    EXPECT_NE(s.stand().alarm.find("beschädigt"), std::string::npos) << s.stand().alarm;
  }
  EXPECT_EQ(wert("SELECT string_agg(encode(hash, 'hex'), ',' ORDER BY seq) FROM buchungen WHERE kasse_id = 'KC'"),
            vorher);
}

TEST_F(ZentraleServer, KassenrolleSchreibtNurEigeneZeilenUndAendertNichts) {
  rolle("KD");
  auto d = db("KD");
  ASSERT_TRUE(d);
  const std::string zeile = "'2026-12-01 10:00', 'verkauf', 1, 1.00, 1.00, 0, '\\x00', '\\x00')";
  EXPECT_TRUE(d->ausfuehren("INSERT INTO buchungen VALUES ('KD', 0, " + zeile)) << d->fehler();
  for (const std::string& sql :
       {"INSERT INTO buchungen VALUES ('KX', 0, " + zeile, std::string("UPDATE buchungen SET brutto = 0"),
        std::string("DELETE FROM buchungen"), std::string("TRUNCATE buchungen"),
        std::string("INSERT INTO kassen VALUES ('KX', '', '')"), std::string("DROP VIEW umsatz_tag")}) {
    SCOPED_TRACE(sql);
    EXPECT_FALSE(d->ausfuehren(sql));
  }
  EXPECT_TRUE(d->ausfuehren("SELECT * FROM umsatz_tag, umsatz_monat, bons_tag LIMIT 1")) << d->fehler();
  // Its own rows only, when it reads the table itself.
  auto r = d->abfrage("SELECT DISTINCT kasse_id FROM buchungen");
  ASSERT_TRUE(r);
  EXPECT_EQ(pq().PQntuples(r.get()), 1);
}

TEST_F(ZentraleServer, OhneServerWartetDieStatuszeile) {
  TempDir t;
  verkaufen(t.path(), "KE", 0, 5, 11);
  SenderEinstellung e = einstellung(t.path(), "postgres");
  e.konfig.verbindung = "host=" + t.path().string() + " port=5999 dbname=postgres user=kasse";
  ZentraleSender s(e);
  ASSERT_TRUE(warten_bis([&] { return !s.stand().fehler.empty(); }));
  EXPECT_EQ(zentrale_statuszeile(s.stand()), "Zentrale nicht erreichbar");
  EXPECT_NE(s.stand().fehler.find("Keine Verbindung zur Zentrale"), std::string::npos);
}

}  // namespace
}  // namespace quovana
