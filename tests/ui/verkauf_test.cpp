// One cash sale and one card sale through the till window, with real keys and buttons.
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <functional>

#include "base/dateien.h"
#include "platform/text.h"
#include "register/kasse.h"
#include "register/kasse_laden.h"
#include "support/fakes.h"
#include "ui/dialoge_qt.h"
#include "ui/kassenfenster.h"

using namespace quovana;

namespace {

// A till in a program folder of its own, started and loaded as the program does it.
struct Laden : test::FakeDienste<QtDialoge> {
  Kasse kasse;
  Laden() {
    dialoge.automatisch = true;
    kasse_starten(kasse, umg, 1900, 700);
    kasse.firma = {"Baeckerei Beispiel", "", "", ""};
    kasse_laden(kasse);
    test::bedienen(kasse);
  }
};

}  // namespace

class VerkaufTest : public QObject {
  Q_OBJECT

 private slots:
  void barUndKarteUndAnsicht() {
    Laden laden;
    Kasse& kasse = laden.kasse;
    QtDialoge& dialoge = laden.dialoge;
    const test::FakeDrucker& drucker = laden.drucker;
    const test::TempOrdner& ordner = laden.ordner;
    KassenFenster fenster(kasse);
    fenster.show();
    QVERIFY(QTest::qWaitForWindowExposed(&fenster));
    QLineEdit* preis = fenster.feld(0);
    preis->setFocus();

    // Cash: 12,50 in F5, F3 proposes the total, 20 given, F3 completes.
    QTest::keyClicks(preis, QStringLiteral("12,50"));
    QTest::keyClick(preis, Qt::Key_F5);
    QVERIFY(!fenster.aktionsknopf(QStringLiteral("ansehen"))->isEnabled());
    QTest::keyClick(preis, Qt::Key_F3);
    QLineEdit* gegeben = fenster.feld(3);
    QCOMPARE(gegeben->text(), QStringLiteral("12,50"));
    QVERIFY(gegeben->hasFocus());
    QTest::keyClicks(gegeben, QStringLiteral("20"));
    QCOMPARE(fenster.feld(4)->text(), QStringLiteral("7,50"));
    QTest::keyClick(gegeben, Qt::Key_F3);
    QVERIFY2(dialoge.gezeigt.empty(), dialoge.gezeigt.empty() ? "" : dialoge.gezeigt.back().text.c_str());
    const QString bon = fenster.bonfeld()->toPlainText();
    QVERIFY(bon.contains(QStringLiteral(" Gegeben   20,00 EUR")));
    QVERIFY(bon.contains(QStringLiteral(" Rückgeld   7,50 EUR")));
    QVERIFY(bon.contains(QStringLiteral(" Bon-Nr.:1  11.12.2024    14:03:22")));
    QCOMPARE(fenster.feld(2)->text(), QString());
    QVERIFY(preis->hasFocus());
    QVERIFY(fenster.aktionsknopf(QStringLiteral("F12"))->isEnabled());
    QVERIFY(fenster.aktionsknopf(QStringLiteral("ansehen"))->isEnabled());

    // Card, with the touch buttons: 7 in F6, pay, non-cash, OK.
    fenster.zahlknopf(7)->click();
    fenster.gruppenknopf(1)->click();
    fenster.aktionsknopf(QStringLiteral("F3"))->click();
    QVERIFY(fenster.aktionsknopf(QStringLiteral("unbar"))->isEnabled());
    dialoge.naechste_antworten = {true};
    fenster.aktionsknopf(QStringLiteral("unbar"))->click();
    QCOMPARE(dialoge.gezeigt.size(), size_t{1});
    QCOMPARE(qt_text(dialoge.gezeigt[0].titel), QStringLiteral("Scheck/Visa/Master/EC"));
    QVERIFY(fenster.bonfeld()->toPlainText().contains(QStringLiteral("  Zahlung erfolgte unbar (EC/VISA/usw.)")));
    QVERIFY(fenster.bonfeld()->toPlainText().contains(QStringLiteral(" Bon-Nr.:2  ")));
    QVERIFY(!fenster.aktionsknopf(QStringLiteral("unbar"))->isEnabled());
    QCOMPARE(*datei_lesen(ordner.pfad / "daten" / "abschluss"),
             std::string("1250\r\n700\r\n0\r\n0\r\n0\r\n0\r\n0\r\n700\r\n1950\r\n2\r\n"));

    // Reprint, then the view of today's receipts with F11 and out again from the receipt box.
    fenster.aktionsknopf(QStringLiteral("F12"))->click();
    QCOMPARE(drucker.drucke.size(), size_t{1});
    preis->setFocus();
    QTest::keyClick(preis, Qt::Key_F11);
    QCOMPARE(fenster.aktionsknopf(QStringLiteral("ansehen"))->text(), QStringLiteral("OK"));
    QVERIFY(!preis->isEnabled());
    QVERIFY(fenster.bonfeld()->toPlainText().contains(QStringLiteral(" Bon-Nr.:1  ")));
    QVERIFY(fenster.bonfeld()->toPlainText().contains(QString(40, QLatin1Char('#'))));
    QTest::keyClick(fenster.bonfeld(), Qt::Key_F11);
    QCOMPARE(fenster.aktionsknopf(QStringLiteral("ansehen"))->text(), QStringLiteral("Bons ansehen"));
    QVERIFY(preis->isEnabled());
    QCOMPARE(fenster.bonfeld()->toPlainText(), QString());
  }

