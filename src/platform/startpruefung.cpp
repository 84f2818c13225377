#include "platform/startpruefung.h"

#include <unistd.h>

#include <QLockFile>
#include <QString>
#include <system_error>

#include "base/zahltext.h"
#include "settings/admin_pruefung.h"

namespace quovana {

namespace fs = std::filesystem;

Einzelstart::Einzelstart(const fs::path& ordner)
    : sperre_(std::make_unique<QLockFile>(QString::fromStdString((ordner / sperrdatei_name).string()))) {
  // A running till never goes stale by age; only a holder that no longer lives loses the lock.
  sperre_->setStaleLockTime(0);
  // tryLock itself takes over the lock of a holder whose process no longer lives (killed), so
  // a crashed till never blocks the next start.
  erhalten_ = sperre_->tryLock(0);
}

Einzelstart::~Einzelstart() = default;

bool einzelstart_pruefen(const Einzelstart& start, Dialoge& dialoge) {
  if (start.erhalten()) return true;
  dialoge.meldung(w1252("Quovana läuft bereits ! Zweiter Start wird abgebrochen !!"), "", Symbol::keins);
  return false;
}

namespace {

bool darf_schreiben(const fs::path& p) { return ::access(p.c_str(), W_OK) == 0; }

}  // namespace

std::optional<fs::path> nicht_beschreibbar(const fs::path& ordner) {
  if (!darf_schreiben(ordner)) return ordner;
  std::error_code f;
  // The folders the till writes into, and the files it rewrites in `daten`.
  for (const char* name : {"daten", "bons"}) {
    fs::path p = ordner / name;
    if (fs::exists(p, f) && !darf_schreiben(p)) return p;
  }
  fs::path daten = ordner / "daten";
  if (fs::is_directory(daten, f))
    for (const auto& e : fs::directory_iterator(daten, f))
      if (e.is_regular_file(f) && !darf_schreiben(e.path())) return e.path();
  for (const char* name : {"einstell.txt", "fe.txt", "ean13.txt"}) {
    fs::path p = ordner / name;
    if (fs::exists(p, f) && !darf_schreiben(p)) return p;
  }
  return std::nullopt;
}

bool schreibrechte_pruefen(const fs::path& ordner, Dialoge& dialoge) {
  std::error_code f;
  if (!admin_pruefung_an(ordner)) return false;
  std::optional<fs::path> gesperrt = nicht_beschreibbar(ordner);
  if (!gesperrt) return false;
  std::string pfad = fs::absolute(*gesperrt, f).lexically_normal().string();
  dialoge.meldung(w1252("Dieser Benutzer darf in ") + w1252(pfad) +
                      w1252(" nicht schreiben. Bons, Tagessummen und Einstellungen können so nicht gespeichert "
                            "werden. Bitte geben Sie diesem Benutzer Schreibrechte für den Programmordner."),
                  w1252("Kein Schreibrechte"), Symbol::kritisch);
  return true;
}

bool aufloesung_zu_klein(int breite, int hoehe) { return breite < 1024 || hoehe < 768; }

bool aufloesung_pruefen(int breite, int hoehe, Dialoge& dialoge) {
  if (!aufloesung_zu_klein(breite, hoehe)) return true;
  const std::string text = w1252(
      "ACHTUNG!\r\n"
      "Diese Anwendung erfordert eine Bildschirmauflösung von mind. 1024 x 768 Pixel!\r\n"
      "Mit einer kleineren Auflösung können Sie mit diesem Programm nur eingeschränkt arbeiten\r\n"
      "This application requires a minimum screen resolution of 1024 x 768 pixels. With a smaller resolution, you "
      "can not work properly with this program. Do you want to start the program anyway?\r\n"
      "\r\n"
      "Möchten Sie das Programm trotzdem starten ?\r\n"
      "Do you want to start the program anyway ?");
  return dialoge.frage(text, w1252("Auflösung sehr klein"), Knoepfe::ja_nein, Symbol::keins);
}

bool pressedatei_pruefen(const std::string& landname, const fs::path& ordner, Dialoge& dialoge) {
  std::error_code f;
  if (landname != "Deutschland" || fs::exists(ordner / "button.dll", f)) return true;
  dialoge.meldung(w1252("Die Datei -Button.dll- wurde nicht gefunden. Das Programm wird beendet"),
                  w1252("Datei fehlt !"), Symbol::kritisch);
  return false;
}

Startwerte startwerte_lesen(const Gebietsschema& ort) {
  Startwerte w;
  w.landname = ort.landname();
  w.waehrung = ort.waehrungssymbol();
  w.dezimal = ort.dezimalzeichen();
  w.land = land_suchen(w.landname);
  if (w.land) {
    w.asatza = w.land->normalsatz;
    w.bsatzb = w.land->ermaessigt;
  }
  return w;
}

std::string mwst_saetze_text(const Startwerte& w) { return zahl_text(w.asatza) + " / " + zahl_text(w.bsatzb) + " / 0"; }

}  // namespace quovana
