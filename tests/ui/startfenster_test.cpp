// The start window, and a sale worked only with the touch keys.
#include "ui/startfenster.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTest>

#include "base/dateien.h"
#include "base/zahltext.h"
#include "register/kasse.h"
#include "register/kasse_laden.h"
#include "support/fakes.h"
#include "ui/dialoge_qt.h"
#include "ui/kassenfenster.h"
#include "ui/touchknopf.h"

using namespace quovana;

namespace {

// The rates are given in hundredths of a percent, so 1900 and 700 appear in the VAT field as 19
// and 7.
Startwerte deutschland() {
  Startwerte w;
  w.landname = "Deutschland";
  w.waehrung = "EUR";
  w.dezimal = ",";
  w.land = land_suchen(w.landname);
  w.asatza = 1900;
  w.bsatzb = 700;
  return w;
}

// The dialogs answer themselves, so no message box waits for input; the register is started before
// the firm name is set and it is loaded.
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

// Checks that the key is enabled before clicking, because a click on a disabled key does nothing
// and the failure would surface only later; a failed check returns from this helper alone, but the
// test is still marked failed.
void tippen(TouchKnopf* k) {
  QVERIFY(k->isEnabled());
  QTest::mouseClick(k, Qt::LeftButton, {}, k->rect().center());
}

}  // namespace

class StartfensterTest : public QObject {
  Q_OBJECT

 private slots:
  // The drawn flags go to Qt's test cache folder, never into the user's own.
  void initTestCase() {
    // Test mode points QStandardPaths at Qt's test folders, and emptying the cache makes the first
    // window draw each flag anew, so the file check below proves it was written.
    QStandardPaths::setTestModeEnabled(true);
    QDir(flaggen_zwischenspeicher()).removeRecursively();
  }

  void zeigtLandFlaggenUndSaetze() {
    StartFenster start(deutschland());
    start.show();
    QVERIFY(QTest::qWaitForWindowExposed(&start));
    QCOMPARE(start.landfeld()->text(), QStringLiteral("Deutschland"));
    QVERIFY(!start.grosse_flagge()->pixmap().isNull());
    // A drawn flag is kept and the same picture comes back from the cache.
    const QString kopie = flaggen_zwischenspeicher() + QStringLiteral("/at-32x24.argb");
    QVERIFY2(QFile::exists(kopie), qPrintable(kopie));
    const auto bild = [](const QPixmap& p) { return p.toImage().convertToFormat(QImage::Format_ARGB32); };
    // Both pictures are converted to ARGB32 so a difference in pixel format alone cannot fail the
    // comparison; slot 3 of the row is Austria.
    QCOMPARE(bild(flagge("AT", QSize(32, 24))), bild(start.flaggenreihe()[3]->pixmap()));
    for (QLabel* f : start.flaggenreihe()) QVERIFY2(!f->pixmap().isNull(), qPrintable(f->accessibleName()));
    QCOMPARE(start.flaggenreihe()[3]->accessibleName(), QStringLiteral("Österreich"));
    QCOMPARE(start.waehrungsfeld()->text(), QStringLiteral("EUR"));
    QCOMPARE(start.dezimalfeld()->text(), QStringLiteral(","));
    QCOMPARE(start.mwstfeld()->text(), QStringLiteral(" 19 /  7 / 0"));
    QCOMPARE(start.mwstfeld()->accessibleName(), QStringLiteral("MWSt.-Sätze"));
    // Until fertig is called only the waiting text shows, while the firm line and the continue
    // button stay hidden.
    QCOMPARE(start.status(1)->text(), QStringLiteral("Bitte warten ...      Daten werden geladen ..."));
    QVERIFY(start.status(1)->isVisible());
    QVERIFY(!start.status(0)->isVisible());
    QVERIFY(!start.weiter_knopf()->isVisible());

    // A country outside the table: no flag, rates 0.
    Startwerte fremd;
    fremd.landname = "United States";
    StartFenster anderes(fremd);
    QVERIFY(anderes.grosse_flagge()->pixmap().isNull());
    QCOMPARE(anderes.mwstfeld()->text(), QStringLiteral(" 0 /  0 / 0"));
  }

  void weiterUndTasteBringenDieKasse() {
    Laden laden;
    KassenFenster fenster(laden.kasse);
    StartFenster start(deutschland());
    connect(&start, &StartFenster::kasse_gewuenscht, &fenster, [&] { fenster.show(); });
    start.show();
    QVERIFY(QTest::qWaitForWindowExposed(&start));
    // Keys before the till is ready do nothing.
    QTest::keyClick(&start, Qt::Key_Space);
    QVERIFY(start.isVisible());
    QVERIFY(!fenster.isVisible());

    start.fertig(fenster.windowTitle(), QStringLiteral("Baeckerei Beispiel"));
    QCOMPARE(start.titelzeile()->text(), QStringLiteral("Quovana V. 25.1"));
    QCOMPARE(start.status(0)->text(), QStringLiteral("Baeckerei Beispiel"));
    QVERIFY(start.weiter_knopf()->isVisible());
    tippen(start.weiter_knopf());
    QVERIFY(!start.isVisible());
    QVERIFY(fenster.isVisible());

    fenster.hide();
    start.show();
    QVERIFY(QTest::qWaitForWindowExposed(&start));
    // Once the register is ready, any key brings it up, not only the button.
    QTest::keyClick(&start, Qt::Key_A);
    QVERIFY(!start.isVisible());
    QVERIFY(fenster.isVisible());
  }

