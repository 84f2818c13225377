#include "zentrale/libpq.h"

#include <dlfcn.h>

namespace quovana {

namespace {

struct Geladen {
  LibPq tabelle{};
  bool gut = false;
  std::string fehler;
};

template <typename F>
bool holen(void* bibliothek, const char* name, F& ziel, std::string& fehler) {
  ziel = reinterpret_cast<F>(dlsym(bibliothek, name));
  if (!ziel && fehler.empty()) fehler = std::string("In libpq.so.5 fehlt ") + name + ".";
  return ziel != nullptr;
}

Geladen laden() {
  Geladen g;
  // The library stays loaded for the life of the program: results and connections point into it.
  void* b = dlopen("libpq.so.5", RTLD_NOW | RTLD_LOCAL);
  if (!b) {
    const char* grund = dlerror();
    g.fehler = std::string("Die Bibliothek für die Zentrale (libpq.so.5, Paket libpq5) ist nicht installiert") +
               (grund ? std::string(" (") + grund + ")." : std::string("."));
    return g;
  }
  LibPq& t = g.tabelle;
  std::string& f = g.fehler;
  g.gut = holen(b, "PQclear", t.PQclear, f) & holen(b, "PQconnectdbParams", t.PQconnectdbParams, f) &
          holen(b, "PQconninfoFree", t.PQconninfoFree, f) & holen(b, "PQconninfoParse", t.PQconninfoParse, f) &
          holen(b, "PQerrorMessage", t.PQerrorMessage, f) & holen(b, "PQexec", t.PQexec, f) &
          holen(b, "PQexecParams", t.PQexecParams, f) & holen(b, "PQfinish", t.PQfinish, f) &
          holen(b, "PQfreemem", t.PQfreemem, f) & holen(b, "PQgetResult", t.PQgetResult, f) &
          holen(b, "PQgetisnull", t.PQgetisnull, f) & holen(b, "PQgetvalue", t.PQgetvalue, f) &
          holen(b, "PQntuples", t.PQntuples, f) & holen(b, "PQputCopyData", t.PQputCopyData, f) &
          holen(b, "PQputCopyEnd", t.PQputCopyEnd, f) & holen(b, "PQresultStatus", t.PQresultStatus, f) &
          holen(b, "PQsetNoticeProcessor", t.PQsetNoticeProcessor, f) & holen(b, "PQstatus", t.PQstatus, f);
  return g;
}

const Geladen& geladen() {
  static const Geladen g = laden();
  return g;
}

}  // namespace

const LibPq* libpq_laden() { return geladen().gut ? &geladen().tabelle : nullptr; }

std::string libpq_fehler() { return geladen().fehler; }

}  // namespace quovana
