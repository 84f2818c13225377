// Window scaling by the screen's factors, and the topmost switch.
#include "ui/skalieren.h"

#include <QApplication>
#include <QLabel>
#include <QTest>
#include <QVBoxLayout>

#include "ui/touchknopf.h"

using namespace quovana;

// Screen factors are measured against 1024 x 768: fx is width / 1024 and fy is height / 768, so
// 1280 x 1024 gives 1.25 and 1.3333 and 800 x 600 gives 0.78125 for both.
class SkalierenTest : public QObject {
  Q_OBJECT

 private slots:
  void faktoren() {
    Skalierung s = skalierung_fuer(QSize(1024, 768));
    QCOMPARE(s.fx, 1.0);
    QCOMPARE(s.fy, 1.0);
    s = skalierung_fuer(QSize(1280, 1024));
    QCOMPARE(s.fx, 1.25);
    // The factor 1024 / 768 is not exact in binary, so fy is checked within a tolerance.
    QVERIFY(qAbs(s.fy - 1.3333) < 0.0001);
    // On 800 x 600 a control 1500 twips wide becomes 1171.875 twips, a 12-point font 9.375.
    s = skalierung_fuer(QSize(800, 600));
    // Each coordinate is multiplied by 0.78125: 300 becomes 234.375, 150 becomes 117.1875 and 450
    // becomes 351.5625.
    QCOMPARE(skaliert(QRectF(300, 150, 1500, 450), s), QRectF(234.375, 117.1875, 1171.875, 351.5625));
    QCOMPARE(schrift_skaliert(12, s), 9.375);
    // A line on 1280 x 1024.
    const QLineF l = skaliert(QLineF(315, 3510, 5175, 3510), skalierung_fuer(QSize(1280, 1024)));
    QCOMPARE(l.x1(), 393.75);
    QVERIFY(qAbs(l.y1() - 4680) < 1e-9);
    QCOMPARE(l.x2(), 6468.75);
    QVERIFY(qAbs(l.y2() - 4680) < 1e-9);
  }

  void fensterUndSteuerelemente() {
    QWidget fenster;
    fenster.setGeometry(100, 80, 400, 300);
    QFont f = fenster.font();
    f.setPointSizeF(12);
    fenster.setFont(f);
    auto* frei = new QLabel(QStringLiteral("frei"), &fenster);
    frei->setGeometry(40, 30, 200, 60);
    auto* knopf = new TouchKnopf(QStringLiteral("Weiter"), &fenster);
    knopf->setGeometry(200, 200, 100, 40);
    auto* eigen = new QLabel(QStringLiteral("eigene Schrift"), &fenster);
    QFont gross = eigen->font();
    gross.setPointSizeF(24);
    eigen->setFont(gross);

    skalieren(&fenster, skalierung_fuer(QSize(1280, 1024)));
    // Pixel geometry is rounded to the nearest integer: y 80 times 1.3333 is 106.67 and becomes
    // 107, and the button's 40 high becomes 53.33 and then 53.
    QCOMPARE(fenster.geometry(), QRect(125, 107, 500, 400));
    QCOMPARE(frei->geometry(), QRect(50, 40, 250, 80));
    QCOMPARE(knopf->geometry(), QRect(250, 267, 125, 53));
    // Every font by the vertical factor, once: inherited sizes follow the window's.
    QCOMPARE(fenster.font().pointSizeF(), 16.0);
    QCOMPARE(frei->font().pointSizeF(), 16.0);
    QCOMPARE(eigen->font().pointSizeF(), 32.0);
    // Each scaling call appends one blank to a touch key's caption, whatever the factor.
    QCOMPARE(knopf->caption(), QStringLiteral("Weiter "));

    // At the design size nothing moves, but a touch key's caption gains one more blank.
    skalieren(&fenster, skalierung_fuer(QSize(1024, 768)));
    // Factor 1 leaves the geometry set by the previous call.
    QCOMPARE(fenster.geometry(), QRect(125, 107, 500, 400));
    QCOMPARE(knopf->caption(), QStringLiteral("Weiter  "));
  }

  void imLayoutNurSchriftUndMindestgroesse() {
    QWidget fenster;
    auto* layout = new QVBoxLayout(&fenster);
    auto* knopf = new TouchKnopf(QStringLiteral("OK "), &fenster);
    knopf->setMinimumSize(120, 56);
    layout->addWidget(knopf);
    skalieren(&fenster, skalierung_fuer(QSize(800, 600)));
    // Inside a layout only the minimum size is scaled: 120 times 0.78125 is 93.75 and becomes 94,
    // and 56 gives 43.75 and becomes 44.
    QCOMPARE(knopf->minimumSize(), QSize(94, 44));
    QCOMPARE(knopf->caption(), QStringLiteral("OK  "));
  }

  // Changing window flags in Qt hides a shown window, so visibility and size are checked after
  // each switch.
  void vornSchaltetNurUm() {
    QWidget fenster;
    fenster.setGeometry(50, 60, 300, 200);
    fenster.show();
    QVERIFY(QTest::qWaitForWindowExposed(&fenster));
    vorn(&fenster, false);
    QVERIFY(!fenster.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    QVERIFY(fenster.isVisible());
    vorn(&fenster, true);
    QVERIFY(fenster.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    QVERIFY(fenster.isVisible());
    QCOMPARE(fenster.geometry().size(), QSize(300, 200));
    vorn(&fenster, false);
    QVERIFY(!fenster.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    QVERIFY(fenster.isVisible());
  }

  // The dialog holds the stay-on-top flag while it is active; activating another window or hiding
  // the dialog clears it.
  void dialogVornNurSolangeErAktivIst() {
    QWidget kasse;
    QWidget dialog;
    vorn_bei_aktivierung(&dialog);
    kasse.show();
    dialog.show();
    dialog.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    QVERIFY(dialog.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    kasse.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&kasse));
    QVERIFY(!dialog.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    dialog.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    QVERIFY(dialog.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    dialog.hide();
    QVERIFY(!dialog.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
  }
};

QTEST_MAIN(SkalierenTest)
#include "skalieren_test.moc"
