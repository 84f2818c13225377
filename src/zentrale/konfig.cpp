#include "zentrale/konfig.h"

#include <sys/stat.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>

#include "zentrale/libpq.h"

namespace quovana {

namespace fs = std::filesystem;

namespace {

std::string ohne_rand(std::string s) {
  while (!s.empty() && (s.back() == '\r' || s.back() == ' ' || s.back() == '\t')) s.pop_back();
  std::size_t a = 0;
  while (a < s.size() && (s[a] == ' ' || s[a] == '\t')) ++a;
  return s.substr(a);
}

// The owner's connection string, parsed by libpq itself (key=value and URI alike).
struct Zerlegt {
  std::vector<std::pair<std::string, std::string>> werte;
  std::string fehler;
};
Zerlegt zerlegen(const std::string& verbindung) {
  Zerlegt z;
  if (!libpq_laden()) {
    z.fehler = libpq_fehler();
    return z;
  }
  char* fehler = nullptr;
  PQconninfoOption* optionen = pq().PQconninfoParse(verbindung.c_str(), &fehler);
  if (!optionen) {
    z.fehler = fehler ? ohne_rand(fehler) : std::string("nicht lesbar");
    if (fehler) pq().PQfreemem(fehler);
    return z;
  }
  for (PQconninfoOption* o = optionen; o->keyword; ++o)
    if (o->val) z.werte.emplace_back(o->keyword, o->val);
  pq().PQconninfoFree(optionen);
  return z;
}

std::string klein(std::string s) {
  for (char& c : s)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return s;
}

}  // namespace

std::string Verbindungsangaben::wert(const std::string& name) const {
  for (const auto& [k, v] : werte)
    if (k == name) return v;
  return {};
}

bool host_lokal(std::string_view host) {
  if (host.empty()) return true;  // libpq's default: the Unix socket
  if (host.front() == '/' || host.front() == '@') return true;
  return host == "localhost" || host == "127.0.0.1" || host == "::1";
}

std::string passwort_verbergen(std::string text, const ZentraleKonfig& k) {
  // key=value strings: password=…, also quoted.
  const std::string lk = "password";
  for (std::size_t i = 0; (i = klein(text).find(lk, i)) != std::string::npos;) {
    std::size_t j = i + lk.size();
    while (j < text.size() && text[j] == ' ') ++j;
    if (j >= text.size() || text[j] != '=') {
      i = j;
      continue;
    }
    ++j;
    while (j < text.size() && text[j] == ' ') ++j;
    std::size_t ende = j;
    if (ende < text.size() && text[ende] == '\'') {
      ++ende;
      while (ende < text.size() && text[ende] != '\'') ende += (text[ende] == '\\' ? 2 : 1);
      ende = std::min(ende + 1, text.size());
    } else {
      while (ende < text.size() && text[ende] != ' ' && text[ende] != '&' && text[ende] != '\n') ++ende;
    }
    text.replace(j, ende - j, "****");
    i = j + 4;
  }
  // URIs: scheme://user:password@host
  for (std::size_t i = 0; (i = text.find("://", i)) != std::string::npos;) {
    const std::size_t anfang = i + 3;
    const std::size_t at = text.find('@', anfang);
    const std::size_t ende = text.find_first_of(" /\n", anfang);
    if (at != std::string::npos && (ende == std::string::npos || at < ende)) {
      const std::size_t doppelpunkt = text.find(':', anfang);
      if (doppelpunkt != std::string::npos && doppelpunkt < at) {
        text.replace(doppelpunkt + 1, at - doppelpunkt - 1, "****");
      }
    }
    i = anfang;
  }
  // The password of the connection string wherever else it appears.
  const Zerlegt z = zerlegen(k.verbindung);
  for (const auto& [name, wert] : z.werte) {
    if (name != "password" || wert.empty()) continue;
    for (std::size_t i = 0; (i = text.find(wert, i)) != std::string::npos;) {
      text.replace(i, wert.size(), "****");
      i += 4;
    }
  }
  return text;
}

ZentraleKonfigLesung zentrale_konfig_lesen(const fs::path& laden) {
  ZentraleKonfigLesung l;
  const fs::path datei = laden / zentrale_konfig_name;
  std::error_code f;
  if (!fs::exists(datei, f)) return l;
  l.vorhanden = true;
  std::ifstream ein(datei, std::ios::binary);
  if (!ein) {
    l.fehler = std::string(zentrale_konfig_name) + " ist nicht lesbar.";
    return l;
  }
  ZentraleKonfig k;
  bool verbindung = false;
  std::string zeile;
  for (int nr = 1; std::getline(ein, zeile); ++nr) {
    zeile = ohne_rand(zeile);
    if (zeile.empty() || zeile[0] == '#') continue;
    const std::size_t gleich = zeile.find('=');
    const std::string name = gleich == std::string::npos ? zeile : ohne_rand(zeile.substr(0, gleich));
    const std::string wert = gleich == std::string::npos ? std::string() : ohne_rand(zeile.substr(gleich + 1));
    if (gleich != std::string::npos && name == "verbindung") {
      k.verbindung = wert;
      verbindung = true;
    } else if (gleich != std::string::npos && name == "passwortdatei" && !wert.empty()) {
      fs::path p(wert);
      k.passwortdatei = p.is_absolute() ? p : laden / p;
    } else {
      // The line itself is not repeated: it could hold a password.
      l.fehler = std::string(zentrale_konfig_name) + ", Zeile " + std::to_string(nr) +
                 ": unbekannte Angabe (erlaubt sind verbindung= und passwortdatei=).";
      return l;
    }
  }
  if (!verbindung || k.verbindung.empty()) {
    l.fehler = std::string(zentrale_konfig_name) + ": die Zeile verbindung=… fehlt.";
    return l;
  }
  const Zerlegt z = zerlegen(k.verbindung);
  if (!z.fehler.empty()) {
    l.fehler = passwort_verbergen(
        std::string(zentrale_konfig_name) + ": die Verbindungsangabe ist nicht lesbar: " + z.fehler, k);
    return l;
  }
  for (const auto& [name, wert] : z.werte)
    if (name == "password" || name == "passfile") {
      l.fehler = std::string(zentrale_konfig_name) +
                 ": ein Passwort gehört nicht in die Verbindungsangabe, sondern in die Passwortdatei "
                 "(passwortdatei=…, Rechte 0600).";
      return l;
    }
  if (k.passwortdatei) {
    struct stat st {};
    const std::string pfad = k.passwortdatei->string();
    if (::stat(pfad.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) {
      l.fehler = "Die Passwortdatei " + pfad + " fehlt.";
      return l;
    }
    if ((st.st_mode & 0077) != 0) {
      l.fehler = "Die Passwortdatei " + pfad +
                 " ist auch für andere lesbar; sie darf nur für ihren Besitzer lesbar sein (Rechte 0600).";
      return l;
    }
  }
  l.konfig = k;
  return l;
}

Verbindungsangaben verbindung_aufbereiten(const ZentraleKonfig& k) {
  Verbindungsangaben v;
  Zerlegt z = zerlegen(k.verbindung);
  if (!z.fehler.empty()) {
    v.fehler = passwort_verbergen("Die Verbindungsangabe ist nicht lesbar: " + z.fehler, k);
    return v;
  }
  v.werte = std::move(z.werte);
  auto gesetzt = [&](const std::string& name) {
    for (const auto& [n, w] : v.werte)
      if (n == name && !w.empty()) return true;
    return false;
  };
  // Every named host counts, also of a list of several; without one libpq takes PGHOST or the
  // Unix socket.
  std::vector<std::string> hosts;
  for (const char* name : {"host", "hostaddr"}) {
    std::string liste = v.wert(name);
    if (liste.empty()) continue;
    std::stringstream s(liste);
    for (std::string h; std::getline(s, h, ',');) hosts.push_back(ohne_rand(h));
  }
  if (hosts.empty())
    if (const char* h = std::getenv("PGHOST"); h && *h) hosts.emplace_back(h);
  bool entfernt = false;
  for (const std::string& h : hosts)
    if (!host_lokal(h)) entfernt = true;
  if (entfernt && !gesetzt("sslmode")) v.werte.emplace_back("sslmode", "verify-full");
  if (entfernt) {
    // A cable pulled without a reset would otherwise hold a statement for many minutes.
    for (auto [n, w] :
         {std::pair{"keepalives", "1"}, std::pair{"keepalives_idle", "10"}, std::pair{"keepalives_interval", "5"},
          std::pair{"keepalives_count", "3"}, std::pair{"tcp_user_timeout", "30000"}})
      if (!gesetzt(n)) v.werte.emplace_back(n, w);
  }
  if (k.passwortdatei) v.werte.emplace_back("passfile", k.passwortdatei->string());
  if (!gesetzt("connect_timeout")) v.werte.emplace_back("connect_timeout", "10");
  if (!gesetzt("application_name")) v.werte.emplace_back("application_name", "quovana");
  // Texts go to the server as UTF-8, whatever the owner's environment says.
  std::erase_if(v.werte, [](const auto& p) { return p.first == "client_encoding"; });
  v.werte.emplace_back("client_encoding", "UTF8");
  return v;
}

}  // namespace quovana
