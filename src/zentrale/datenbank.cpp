/*
 * Connects to the central database with libpq and runs statements on that connection. verbinden
 * builds the connection from the configuration. ausfuehren, abfrage and kopieren run commands,
 * queries and COPY uploads; each one returns false or null on failure and leaves the server's
 * message, with the password masked, in fehler_ for the caller to read. schema_einrichten compares
 * the stored schema version with schema_stand. Under a database-wide lock it creates or raises the
 * schema in a single transaction, so tills starting together apply it once.
 */
#include "zentrale/datenbank.h"

namespace quovana {

namespace {

// libpq error messages end in a newline. Stripping trailing line ends and spaces keeps the message
// on one line after its prefix.
std::string ohne_zeilenende(std::string s) {
  while (!s.empty() && (s.back() == '\n' || s.back() == '\r' || s.back() == ' ')) s.pop_back();
  return s;
}

// Version 1. The role `quovana_kasse` is the group of all till roles; each till logs in as a
// role named like its till id, so that the rules compare `kasse_id` with `current_user` and a
// till can neither write for another nor change what it sent. The views run with the rights
// of their owner and so show every till.
const char* const schema_1 = R"SQL(
DO $$ BEGIN
  IF NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = 'quovana_kasse') THEN
    CREATE ROLE quovana_kasse NOLOGIN;
  END IF;
END $$;

CREATE TABLE kassen (
  kasse_id text PRIMARY KEY,
  name text NOT NULL DEFAULT '',
  anschrift text NOT NULL DEFAULT ''
);

CREATE TABLE buchungen (
  kasse_id text NOT NULL,
  seq bigint NOT NULL,
  zeit timestamp NOT NULL,
  art text NOT NULL CHECK (art IN ('start', 'verkauf', 'kartenverkauf', 'abbruch', 'einnahme', 'ausgabe',
                                   'abschluss', 'zaehler_null', 'pruefpunkt')),
  bon_nr bigint NOT NULL,
  brutto numeric(12,2) NOT NULL,
  bar numeric(12,2) NOT NULL,
  unbar numeric(12,2) NOT NULL,
  hash bytea NOT NULL,
  satz bytea NOT NULL,
  PRIMARY KEY (kasse_id, seq)
);

CREATE TABLE positionen (
  kasse_id text NOT NULL,
  seq bigint NOT NULL,
  zeile integer NOT NULL,
  text text NOT NULL,
  warengruppe smallint NOT NULL,
  ust_satz numeric(5,2) NOT NULL,
  menge numeric(12,3) NOT NULL,
  einzelpreis numeric(12,2) NOT NULL,
  betrag numeric(12,2) NOT NULL,
  storniert boolean NOT NULL,
  PRIMARY KEY (kasse_id, seq, zeile),
  FOREIGN KEY (kasse_id, seq) REFERENCES buchungen
);

-- The VAT of a sale as its receipt printed it, and the part of each rate paid in cash and
-- without cash.
CREATE TABLE ust_summen (
  kasse_id text NOT NULL,
  seq bigint NOT NULL,
  ust_satz numeric(5,2) NOT NULL,
  brutto numeric(12,2) NOT NULL,
  netto numeric(12,2) NOT NULL,
  ust numeric(12,2) NOT NULL,
  bar numeric(12,2) NOT NULL,
  unbar numeric(12,2) NOT NULL,
  PRIMARY KEY (kasse_id, seq, ust_satz),
  FOREIGN KEY (kasse_id, seq) REFERENCES buchungen
);

CREATE TABLE abschluesse (
  kasse_id text NOT NULL,
  seq bigint NOT NULL,
  z_nr bigint NOT NULL,
  zeit timestamp NOT NULL,
  brutto numeric(12,2) NOT NULL,
  bar numeric(12,2) NOT NULL,
  unbar numeric(12,2) NOT NULL,
  PRIMARY KEY (kasse_id, seq),
  FOREIGN KEY (kasse_id, seq) REFERENCES buchungen
);

CREATE VIEW umsatz_tag AS
  SELECT b.kasse_id, b.zeit::date AS tag, u.ust_satz,
         sum(u.brutto) AS brutto, sum(u.netto) AS netto, sum(u.ust) AS ust,
         sum(u.bar) AS bar, sum(u.unbar) AS unbar
    FROM buchungen b JOIN ust_summen u USING (kasse_id, seq)
   WHERE b.art IN ('verkauf', 'kartenverkauf')
   GROUP BY b.kasse_id, b.zeit::date, u.ust_satz;

CREATE VIEW umsatz_monat AS
  SELECT kasse_id, date_trunc('month', tag)::date AS tag, ust_satz,
         sum(brutto) AS brutto, sum(netto) AS netto, sum(ust) AS ust, sum(bar) AS bar, sum(unbar) AS unbar
    FROM umsatz_tag
   GROUP BY kasse_id, date_trunc('month', tag)::date, ust_satz;

CREATE VIEW bons_tag AS
  SELECT kasse_id, zeit::date AS tag,
         count(*) FILTER (WHERE art IN ('verkauf', 'kartenverkauf')) AS bons,
         count(*) FILTER (WHERE art = 'abbruch') AS abbrueche
    FROM buchungen
   GROUP BY kasse_id, zeit::date;

ALTER TABLE kassen ENABLE ROW LEVEL SECURITY;
ALTER TABLE buchungen ENABLE ROW LEVEL SECURITY;
ALTER TABLE positionen ENABLE ROW LEVEL SECURITY;
ALTER TABLE ust_summen ENABLE ROW LEVEL SECURITY;
ALTER TABLE abschluesse ENABLE ROW LEVEL SECURITY;
CREATE POLICY alle_lesen ON kassen FOR SELECT TO quovana_kasse USING (true);
CREATE POLICY eigene_anlegen ON kassen FOR INSERT TO quovana_kasse WITH CHECK (kasse_id = current_user);
CREATE POLICY eigene_lesen ON buchungen FOR SELECT TO quovana_kasse USING (kasse_id = current_user);
CREATE POLICY eigene_anlegen ON buchungen FOR INSERT TO quovana_kasse WITH CHECK (kasse_id = current_user);
CREATE POLICY eigene_lesen ON positionen FOR SELECT TO quovana_kasse USING (kasse_id = current_user);
CREATE POLICY eigene_anlegen ON positionen FOR INSERT TO quovana_kasse WITH CHECK (kasse_id = current_user);
CREATE POLICY eigene_lesen ON ust_summen FOR SELECT TO quovana_kasse USING (kasse_id = current_user);
CREATE POLICY eigene_anlegen ON ust_summen FOR INSERT TO quovana_kasse WITH CHECK (kasse_id = current_user);
CREATE POLICY eigene_lesen ON abschluesse FOR SELECT TO quovana_kasse USING (kasse_id = current_user);
CREATE POLICY eigene_anlegen ON abschluesse FOR INSERT TO quovana_kasse WITH CHECK (kasse_id = current_user);
REVOKE ALL ON kassen, buchungen, positionen, ust_summen, abschluesse FROM PUBLIC;
GRANT SELECT, INSERT ON kassen, buchungen, positionen, ust_summen, abschluesse TO quovana_kasse;
GRANT SELECT ON umsatz_tag, umsatz_monat, bons_tag, schema_version TO quovana_kasse;
)SQL";

}  // namespace

