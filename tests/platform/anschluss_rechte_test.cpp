// A device the user may not open: the reason names the group that owns it. The port is a
// real pseudo-terminal handed to another owner and group; the till runs as the unprivileged
// user nobody (setpriv), as a cashier's account outside the group would.
#include <grp.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>

#include "platform/pty.h"
#include "support/fakes.h"

namespace quovana {
namespace {

// Runs the port helper as nobody (or as this user when `fremd` is false); its output.
std::string oeffnen_als(bool fremd, const std::filesystem::path& ordner, const std::string& port) {
  std::string befehl = std::string(fremd ? "setpriv --reuid=nobody --regid=nogroup --clear-groups " : "") +
                       QUOVANA_BUILDDIR "/tests/anschluss_oeffnen '" + ordner.string() + "' " + port + " 2>&1";
  std::string aus;
  if (FILE* p = ::popen(befehl.c_str(), "r")) {
    char b[1024];
    while (size_t n = std::fread(b, 1, sizeof b, p)) aus.append(b, n);
    ::pclose(p);
  }
  return aus;
}

TEST(AnschlussRechte, FremdesGeraetNenntDieGruppe) {
  if (::geteuid() != 0) GTEST_SKIP() << "Nur root kann ein Gerät einem anderen Benutzer vorenthalten.";
  const group* dialout = ::getgrnam("dialout");
  ASSERT_NE(dialout, nullptr);
  test::Pty pty;
  ASSERT_FALSE(pty.name.empty());
  test::TempOrdner ordner;
  test::port_karte(ordner.pfad, "Com1=" + pty.name + "\r\n");
  ::chmod(ordner.pfad.c_str(), 0755);

  // The usual case of a serial adapter: root:dialout, read and write for the group.
  ASSERT_EQ(::fchown(pty.slave, 0, dialout->gr_gid), 0);
  ASSERT_EQ(::fchmod(pty.slave, 0660), 0);
  EXPECT_EQ(oeffnen_als(false, ordner.pfad, "Com1"), "offen\n");
  std::string grund = oeffnen_als(true, ordner.pfad, "Com1");
  EXPECT_NE(grund.find("Der Anschluss Com1 ist mit dem Gerät " + pty.name + " verbunden."), std::string::npos) << grund;
  EXPECT_NE(grund.find("die Berechtigung fehlt. Das Gerät gehört der Gruppe „dialout“."), std::string::npos) << grund;
  EXPECT_NE(grund.find("sudo usermod -aG dialout nobody"), std::string::npos) << grund;

  // A device only root may write: joining its group would not help.
  ASSERT_EQ(::fchown(pty.slave, 0, 0), 0);
  ASSERT_EQ(::fchmod(pty.slave, 0600), 0);
  grund = oeffnen_als(true, ordner.pfad, "Com1");
  EXPECT_NE(grund.find("Gruppe „root“"), std::string::npos) << grund;
  EXPECT_NE(grund.find("der Verwalter muss die Rechte des Geräts ändern"), std::string::npos) << grund;
  EXPECT_EQ(grund.find("usermod"), std::string::npos) << grund;

  // A missing device stays an ordinary failure without a reason.
  test::port_karte(ordner.pfad, "Com1=/dev/quovana-fehlt\r\n");
  EXPECT_EQ(oeffnen_als(true, ordner.pfad, "Com1"), "\n");
}

}  // namespace
}  // namespace quovana