  void beendenMitB() {
    Laden laden;
    Kasse& kasse = laden.kasse;
    const test::TempOrdner& ordner = laden.ordner;
    KassenFenster fenster(kasse);
    fenster.show();
    QVERIFY(QTest::qWaitForWindowExposed(&fenster));
    fenster.feld(0)->setFocus();
    QTest::keyClick(fenster.feld(0), Qt::Key_B);
    QVERIFY(!fenster.isVisible());
    QVERIFY(datei_vorhanden(ordner.pfad / "daten" / "abschluss"));
  }

  void beendenMitOffenemBonFragt() {
    Laden laden;
    Kasse& kasse = laden.kasse;
    QtDialoge& dialoge = laden.dialoge;
    const test::TempOrdner& ordner = laden.ordner;
    KassenFenster fenster(kasse);
    fenster.show();
    QVERIFY(QTest::qWaitForWindowExposed(&fenster));
    QLineEdit* preis = fenster.feld(0);
    preis->setFocus();
    QTest::keyClicks(preis, QStringLiteral("3,20"));
    QTest::keyClick(preis, Qt::Key_F5);
    const QString bon = fenster.bonfeld()->toPlainText();
    const auto journal = ordner.pfad / "Journal" / " 12- 2024.cvs";

    // B, the button and the window's close box all ask; "Nein" returns to the sale.
    const std::function<void()> wege[] = {
        [&] { QTest::keyClick(preis, Qt::Key_B); },
        [&] { fenster.aktionsknopf(QStringLiteral("command1_1"))->click(); },
        [&] {
          QVERIFY(!fenster.close());
          QTest::qWait(20);
        },
    };
    for (const auto& weg : wege) {
      dialoge.gezeigt.clear();
      dialoge.naechste_antworten = {false};
      weg();
      QCOMPARE(dialoge.gezeigt.size(), size_t{1});
      QCOMPARE(qt_text(dialoge.gezeigt[0].text),
               QStringLiteral("Der Bon ist noch offen. Bon abbrechen und Programm beenden?"));
      QVERIFY(fenster.isVisible());
      QCOMPARE(fenster.bonfeld()->toPlainText(), bon);
      QVERIFY(!datei_vorhanden(journal));
    }

    // The question's default button is "Nein": Enter alone keeps the sale.
    dialoge.gezeigt.clear();
    dialoge.automatisch = false;
    QTimer::singleShot(0, [] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      QVERIFY(box);
      QCOMPARE(box->defaultButton(), box->button(QMessageBox::No));
      QTest::keyClick(box, Qt::Key_Return);
    });
    fenster.aktionsknopf(QStringLiteral("command1_1"))->click();
    dialoge.automatisch = true;
    QVERIFY(fenster.isVisible());
    QCOMPARE(fenster.bonfeld()->toPlainText(), bon);

    // "Ja" by the close box: cancelled as F9 cancels (journal line, archive), then closed.
    dialoge.naechste_antworten = {true};
    fenster.close();
    QTRY_VERIFY(!fenster.isVisible());
    const auto zeilen = datei_lesen(journal);
    QVERIFY(zeilen && zeilen->find(";Abbruch ;-3,20;") != std::string::npos);
    const auto archiv = datei_lesen(ordner.pfad / "bons12-2024" / "bon12-11-2024.txt");
    QVERIFY(archiv && archiv->find("Bon-Abbruch") != std::string::npos);
    QVERIFY(datei_vorhanden(ordner.pfad / "daten" / "abschluss"));
  }
};

QTEST_MAIN(VerkaufTest)
#include "verkauf_test.moc"