std::unique_ptr<Datenbank> Datenbank::verbinden(const ZentraleKonfig& k, std::string& fehler) {
  const Verbindungsangaben v = verbindung_aufbereiten(k);
  if (!v.fehler.empty()) {
    fehler = v.fehler;
    return nullptr;
  }
  // PQconnectdbParams takes parallel keyword and value arrays closed by a null entry. The pointers
  // borrow the strings in v, which lives past the call. The final 0 keeps a value from being
  // expanded as a whole connection string.
  std::vector<const char*> namen, werte;
  for (const auto& [n, w] : v.werte) {
    namen.push_back(n.c_str());
    werte.push_back(w.c_str());
  }
  namen.push_back(nullptr);
  werte.push_back(nullptr);
  // A null connection means libpq could not even allocate it, which is why "kein Speicher" is
  // reported then.
  std::unique_ptr<PGconn, PgFrei> c(pq().PQconnectdbParams(namen.data(), werte.data(), 0));
  if (!c || pq().PQstatus(c.get()) != CONNECTION_OK) {
    fehler = passwort_verbergen(
        "Keine Verbindung zur Zentrale: " + ohne_zeilenende(c ? pq().PQerrorMessage(c.get()) : "kein Speicher"), k);
    return nullptr;
  }
  // Notices (e.g. "relation already exists") are not for the cashier.
  pq().PQsetNoticeProcessor(
      c.get(), [](void*, const char*) {}, nullptr);
  return std::unique_ptr<Datenbank>(new Datenbank(std::move(c), k));
}

// The connection's last error text is joined to the given prefix, then masked with the
// configuration.
void Datenbank::fehler_setzen(const std::string& was) {
  fehler_ = passwort_verbergen(was + ": " + ohne_zeilenende(pq().PQerrorMessage(c_.get())), k_);
}

// PQexec accepts several statements separated by semicolons and reports the status of the last
// one. A command or a query result both count as success.
bool Datenbank::ausfuehren(const std::string& sql) {
  PgErgebnis r(pq().PQexec(c_.get(), sql.c_str()));
  const ExecStatusType s = r ? pq().PQresultStatus(r.get()) : PGRES_FATAL_ERROR;
  if (s == PGRES_COMMAND_OK || s == PGRES_TUPLES_OK) return true;
  fehler_setzen("Die Zentrale lehnt ab");
  return false;
}

