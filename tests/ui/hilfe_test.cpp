// The keyboard help window: its picture names exactly the keys the till understands.
#include "ui/hilfe.h"

#include <QApplication>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QSvgRenderer>
#include <QTest>

using namespace quovana;

class HilfeTest : public QObject {
  Q_OBJECT

 private slots:
  void bildMitDenRotenTasten() {
    const QByteArray svg = tastatur_svg();
    QSvgRenderer bild(svg);
    QVERIFY(bild.isValid());
    QStringList rot;
    const QRegularExpression marke(QStringLiteral("<text class=\"taste\"[^>]*>([^<]*)</text>"));
    for (const auto& m : marke.globalMatch(QString::fromUtf8(svg))) rot << m.captured(1);
    QCOMPARE(rot.size(), 15);
    QStringList erwartet = hilfe_tasten();
    rot.sort();
    erwartet.sort();
    QCOMPARE(rot, erwartet);
  }

  void schliessenBringtDieKasse() {
    Hilfe hilfe;
    QCOMPARE(hilfe.windowTitle(), QStringLiteral("Hilfe"));
    hilfe.show();
    QVERIFY(QTest::qWaitForWindowExposed(&hilfe));
    QSignalSpy geschlossen(&hilfe, &Hilfe::geschlossen);
    hilfe.close();
    QVERIFY(!hilfe.isVisible());
    QCOMPARE(geschlossen.count(), 1);
  }
};

QTEST_MAIN(HilfeTest)
#include "hilfe_test.moc"
