/*
 * Reads the command line before any window exists and decides whether the program ends at once or
 * starts its windows. `aufruf_lesen` turns the arguments into an `Aufruf` without touching
 * anything. `aufruf_ausfuehren` then acts on it in a fixed order. Version, help and wrong calls
 * return before the file system is looked at. The check of the books and the tax export run on the
 * chosen shop folder before it is set up or entered. Every other call sets up the folder and
 * changes into it, then either prints the central report or checks that a screen exists.
 */
#include "platform/aufruf.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <ostream>
#include <system_error>

#include "base/zahltext.h"
#include "platform/buecher_aufruf.h"
#include "platform/ladenordner.h"
#include "zentrale/bericht.h"
#include "zentrale/konfig.h"

#ifndef QUOVANA_VERSION
// The version number used when the build does not define one.
#define QUOVANA_VERSION "25.1"
#endif

namespace quovana {

namespace {

namespace fs = std::filesystem;

// Options of the window system that take the next argument as their value; it is no folder.
bool fenster_option_mit_wert(std::string o) {
  // One dash is dropped from a double-dash form, so "--platform" is compared as "-platform".
  if (o.rfind("--", 0) == 0) o.erase(0, 1);
  for (const char* n :
       {"-platform", "-platformpluginpath", "-platformtheme", "-plugin", "-display", "-geometry", "-style",
        "-stylesheet", "-qwindowgeometry", "-qwindowicon", "-qwindowtitle", "-session", "-name", "-title"})
    if (o == n) return true;
  return false;
}

// Options of the window system that stand alone.
bool fenster_option_allein(std::string o) {
  if (o.rfind("--", 0) == 0) o.erase(0, 1);
  // This debugger option carries its value after "=" in the same argument, so only its prefix is
  // compared.
  if (o.rfind("-qmljsdebugger=", 0) == 0) return true;
  for (const char* n : {"-reverse", "-widgetcount", "-nograb", "-dograb", "-sync"})
    if (o == n) return true;
  return false;
}

// The help text, printed alone for --help and after the reason for a wrong call.
const char* const hilfe =
    "Aufruf: quovana [LADENORDNER]\n"
    "Kassenprogramm für kleine Läden.\n"
    "\n"
    "Der Ladenordner hält alle Dateien eines Ladens: Einstellungen (daten/), Bons und\n"
    "Abschlüsse (bons…), Journal (Journal/). Ohne Angabe gilt der aktuelle Ordner, wenn er\n"
    "daten/Quovana.dat enthält, sonst ~/.local/share/quovana (beim ersten Start angelegt).\n"
    "\n"
    "  --help     diese Hilfe\n"
    "  --version  die Programmversion\n"
    "  --pruefen  prüft die Bücher des Ladenordners gegen das Buchungsprotokoll\n"
    "  --dsfinvk VON BIS ZIELORDNER\n"
    "             Steuerexport der Tagesabschlüsse vom Tag VON bis zum Tag BIS\n"
    "             (JJJJ-MM-TT) in den leeren oder neuen ZIELORDNER (ohne TSE)\n"
    "  --zentrale-bericht VON BIS\n"
    "             Umsatz aller Kassen aus der Zentrale (daten/zentrale.conf) vom Tag VON\n"
    "             bis zum Tag BIS (JJJJ-MM-TT oder TT.MM.JJJJ): je Kasse und gesamt\n"
    "  --         alles Weitere ist der Ladenordner, auch wenn es mit - beginnt\n"
    "\n"
    "Optionen des Fenstersystems (etwa -platform vnc) werden an Qt weitergegeben.\n";

// Falls back to the user's password entry when HOME is unset or empty, and gives an empty path
// when both fail.
fs::path heimordner() {
  if (const char* h = std::getenv("HOME"); h && *h) return h;
  if (const passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_dir) return pw->pw_dir;
  return {};
}

const char* const vnc_hinweis =
    "Starten Sie die Kasse in einer grafischen Sitzung, oder ohne Bildschirm als VNC-Bildschirm:\n"
    "  aus dem Quellordner mit ./scripts/run.sh (siehe README), danach verbinden mit\n"
    "  vncviewer localhost::5900;\n"
    "  das installierte Programm mit QT_QPA_PLATFORM=vnc:size=1024x768:port=5900 quovana\n";

// A null pointer and an empty value both count as unset.
bool gesetzt(const char* wert) { return wert && *wert; }

}  // namespace

std::string anzeige_fehlt(const std::vector<std::string>& argumente, const char* display, const char* wayland,
                          const char* plattform) {
  // Any one of the three variables is taken to name a screen; their values are not checked.
  if (gesetzt(display) || gesetzt(wayland) || gesetzt(plattform)) return {};
  for (const std::string& arg : argumente) {
    // Arguments after "--" are folder names, so a "-platform" there does not count.
    if (arg == "--") break;
    if (arg == "-platform" || arg == "--platform") return {};
  }
  return std::string("quovana: Kein Bildschirm gefunden: die Umgebungsvariable DISPLAY ist nicht gesetzt.\n") +
         vnc_hinweis;
}

std::string anzeige_nicht_erreichbar(const char* display) {
  // A null DISPLAY shows as "DISPLAY=)".
  return std::string("quovana: Der Bildschirm kann nicht geöffnet werden (DISPLAY=") + (display ? display : "") +
         ").\n" + vnc_hinweis;
}

// Scans the arguments left to right. Help and version return at once, so later arguments go
// unchecked: "/x --version" gives the version. Each action option overwrites `art`, so the last
// one given wins. A folder can stand anywhere among the options.
Aufruf aufruf_lesen(const std::vector<std::string>& argumente) {
  Aufruf a;
  bool nur_ordner = false;
  for (size_t i = 0; i < argumente.size(); ++i) {
    const std::string& arg = argumente[i];
    if (!nur_ordner && (arg == "--help" || arg == "-h")) return {Aufruf::Art::hilfe, {}, {}, {}, {}, {}};
    if (!nur_ordner && arg == "--version") return {Aufruf::Art::version, {}, {}, {}, {}, {}};
    if (!nur_ordner && arg == "--zentrale-bericht") {
      // `i + 2 >= size` means fewer than two arguments follow: for {"--zentrale-bericht",
      // "2026-03-01"} it is 2 >= 2, so the call is refused.
      if (i + 2 >= argumente.size() || !datum_lesen(argumente[i + 1]) || !datum_lesen(argumente[i + 2]))
        return {
            Aufruf::Art::falsch, {}, "--zentrale-bericht braucht zwei Tage, etwa 2026-03-01 2026-03-31.", {}, {}, {}};
      // The days are compared as parsed dates, not as text.
      if (*datum_lesen(argumente[i + 1]) > *datum_lesen(argumente[i + 2]))
        return {Aufruf::Art::falsch, {}, "--zentrale-bericht: der erste Tag liegt nach dem zweiten.", {}, {}, {}};
      a.art = Aufruf::Art::zentrale_bericht;
      // The days are kept as typed and parsed again later; the checks above are what allow those
      // later dereferences without a test.
      a.von = argumente[i + 1];
      a.bis = argumente[i + 2];
      i += 2;
      continue;
    }
    if (!nur_ordner && arg == "--pruefen") {
      a.art = Aufruf::Art::pruefen;
      continue;
    }
    if (!nur_ordner && arg == "--dsfinvk") {
      // Three arguments must follow: two valid days and a non-empty target folder.
      if (i + 3 >= argumente.size() || !datum_lesen(argumente[i + 1]) || !datum_lesen(argumente[i + 2]) ||
          argumente[i + 3].empty())
        return {Aufruf::Art::falsch,
                {},
                "--dsfinvk braucht zwei Tage und einen Zielordner, etwa 2026-01-01 2026-12-31 export.",
                {},
                {},
                {}};
      if (*datum_lesen(argumente[i + 1]) > *datum_lesen(argumente[i + 2]))
        return {Aufruf::Art::falsch, {}, "--dsfinvk: der erste Tag liegt nach dem zweiten.", {}, {}, {}};
      a.art = Aufruf::Art::dsfinvk;
      a.von = argumente[i + 1];
      a.bis = argumente[i + 2];
      a.ziel = argumente[i + 3];
      i += 3;
      continue;
    }
    // Only the first "--" switches modes; a second one is taken as the folder name.
    if (!nur_ordner && arg == "--") {
      nur_ordner = true;
      continue;
    }
    // A lone "-" is too short to be an option and becomes the folder name.
    if (!nur_ordner && arg.size() > 1 && arg[0] == '-') {
      if (fenster_option_mit_wert(arg)) {
        if (i + 1 == argumente.size())
          return {Aufruf::Art::falsch, {}, "Der Option " + arg + " fehlt ihr Wert.", {}, {}, {}};
        // The value is skipped even when it starts with a dash, as in "-style -x".
        ++i;
        continue;
      }
      if (fenster_option_allein(arg)) continue;
      return {Aufruf::Art::falsch, {}, "Unbekannte Option: " + arg, {}, {}, {}};
    }
    if (arg.empty()) return {Aufruf::Art::falsch, {}, "Der Ladenordner ist leer angegeben.", {}, {}, {}};
    // A second folder is refused, not silently replacing the first.
    if (a.ordner) return {Aufruf::Art::falsch, {}, "Nur ein Ladenordner kann angegeben werden.", {}, {}, {}};
    a.ordner = arg;
  }
  return a;
}

std::optional<int> aufruf_ausfuehren(int argc, const char* const* argv, std::ostream& aus, std::ostream& fehler) {
  // argv[0], the program name, is left out; with argc of 0 the list is empty.
  std::vector<std::string> argumente(argv + (argc > 0 ? 1 : 0), argv + argc);
  const Aufruf a = aufruf_lesen(argumente);
  switch (a.art) {
    case Aufruf::Art::version:
      aus << "Quovana V. " QUOVANA_VERSION "\n";
      return 0;
    case Aufruf::Art::hilfe:
      aus << hilfe;
      return 0;
    case Aufruf::Art::falsch:
      fehler << "quovana: " << a.fehler << "\n" << hilfe;
      return 2;
    case Aufruf::Art::starten:
    case Aufruf::Art::zentrale_bericht:
    case Aufruf::Art::pruefen:
    case Aufruf::Art::dsfinvk:
      break;
  }
  std::error_code f;
  // The current folder is read here because `laden_ordner_waehlen` needs it to choose a folder.
  const fs::path aktuell = fs::current_path(f);
  if (f) {
    fehler << "quovana: Der aktuelle Ordner ist nicht lesbar: " << f.message() << "\n";
    return 1;
  }
  const fs::path heim = heimordner();
  // A folder given on the command line goes in as is; without one, the choice falls to the current
  // folder or the per-user folder built from XDG_DATA_HOME and the home folder.
  const LadenWahl wahl = laden_ordner_waehlen(a.ordner ? std::optional<fs::path>(*a.ordner) : std::nullopt, aktuell,
                                              benutzer_ladenordner(std::getenv("XDG_DATA_HOME"), heim.c_str()));
  // These two run before `laden_ordner_einrichten` and before the change of folder, so they create
  // nothing in it.
  if (a.art == Aufruf::Art::pruefen || a.art == Aufruf::Art::dsfinvk)
    return buecher_aufruf(a, wahl.ordner, aus, fehler);
  // If /proc/self/exe cannot be read, an empty path goes to the setup in place of the bundled
  // file.
  const fs::path programm = fs::read_symlink("/proc/self/exe", f);
  std::string grund = laden_ordner_einrichten(wahl, f ? fs::path() : mitgelieferte_pressedatei(programm));
  if (!grund.empty()) {
    fehler << "quovana: " << grund << "\n";
    return 1;
  }
  // After this change, the relative path "." used below means the shop folder.
  fs::current_path(wahl.ordner, f);
  if (f) {
    fehler << "quovana: In den Ladenordner " << wahl.ordner.string() << " kann nicht gewechselt werden: " << f.message()
           << "\n";
    return 1;
  }
  if (a.art == Aufruf::Art::zentrale_bericht) {
    const ZentraleKonfigLesung k = zentrale_konfig_lesen(".");
    if (!k.vorhanden) {
      fehler << "quovana: Keine Zentrale eingerichtet: " << zentrale_konfig_name << " fehlt.\n";
      return 1;
    }
    std::string grund = k.fehler;
    if (k.konfig) {
      // Both dereferences rely on `aufruf_lesen` having accepted the two days.
      auto b = zentral_bericht_holen(*k.konfig, *datum_lesen(a.von), *datum_lesen(a.bis));
      if (b) {
        aus << zentral_bericht_text(*b);
        return 0;
      }
      grund = utf8(b.grund());
    }
    fehler << "quovana: " << grund << "\n";
    return 1;
  }
  // Without a screen the window system would abort with its own English text.
  if (std::string fehlt = anzeige_fehlt(argumente, std::getenv("DISPLAY"), std::getenv("WAYLAND_DISPLAY"),
                                        std::getenv("QT_QPA_PLATFORM"));
      !fehlt.empty()) {
    fehler << fehlt;
    return 1;
  }
  // Nothing returned means the caller starts the windows inside the shop folder.
  return std::nullopt;
}

}  // namespace quovana
