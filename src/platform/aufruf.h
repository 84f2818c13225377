#pragma once
// The command line of the program, handled before the window system starts, so that
// `quovana --version` and `quovana --help` answer on a terminal without a display:
//   quovana [OPTIONEN DES FENSTERSYSTEMS] [LADENORDNER]
//   quovana --zentrale-bericht VON BIS [LADENORDNER]   (the turnover of all tills, on the terminal)
//   quovana --pruefen [LADENORDNER]                     (the books against the posting log)
//   quovana --dsfinvk VON BIS ZIELORDNER [LADENORDNER]  (the tax audit export of a period)
// Otherwise the shop folder is chosen and made ready (platform/ladenordner.h) and becomes the
// working directory. The options of the window system ("-platform offscreen", "-reverse") are
// left to it; any other option is refused (exit code 2).
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

namespace quovana {

struct Aufruf {
  enum class Art { starten, version, hilfe, falsch, zentrale_bericht, pruefen, dsfinvk };
  Art art = Art::starten;
  std::optional<std::string> ordner;  // the shop folder named on the command line
  std::string fehler;                 // for `falsch`: what is wrong, in German (UTF-8)
  std::string von, bis;               // for `zentrale_bericht` and `dsfinvk`: the days, as given
  std::string ziel;                   // for `dsfinvk`: the folder the export goes to
};

// Reads the arguments after the program name. Changes nothing.
Aufruf aufruf_lesen(const std::vector<std::string>& argumente);

// Without DISPLAY, WAYLAND_DISPLAY, QT_QPA_PLATFORM and a -platform option the window system
// has no screen: the German message naming DISPLAY and the VNC way; "" when a screen is named.
std::string anzeige_fehlt(const std::vector<std::string>& argumente, const char* display, const char* wayland,
                          const char* plattform);
// The German message when the named screen cannot be opened.
std::string anzeige_nicht_erreichbar(const char* display);

// Answers --version and --help on `aus`, refuses an unknown option and a missing screen, or
// chooses the shop folder, makes it ready and
// changes into it; messages go to `fehler`. The exit code when the program ends here,
// nothing when the windows are to start.
std::optional<int> aufruf_ausfuehren(int argc, const char* const* argv, std::ostream& aus, std::ostream& fehler);

}  // namespace quovana
