// The touch key: picture sets, access keys, layout, press and release, and what assistive
// technology sees of it.
#include "ui/touchknopf.h"

#include <QAccessible>
#include <QApplication>
#include <QSignalSpy>
#include <QTest>

using namespace quovana;

class TouchKnopfTest : public QObject {
  Q_OBJECT

 private slots:
  void bildsaetze() {
    struct Fall {
      const char* satz;
      Bildsatz erwartet;
    };
    const Fall faelle[] = {
        {"", {-1, -1}},  {"0", {-1, -1}}, {"1", {0, 1}},    {"3", {4, 5}},    {"7", {12, 13}},
        {"8", {15, 14}}, {"9", {16, 17}}, {"12", {22, 23}}, {"13", {24, 25}}, {"14", {0, 1}},
        {"20", {0, 1}},  {"x", {-1, -1}}, {" 5 ", {8, 9}},
    };
    for (const Fall& f : faelle) {
      const Bildsatz b = bildsatz_waehlen(QString::fromLatin1(f.satz));
      QVERIFY2(b == f.erwartet, f.satz);
    }
    // The up picture is the saturated colour, the down picture the pale one; set 8 swaps numbers.
    QCOMPARE(bildfarbe(15, false), bildfarbe(15, true));
    QVERIFY(bildfarbe(15, false).hsvSaturation() > bildfarbe(14, true).hsvSaturation());
    QVERIFY(bildfarbe(-1, false) != bildfarbe(-1, true));
    QVERIFY(doppelt_breit(24) && doppelt_breit(25) && !doppelt_breit(22));
  }

  void zugriffstasten() {
    QCOMPARE(zugriffstaste(QStringLiteral("&Zurück")), QChar(u'Z'));
    QCOMPARE(zugriffstaste(QStringLiteral("Nur &Speichern")), QChar(u'S'));
    QCOMPARE(zugriffstaste(QStringLiteral("Drucken && &Speichern")), QChar(u'S'));
    QVERIFY(zugriffstaste(QStringLiteral("A && B")).isNull());
    QVERIFY(zugriffstaste(QStringLiteral("Ende&")).isNull());
    QVERIFY(zugriffstaste(QStringLiteral("Weiter")).isNull());
    QCOMPARE(sichtbare_beschriftung(QStringLiteral("&Drucken+Speichern")), QStringLiteral("Drucken+Speichern"));
    QCOMPARE(sichtbare_beschriftung(QStringLiteral("A && B")), QStringLiteral("A & B"));
    QCOMPARE(sichtbare_beschriftung(QStringLiteral("letzten Bon\r\ndrucken")), QStringLiteral("letzten Bon\ndrucken"));
  }

  void lage() {
    // Icon and caption centred together when they fit.
    Knopflage l = knopf_lage(QSize(100, 80), QSize(32, 32), 20);
    QCOMPARE(l.bild, QRect(34, 14, 32, 32));
    QCOMPARE(l.beschriftung.top(), 46);
    QCOMPARE(l.beschriftung.width(), 100);
    // Without icon the caption stands in the middle.
    QCOMPARE(knopf_lage(QSize(100, 60), QSize(), 20).beschriftung.top(), 20);
    // Icon and caption do not fit: the caption's top is half the height.
    l = knopf_lage(QSize(100, 50), QSize(32, 40), 20);
    QCOMPARE(l.beschriftung.top(), 25);
    l = knopf_lage(QSize(100, 30), QSize(), 28);
    QCOMPARE(l.beschriftung.top(), 15);
    // Caption colours by state.
    QCOMPARE(beschriftungsfarbe(true, false, Qt::blue), QColor(Qt::blue));
    QCOMPARE(beschriftungsfarbe(false, true, Qt::blue), QColor(192, 188, 188));
    QCOMPARE(beschriftungsfarbe(false, false, Qt::blue), QColor(200, 200, 200));
  }

  void druckenUndLoslassen() {
    TouchKnopf k(QStringLiteral("&Zurück"));
    k.setze_bildsatz(QStringLiteral("8"));
    k.resize(120, 60);
    k.show();
    QVERIFY(QTest::qWaitForWindowExposed(&k));
    k.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&k));
    QSignalSpy klicks(&k, &TouchKnopf::clicked);
    QCOMPARE(k.gezeigtes_bild(), 15);
    QTest::mousePress(&k, Qt::LeftButton, {}, QPoint(60, 30));
    QCOMPARE(k.gezeigtes_bild(), 14);
    QCOMPARE(klicks.count(), 0);  // nothing happens before the release
    QTest::mouseRelease(&k, Qt::LeftButton, {}, QPoint(60, 30));
    QCOMPARE(k.gezeigtes_bild(), 15);
    QCOMPARE(klicks.count(), 1);
    // Set switching takes effect at once.
    k.setze_bildsatz(QStringLiteral("20"));
    QCOMPARE(k.gezeigtes_bild(), 0);
    // The access key clicks it (after showing the key down for a moment).
    QTest::keyClick(&k, Qt::Key_Z, Qt::AltModifier);
    QTRY_COMPARE(klicks.count(), 2);

    // Disabled: no down picture, no click, the caption turns grey.
    k.setEnabled(false);
    QCOMPARE(k.aktuelle_beschriftungsfarbe(), QColor(192, 188, 188));
    QTest::mousePress(&k, Qt::LeftButton, {}, QPoint(60, 30));
    QCOMPARE(k.gezeigtes_bild(), 0);
    QTest::mouseRelease(&k, Qt::LeftButton, {}, QPoint(60, 30));
    QCOMPARE(klicks.count(), 2);
    k.resize(130, 60);
    QCOMPARE(k.aktuelle_beschriftungsfarbe(), QColor(200, 200, 200));
  }

  void fuerHilfsmittel() {
    QWidget fenster;
    auto* k = new TouchKnopf(QStringLiteral("&Drucken+Speichern "), &fenster);
    k->setze_tastenbeschriftung(QStringLiteral("F12"));
    fenster.show();
    QVERIFY(QTest::qWaitForWindowExposed(&fenster));
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(k);
    QVERIFY(a);
    QCOMPARE(a->role(), QAccessible::Button);
    QCOMPARE(a->text(QAccessible::Name), QStringLiteral("Drucken+Speichern"));
    QVERIFY(!a->state().disabled);
    QAccessibleActionInterface* aktion = a->actionInterface();
    QVERIFY(aktion);
    QVERIFY(aktion->actionNames().contains(QAccessibleActionInterface::pressAction()));
    QSignalSpy klicks(k, &TouchKnopf::clicked);
    aktion->doAction(QAccessibleActionInterface::pressAction());
    QCOMPARE(klicks.count(), 1);
    k->setEnabled(false);
    QVERIFY(a->state().disabled);
    aktion->doAction(QAccessibleActionInterface::pressAction());
    QCOMPARE(klicks.count(), 1);
  }
};

QTEST_MAIN(TouchKnopfTest)
#include "touchknopf_test.moc"
