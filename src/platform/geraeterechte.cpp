/*
 * Builds the German explanation for a device node that exists but that this user may not open. It
 * names the group owning the node, then either advises adding the user to that group with the
 * exact usermod command or says that the device's rights must change. The text is assembled in
 * UTF-8 and converted to Windows-1252 only at the end.
 */
#include "platform/geraeterechte.h"

#include <grp.h>
#include <pwd.h>
#include <unistd.h>

#include "base/zahltext.h"

namespace quovana {

namespace {

std::string gruppenname(gid_t gid) {
  if (const group* g = ::getgrgid(gid); g && g->gr_name) return g->gr_name;
  // A group id without an entry in the group database is shown as its number.
  return std::to_string(gid);
}

std::string benutzername() {
  if (const passwd* pw = ::getpwuid(::geteuid()); pw && pw->pw_name) return pw->pw_name;
  // Without a passwd entry, a placeholder word keeps the suggested command readable.
  return "BENUTZERNAME";
}

}  // namespace

// The port and path arrive in Windows-1252 and are turned into UTF-8 so that they join the UTF-8
// literals.
std::string rechte_fehlen(const std::string& port, const std::string& pfad, const struct stat& st) {
  const std::string gruppe = gruppenname(st.st_gid);
  std::string text = "Der Anschluss " + utf8(port) + " ist mit dem Gerät " + utf8(pfad) +
                     " verbunden. Das Gerät ist da, aber dieser Benutzer darf es nicht öffnen: die "
                     "Berechtigung fehlt. Das Gerät gehört der Gruppe „" +
                     gruppe + "“. ";
  // Joining the group helps only when the group may write; the group root is never the answer.
  if (st.st_gid != 0 && (st.st_mode & S_IWGRP))
    text += "Nehmen Sie den Benutzer in diese Gruppe auf (als Verwalter: sudo usermod -aG " + gruppe + " " +
            benutzername() + ") und melden Sie ihn danach neu an.";
  else
    text +=
        "Diese Gruppe darf nicht auf das Gerät schreiben; der Verwalter muss die Rechte des Geräts ändern (zum "
        "Beispiel mit einer udev-Regel).";
  // Only the finished message is converted, once, to the core's encoding.
  return w1252(text);
}

}  // namespace quovana
