#pragma once
// The ground of every fuzz target: one register with German locale in a program folder of its
// own on a memory file system (fsync costs nothing there), created once per process.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "base/dateien.h"
#include "register/kasse.h"
#include "support/fakes.h"

namespace quovana::fuzz {

struct Ordner {
  test::FakeOrt ort;
  test::FakeUhr uhr;
  test::FakeDialoge dialoge;
  test::FakeDisplay display;
  test::FakeDrucker drucker;
  Umgebung umg;
  std::filesystem::path pfad;
  Ordner() {
    std::filesystem::path basis = std::filesystem::exists("/dev/shm") ? "/dev/shm" : "/tmp";
    pfad = basis / ("quovana-fuzz-" + std::to_string(::getpid()));
    std::filesystem::create_directories(pfad / "daten");
    std::filesystem::create_directories(pfad / "bons");
    umg.ort = &ort;
    umg.uhr = &uhr;
    umg.dialoge = &dialoge;
    umg.display = &display;
    umg.drucker = &drucker;
    umg.ordner = pfad;
    std::atexit([] { std::filesystem::remove_all(ordner().pfad); });
  }
  static Ordner& ordner() {
    static Ordner o;
    return o;
  }
  // A fresh register on the folder.
  void neu(Kasse& k) {
    dialoge.gezeigt.clear();
    kasse_starten(k, umg, 1900, 700);
  }
  void ablegen(const std::filesystem::path& relativ, const uint8_t* daten, size_t groesse) {
    std::filesystem::create_directories((pfad / relativ).parent_path());
    if (!datei_schreiben(pfad / relativ, std::string(reinterpret_cast<const char*>(daten), groesse))) std::abort();
  }
};

// Ends the run with a report libFuzzer records as a crash.
[[noreturn]] inline void verletzt(const char* was) {
  fprintf(stderr, "Invariante verletzt: %s\n", was);
  std::abort();
}

}  // namespace quovana::fuzz
