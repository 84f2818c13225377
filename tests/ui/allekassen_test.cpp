// "Alle Kassen" against a central database that takes the connection and never answers (a
// network that hangs): the window opens at once with its hint, a second tap does not start a
// second question (nor wait for the first on the till's thread), and the failure is shown.
#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QApplication>
#include <QTest>

#include "support/fakes.h"
#include "ui/allekassenfenster.h"

using namespace quovana;

class AlleKassenTest : public QObject {
  Q_OBJECT
 private slots:
  void zweimalOeffnenFragtEinmal() {
    // Listening without ever accepting: the kernel completes each connection and keeps it in
    // the backlog, where it is counted at the end.
    const int stumm = ::socket(AF_INET, SOCK_STREAM, 0);
    QVERIFY(stumm >= 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t l = sizeof a;
    QVERIFY(::bind(stumm, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0);
    QVERIFY(::listen(stumm, 8) == 0);
    QVERIFY(::getsockname(stumm, reinterpret_cast<sockaddr*>(&a), &l) == 0);
    test::FakeUhr uhr;
    const ZentraleKonfig konfig{"host=127.0.0.1 port=" + std::to_string(ntohs(a.sin_port)) +
                                    " dbname=kassen user=kasse connect_timeout=2",
                                std::nullopt};
    {
      AlleKassenFenster f(konfig, uhr);
      f.oeffnen();
      QVERIFY(f.isVisible());
      QCOMPARE(f.hinweis()->text(), QStringLiteral("Die Zentrale wird gefragt …"));
      f.oeffnen();  // the second tap
      QCOMPARE(f.hinweis()->text(), QStringLiteral("Die Zentrale wird gefragt …"));
      QTRY_VERIFY_WITH_TIMEOUT(f.hinweis()->text() != QStringLiteral("Die Zentrale wird gefragt …"), 30000);
      QVERIFY(f.hinweis()->text().startsWith(QStringLiteral("Keine Verbindung zur Zentrale: ")));
      QCOMPARE(f.heute()->rowCount(), 0);
    }  // the window waits for every question it started
    ::fcntl(stumm, F_SETFL, O_NONBLOCK);
    int verbindungen = 0;
    for (int v; (v = ::accept(stumm, nullptr, nullptr)) >= 0; ++verbindungen) ::close(v);
    ::close(stumm);
    QCOMPARE(verbindungen, 1);
  }
};

QTEST_MAIN(AlleKassenTest)
#include "allekassen_test.moc"
