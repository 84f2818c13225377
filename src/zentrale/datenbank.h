#pragma once
// One connection to the central database, and the schema the program creates and migrates.
// Every message is German and has the password masked.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "zentrale/konfig.h"
#include "zentrale/libpq.h"

namespace quovana {

struct PgFrei {
  void operator()(PGresult* r) const { pq().PQclear(r); }
  void operator()(PGconn* c) const { pq().PQfinish(c); }
};
using PgErgebnis = std::unique_ptr<PGresult, PgFrei>;

class Datenbank {
 public:
  // Connects; on failure nothing and `fehler` says why.
  static std::unique_ptr<Datenbank> verbinden(const ZentraleKonfig& k, std::string& fehler);

  // A statement (or several, without parameters). false: `fehler()` says why.
  bool ausfuehren(const std::string& sql);
  // A statement with text parameters; an empty result and `fehler()` on failure.
  PgErgebnis abfrage(const std::string& sql, const std::vector<std::optional<std::string>>& parameter = {});
  // COPY … FROM STDIN with the rows in COPY's text format.
  bool kopieren(const std::string& sql, const std::string& zeilen);
  // The connection is gone (server stopped, network lost).
  bool getrennt() const;
  const std::string& fehler() const { return fehler_; }

  // Creates the tables, views and rules, or migrates them to `schema_stand`. "" or why not.
  std::string schema_einrichten();

 private:
  Datenbank(std::unique_ptr<PGconn, PgFrei> c, ZentraleKonfig k) : c_(std::move(c)), k_(std::move(k)) {}
  void fehler_setzen(const std::string& was);
  std::unique_ptr<PGconn, PgFrei> c_;
  ZentraleKonfig k_;
  std::string fehler_;
};

// The schema version this program writes and reads.
inline constexpr int schema_stand = 1;

}  // namespace quovana
