#pragma once
// The central database as the owner switches it on: `daten/zentrale.conf` in the shop folder,
//   verbindung=<libpq connection string>
//   passwortdatei=<path of a file in the .pgpass format, rights 0600>
// Empty lines and lines starting with # are ignored. Without the file the till works alone.
// The password never stands in this file (it lies in the shop folder, which is copied and
// backed up); it is refused there and masked in every message.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace quovana {

inline constexpr const char* zentrale_konfig_name = "daten/zentrale.conf";

struct ZentraleKonfig {
  std::string verbindung;
  std::optional<std::filesystem::path> passwortdatei;
};

struct ZentraleKonfigLesung {
  bool vorhanden = false;  // the file exists
  std::optional<ZentraleKonfig> konfig;
  std::string fehler;  // German (UTF-8) when the file is there but unusable
};

// Reads `daten/zentrale.conf` of the shop folder `laden`. A relative password file path is
// taken from the shop folder.
ZentraleKonfigLesung zentrale_konfig_lesen(const std::filesystem::path& laden);

// The key/value pairs handed to libpq: the owner's connection string, and what the till adds
// where the owner wrote nothing: `sslmode=verify-full` towards any host that is not local,
// the password file, UTF-8, the program name, short timeouts for a network that goes away.
struct Verbindungsangaben {
  std::vector<std::pair<std::string, std::string>> werte;
  std::string fehler;  // German, masked
  std::string wert(const std::string& name) const;
};
Verbindungsangaben verbindung_aufbereiten(const ZentraleKonfig& k);

// A Unix socket folder (a path, or @ for an abstract socket), localhost, 127.0.0.1 or ::1.
bool host_lokal(std::string_view host);

// `text` with every password (of a key=value string, of a URI, or the one of `k`) as ****.
std::string passwort_verbergen(std::string text, const ZentraleKonfig& k);

}  // namespace quovana
