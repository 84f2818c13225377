#pragma once
// libpq is loaded the first time the central database is used, not at every start of the till:
// a shop without a central database never maps it, nor the TLS, Kerberos and LDAP libraries it
// brings. The header gives the types; the functions are called through this table.
#include <libpq-fe.h>

#include <string>

namespace quovana {

struct LibPq {
  decltype(&::PQclear) PQclear;
  decltype(&::PQconnectdbParams) PQconnectdbParams;
  decltype(&::PQconninfoFree) PQconninfoFree;
  decltype(&::PQconninfoParse) PQconninfoParse;
  decltype(&::PQerrorMessage) PQerrorMessage;
  decltype(&::PQexec) PQexec;
  decltype(&::PQexecParams) PQexecParams;
  decltype(&::PQfinish) PQfinish;
  decltype(&::PQfreemem) PQfreemem;
  decltype(&::PQgetResult) PQgetResult;
  decltype(&::PQgetisnull) PQgetisnull;
  decltype(&::PQgetvalue) PQgetvalue;
  decltype(&::PQntuples) PQntuples;
  decltype(&::PQputCopyData) PQputCopyData;
  decltype(&::PQputCopyEnd) PQputCopyEnd;
  decltype(&::PQresultStatus) PQresultStatus;
  decltype(&::PQsetNoticeProcessor) PQsetNoticeProcessor;
  decltype(&::PQstatus) PQstatus;
};

// The table, loaded at the first call (thread-safe); nullptr when libpq cannot be loaded, and
// then `libpq_fehler()` gives the German reason.
const LibPq* libpq_laden();
std::string libpq_fehler();

// For code that only runs on an open connection or result, where the library is loaded.
inline const LibPq& pq() { return *libpq_laden(); }

}  // namespace quovana
