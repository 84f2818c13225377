#pragma once
// A PostgreSQL 15 of the test's own: created with initdb in a temporary folder, listening on a
// Unix socket in that folder only, started and stopped with pg_ctl, removed at the end. Where
// the test runs as root the server runs as `nobody` (PostgreSQL refuses root).
#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace quovana::test {

class PgServer {
 public:
  static constexpr const char* bin = "/usr/lib/postgresql/15/bin/";

  // `sichern`: fsync as on a real server (the benchmark); tests run without.
  explicit PgServer(bool sichern = false) {
    char muster[] = "/tmp/quovana_pg_XXXXXX";
    if (!::mkdtemp(muster)) {
      fehler = "mkdtemp";
      return;
    }
    ordner_ = muster;
    ::chmod(muster, 0755);
    if (::getuid() == 0) {
      const passwd* pw = ::getpwnam("nobody");
      if (!pw) {
        fehler = "kein Benutzer nobody";
        return;
      }
      uid_ = pw->pw_uid;
      gid_ = pw->pw_gid;
      if (::chown(muster, uid_, gid_) != 0) {
        fehler = "chown";
        return;
      }
    }
    if (ausfuehren({std::string(bin) + "initdb", "-D", daten(), "-U", "postgres", "--auth=trust", "-E", "UTF8",
                    "--locale=C.UTF-8", "--no-sync"}) != 0) {
      fehler = "initdb gescheitert: " + protokoll();
      return;
    }
    std::ofstream(daten() + "/postgresql.auto.conf", std::ios::app)
        << "listen_addresses = ''\nunix_socket_directories = '" << ordner_ << "'\nport = 5432\n"
        << (sichern ? "" : "fsync = off\nsynchronous_commit = off\nfull_page_writes = off\n");
    if (!starten()) fehler = "Start gescheitert: " + protokoll();
  }
  ~PgServer() {
    if (laeuft_) (void)ausfuehren({std::string(bin) + "pg_ctl", "-D", daten(), "-m", "immediate", "-w", "stop"});
    if (!ordner_.empty()) {
      std::error_code f;
      std::filesystem::remove_all(ordner_, f);
    }
  }
  PgServer(const PgServer&) = delete;
  PgServer& operator=(const PgServer&) = delete;

  bool starten() {
    laeuft_ = ausfuehren({std::string(bin) + "pg_ctl", "-D", daten(), "-l", ordner_ + "/server.log", "-w", "-t", "60",
                          "start"}) == 0;
    return laeuft_;
  }
  // `art`: fast (clients are told) or immediate (as a crash).
  bool stoppen(const std::string& art = "immediate") {
    const bool gut = ausfuehren({std::string(bin) + "pg_ctl", "-D", daten(), "-m", art, "-w", "stop"}) == 0;
    if (gut) laeuft_ = false;
    return gut;
  }
  std::string verbindung(const std::string& benutzer = "postgres") const {
    return "host=" + ordner_ + " port=5432 dbname=postgres user=" + benutzer;
  }
  std::string protokoll() const {
    std::ifstream e(ordner_ + "/befehle.log");
    std::stringstream s;
    s << e.rdbuf();
    std::ifstream l(ordner_ + "/server.log");
    s << l.rdbuf();
    return s.str();
  }
  std::string fehler;

 private:
  std::string daten() const { return ordner_ + "/daten"; }
  int ausfuehren(const std::vector<std::string>& befehl) const {
    const pid_t kind = ::fork();
    if (kind < 0) return -1;
    if (kind == 0) {
      if (::getuid() == 0 && (::setgid(gid_) != 0 || ::setuid(uid_) != 0)) ::_exit(126);
      const int log = ::open((ordner_ + "/befehle.log").c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
      if (log >= 0) {
        ::dup2(log, 1);
        ::dup2(log, 2);
      }
      if (::chdir(ordner_.c_str()) != 0) ::_exit(126);
      std::vector<char*> argv;
      for (const std::string& a : befehl) argv.push_back(const_cast<char*>(a.c_str()));
      argv.push_back(nullptr);
      ::execv(argv[0], argv.data());
      ::_exit(127);
    }
    int status = 0;
    while (::waitpid(kind, &status, 0) < 0) {
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  std::string ordner_;
  uid_t uid_ = ::getuid();
  gid_t gid_ = ::getgid();
  bool laeuft_ = false;
};

}  // namespace quovana::test
