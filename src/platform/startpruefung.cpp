/*
 * Implements the start checks that run before the till window opens. Einzelstart takes an
 * exclusive flock on quovana.lock in its constructor and keeps it until destruction, recording
 * either success or a reason. einzelstart_pruefen turns that state into a message. The other
 * checks cover write rights, screen size and button.dll, and each reports through Dialoge whether
 * the start continues. startwerte_lesen gathers the locale values and the country's two VAT rates
 * for the start window.
 */
#include "platform/startpruefung.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

#include "base/festkomma.h"
#include "base/zahltext.h"
#include "settings/admin_pruefung.h"

namespace quovana {

namespace fs = std::filesystem;

namespace {

// The reason in the words of the shop, not of the C library.
std::string sperr_grund(int fehler) {
  switch (fehler) {
    case EACCES:
    case EPERM:
      return "keine Berechtigung";
    case EROFS:
      return "das Dateisystem ist nur lesbar";
    case ENOSPC:
    case EDQUOT:
      return "der Datenträger ist voll";
    default:
      // Any other error keeps the C library's own text.
      return std::strerror(fehler);
  }
}

std::string keine_datei(const fs::path& pfad) {
  return w1252("Die Sperrdatei " + pfad.string() +
               " ist keine gewöhnliche Datei (ein Ordner, eine Pipe, ein Gerät oder ein Verweis). Bitte "
               "entfernen Sie sie; solange sie da ist, kann Quovana in diesem Ordner nicht starten.");
}

}  // namespace

Einzelstart::Einzelstart(const fs::path& ordner) {
  const fs::path pfad = ordner / sperrdatei_name;
  // Looked at before it is opened: opening a pipe or a device could block, read endlessly or
  // reach a machine. O_NOFOLLOW refuses a link put in its place meanwhile, O_NONBLOCK a pipe.
  struct stat st {};
  // When lstat fails, for example because the file does not exist yet, the open below creates the
  // file.
  if (::lstat(pfad.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
    grund_ = keine_datei(pfad);
    return;
  }
  const int art = O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY;
  // A missing file is created with mode 0644 so other users can read it.
  fd_ = ::open(pfad.c_str(), O_RDWR | O_CREAT | art, 0644);
  // errno is saved here because the retry below overwrites it.
  int fehler = errno;
  // A lock file this user may only read still carries the lock.
  if (fd_ < 0 && (fehler == EACCES || fehler == EROFS)) {
    // flock works on a descriptor opened only for reading. If this retry finds no file (ENOENT),
    // the original creation error is kept for the message.
    fd_ = ::open(pfad.c_str(), O_RDONLY | art);
    if (fd_ < 0 && errno != ENOENT) fehler = errno;
  }
  if (fd_ < 0) {
    // O_NOFOLLOW makes open fail with ELOOP on a symbolic link, which is reported like any other
    // non-regular file.
    grund_ = fehler == ELOOP ? keine_datei(pfad)
                             : w1252("Die Sperrdatei " + pfad.string() +
                                     " kann nicht angelegt oder geöffnet werden: " + sperr_grund(fehler) +
                                     ". Ohne sie könnten zwei Kassen zugleich in diesem Ordner buchen; der Start "
                                     "wird abgebrochen.");
    return;
  }
  // The file is checked again on the descriptor, because it may have been replaced between lstat
  // and open.
  if (::fstat(fd_, &st) != 0 || !S_ISREG(st.st_mode)) {
    grund_ = keine_datei(pfad);
    return;
  }
  // The lock is exclusive and never waits. EWOULDBLOCK leaves grund_ empty, which
  // einzelstart_pruefen reads as another running till.
  if (::flock(fd_, LOCK_EX | LOCK_NB) != 0) {
    if (errno != EWOULDBLOCK)
      grund_ = w1252("Die Sperrdatei " + pfad.string() + " kann nicht gesperrt werden: " + sperr_grund(errno) + ".");
    return;
  }
  erhalten_ = true;
  // The holder's process number, for a person looking; the lock itself does not read it.
  const std::string pid = std::to_string(::getpid()) + "\n";
  // A read-only lock file keeps its old content; the lock holds all the same.
  if (::ftruncate(fd_, 0) == 0) {
    // The result of the write is ignored; the lock does not depend on the file's content.
    [[maybe_unused]] ssize_t geschrieben = ::pwrite(fd_, pid.data(), pid.size(), 0);
  }
}

Einzelstart::~Einzelstart() {
  // Closing the descriptor releases the flock.
  if (fd_ >= 0) ::close(fd_);
}

bool einzelstart_pruefen(const Einzelstart& start, Dialoge& dialoge) {
  // A held lock lets the start go on without any message.
  if (start.erhalten()) return true;
  if (!start.grund().empty()) {
    dialoge.meldung(start.grund(), w1252("Sperrdatei"), Symbol::kritisch);
    return false;
  }
  // Empty grund means the lock is held elsewhere, so this is the message for a second start.
  dialoge.meldung(w1252("Quovana läuft bereits ! Zweiter Start wird abgebrochen !!"), "", Symbol::keins);
  return false;
}

namespace {

bool darf_schreiben(const fs::path& p) { return ::access(p.c_str(), W_OK) == 0; }

}  // namespace

std::optional<fs::path> nicht_beschreibbar(const fs::path& ordner) {
  // An unwritable program folder is reported before anything inside it.
  if (!darf_schreiben(ordner)) return ordner;
  std::error_code f;
  // The folders the till writes into, and the files it rewrites in `daten`.
  for (const char* name : {"daten", "bons"}) {
    fs::path p = ordner / name;
    // Only entries that already exist are checked; missing ones are not reported.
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
  // When admin_pruefung_an returns false nothing is checked, and false tells the caller that no
  // warning was shown.
  if (!admin_pruefung_an(ordner)) return false;
  std::optional<fs::path> gesperrt = nicht_beschreibbar(ordner);
  if (!gesperrt) return false;
  // The path is made absolute and normalised so the message names the full location.
  std::string pfad = fs::absolute(*gesperrt, f).lexically_normal().string();
  dialoge.meldung(w1252("Dieser Benutzer darf in ") + w1252(pfad) +
                      w1252(" nicht schreiben. Bons, Tagessummen und Einstellungen können so nicht gespeichert "
                            "werden. Bitte geben Sie diesem Benutzer Schreibrechte für den Programmordner."),
                  w1252("Kein Schreibrechte"), Symbol::kritisch);
  return true;
}

// Either dimension alone is enough: 1280 x 720 is too small because of its height.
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
  // The start continues only as the dialog's answer says.
  return dialoge.frage(text, w1252("Auflösung sehr klein"), Knoepfe::ja_nein, Symbol::keins);
}

bool pressedatei_pruefen(const std::string& landname, const fs::path& ordner, Dialoge& dialoge) {
  std::error_code f;
  // Only the exact country name "Deutschland" requires the file; every other country passes.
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
  // A country not in the table leaves land null and both rates at 0.
  w.land = land_suchen(w.landname);
  if (w.land) {
    w.asatza = w.land->normalsatz;
    w.bsatzb = w.land->ermaessigt;
  }
  return w;
}

// The zero rate is fixed text after the two rates, separated by " / ".
std::string mwst_saetze_text(const Startwerte& w) { return zahl_text_cent(w.asatza) + " / " + zahl_text_cent(w.bsatzb) + " / 0"; }

}  // namespace quovana