  void verkaufNurMitTouchTasten() {
    Laden laden;
    KassenFenster fenster(laden.kasse);
    fenster.show();
    QVERIFY(QTest::qWaitForWindowExposed(&fenster));
    // 2 x 1,25 in F5, 3,50 in F6, pay twice (the total is proposed as given amount).
    for (int z : {2}) tippen(fenster.zahlknopf(z));
    tippen(fenster.zahlknopf(11));
    for (int z : {1, 10, 2, 5}) tippen(fenster.zahlknopf(z));
    tippen(fenster.gruppenknopf(0));
    for (int z : {3, 10, 5}) tippen(fenster.zahlknopf(z));
    tippen(fenster.gruppenknopf(1));
    QCOMPARE(fenster.feld(2)->text(), QStringLiteral("6,00"));
    // The first F3 opens the payment with the total proposed as the given amount, and the second
    // F3 completes it with nothing to give back.
    tippen(fenster.aktionsknopf(QStringLiteral("F3")));
    QCOMPARE(fenster.feld(3)->text(), QStringLiteral("6,00"));
    tippen(fenster.aktionsknopf(QStringLiteral("F3")));
    QVERIFY(laden.dialoge.gezeigt.empty());

    const QStringList zeilen = fenster.bonfeld()->toPlainText().split(QLatin1Char('\n'));
    QVERIFY(zeilen.contains(QStringLiteral(" 2     x    1,25")));
    QVERIFY(zeilen.contains(QStringLiteral(" Ware 19%                         2,50 a")));
    QVERIFY(zeilen.contains(QStringLiteral(" Ware 7%                          3,50 b")));
    QVERIFY(zeilen.contains(QStringLiteral(" Bon-Nr.:1  11.12.2024    14:03:22")));
    // The closing file holds amounts in cents, one per line: 250 and 350 for the first two groups,
    // six zeros for the rest, then their sum of 600 and then 1.
    QCOMPARE(*datei_lesen(laden.ordner.pfad / "daten" / "abschluss"),
             std::string("250\r\n350\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n600\r\n1\r\n"));
  }

  void feldernamenFuerHilfsmittel() {
    Laden laden;
    KassenFenster fenster(laden.kasse);
    const QString namen[5] = {QStringLiteral("Einzelpreis"), QStringLiteral("Anzahl"), QStringLiteral("Gesamt"),
                              QStringLiteral("Gegeben"), QStringLiteral("Rückgeld")};
    // The five fields, in index order, carry these accessible names.
    for (int i = 0; i < 5; ++i) QCOMPARE(fenster.feld(i)->accessibleName(), namen[i]);
    QCOMPARE(fenster.windowTitle(), fenster.versionslabel()->text());
    QCOMPARE(fenster.gruppenknopf(0)->tastenbeschriftung(), QStringLiteral("F5"));
    QCOMPARE(fenster.aktionsknopf(QStringLiteral("F3"))->buttonset(), QStringLiteral("9"));
    QCOMPARE(fenster.aktionsknopf(QStringLiteral("unbar"))->bildsatz(), (Bildsatz{15, 14}));
  }

  void farbeTxtGibtDenHintergrund() {
    Laden mit_farbe;
    // The colour file is written before the window is built, which shows the window reads it when
    // it is constructed; three comma-separated numbers give red, green and blue.
    QVERIFY(datei_schreiben(mit_farbe.ordner.pfad / "farbe.txt", "255,255,255\r\n"));
    KassenFenster weiss(mit_farbe.kasse);
    QCOMPARE(weiss.findChild<QWidget*>(QStringLiteral("Hintergrund"))->palette().color(QPalette::Window),
             QColor(0xFF, 0xFF, 0xFF));
    // Two numbers only: the default colour stays.
    Laden kaputt;
    QVERIFY(datei_schreiben(kaputt.ordner.pfad / "farbe.txt", "255,255\r\n"));
    KassenFenster normal(kaputt.kasse);
    // With only two numbers the file is ignored and the window keeps its default background.
    QCOMPARE(normal.findChild<QWidget*>(QStringLiteral("Hintergrund"))->palette().color(QPalette::Window),
             QColor(0xE2, 0xEF, 0xFE));
  }
};

QTEST_MAIN(StartfensterTest)
#include "startfenster_test.moc"