// Parameters are sent as text, and an empty optional sends SQL NULL. Types are left to the server
// and results come back as text, which is why callers parse values with stoll or atoi.
PgErgebnis Datenbank::abfrage(const std::string& sql, const std::vector<std::optional<std::string>>& parameter) {
  std::vector<const char*> werte;
  for (const auto& p : parameter) werte.push_back(p ? p->c_str() : nullptr);
  PgErgebnis r(pq().PQexecParams(c_.get(), sql.c_str(), static_cast<int>(werte.size()), nullptr, werte.data(), nullptr,
                                 nullptr, 0));
  const ExecStatusType s = r ? pq().PQresultStatus(r.get()) : PGRES_FATAL_ERROR;
  if (s == PGRES_COMMAND_OK || s == PGRES_TUPLES_OK) return r;
  fehler_setzen("Die Zentrale lehnt ab");
  return nullptr;
}

// The COPY statement must switch the connection into copy-in mode. All rows are then sent in one
// piece, and the end marker follows.
bool Datenbank::kopieren(const std::string& sql, const std::string& zeilen) {
  PgErgebnis r(pq().PQexec(c_.get(), sql.c_str()));
  if (!r || pq().PQresultStatus(r.get()) != PGRES_COPY_IN) {
    fehler_setzen("Die Zentrale nimmt nichts an");
    return false;
  }
  if (pq().PQputCopyData(c_.get(), zeilen.data(), static_cast<int>(zeilen.size())) != 1 ||
      pq().PQputCopyEnd(c_.get(), nullptr) != 1) {
    fehler_setzen("Senden an die Zentrale gescheitert");
    return false;
  }
  bool gut = true;
  // Every pending result is read until none is left, so the connection is idle again afterwards.
  // Only the first failure's message is kept.
  while (PgErgebnis e{pq().PQgetResult(c_.get())}) {
    if (pq().PQresultStatus(e.get()) != PGRES_COMMAND_OK) {
      if (gut) fehler_setzen("Die Zentrale lehnt ab");
      gut = false;
    }
  }
  return gut;
}

// True whenever libpq no longer reports the connection as open.
bool Datenbank::getrennt() const { return pq().PQstatus(c_.get()) != CONNECTION_OK; }

// An empty string means the schema is ready; any other text is the reason it is not.
std::string Datenbank::schema_einrichten() {
  // Two tills starting at once: one creates, the other waits and then finds it done.
  auto r = abfrage("SELECT version FROM schema_version");
  // This check runs outside a transaction. If schema_version does not exist yet, the query simply
  // fails and the set-up below runs.
  if (r && pq().PQntuples(r.get()) == 1 && std::atoi(pq().PQgetvalue(r.get(), 0, 0)) == schema_stand) return {};
  if (r && pq().PQntuples(r.get()) == 1 && std::atoi(pq().PQgetvalue(r.get(), 0, 0)) > schema_stand)
    return "Die Zentrale hat ein neueres Datenbankschema (" + std::string(pq().PQgetvalue(r.get(), 0, 0)) +
           ") als diese Kasse (" + std::to_string(schema_stand) + "); bitte das Programm erneuern.";
  // The transaction-scoped advisory lock is held until COMMIT or ROLLBACK. A second till blocks
  // here until the first one has finished. On an empty database, this step creates an empty
  // schema_version table.
  if (!ausfuehren("BEGIN; SELECT pg_advisory_xact_lock(715032001); "
                  "CREATE TABLE IF NOT EXISTS schema_version (version integer NOT NULL)"))
    return "Das Datenbankschema der Zentrale kann nicht angelegt werden. " + fehler_;
  int version = 0;
  // The version is read again under the lock, because another till may have raised it meanwhile.
  // With no row, version stays 0.
  r = abfrage("SELECT version FROM schema_version");
  // The comma returns the error text left by the failed query after the transaction is rolled
  // back.
  if (!r) return ausfuehren("ROLLBACK"), fehler_;
  if (pq().PQntuples(r.get()) == 1) version = std::atoi(pq().PQgetvalue(r.get(), 0, 0));
  bool gut = true;
  // A new database gets schema_1. Its last line grants read access on schema_version, which
  // therefore has to exist first, as the statement above ensures.
  if (version < 1) gut = ausfuehren(schema_1);
  // Later versions: one step each, in this same transaction.
  if (gut && version != schema_stand)
    gut = ausfuehren(version == 0 ? "INSERT INTO schema_version VALUES (" + std::to_string(schema_stand) + ")"
                                  : "UPDATE schema_version SET version = " + std::to_string(schema_stand));
  if (!gut) {
    // The reason is copied before ROLLBACK, so a failing rollback cannot replace it.
    std::string grund = fehler_;
    (void)ausfuehren("ROLLBACK");
    return "Das Datenbankschema der Zentrale kann nicht angelegt werden. " + grund;
  }
  if (!ausfuehren("COMMIT")) return fehler_;
  return {};
}

}  // namespace quovana
