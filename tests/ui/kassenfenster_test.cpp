#include "ui/kassenfenster.h"

#include <QAccessible>
#include <QApplication>
#include <QSignalSpy>
#include <QTest>

#include "platform/text.h"
#include "register/kasse.h"
#include "support/fakes.h"
#include "ui/dialoge_qt.h"

using namespace quovana;

class KassenfensterTest : public QObject {
  Q_OBJECT

 private slots:
  void mengePreisUndGruppeBuchenZweiZeilen() {
    test::FakeDienste<QtDialoge> d;
    d.dialoge.automatisch = true;
    Kasse kasse;
    kasse_starten(kasse, d.umg, 1900, 700);
    KassenFenster fenster(kasse);
    fenster.show();
    QVERIFY(QTest::qWaitForWindowExposed(&fenster));

    QLineEdit* preis = fenster.feld(0);
    preis->setFocus();
    QTest::keyClick(preis, Qt::Key_3);
    QTest::keyClick(preis, Qt::Key_X);
    QCOMPARE(fenster.feld(1)->text(), QStringLiteral("3"));
    QCOMPARE(preis->text(), QString());
    QTest::keyClicks(preis, QStringLiteral("2,50"));
    QCOMPARE(preis->text(), QStringLiteral("2,50"));
    QTest::keyClick(preis, Qt::Key_F5);

    const QStringList zeilen = fenster.bonfeld()->toPlainText().split(QLatin1Char('\n'));
    QVERIFY(zeilen.size() >= 4);
    QCOMPARE(zeilen.at(2), QStringLiteral(" 3     x    2,50"));
    QCOMPARE(zeilen.at(3), QStringLiteral(" Ware 19%                         7,50 a"));
    QCOMPARE(fenster.feld(2)->text(), QStringLiteral("7,50"));
    QCOMPARE(fenster.feld(1)->text(), QStringLiteral("1"));
    QVERIFY(d.dialoge.gezeigt.empty());

    // The touch group key books through the same dispatch.
    fenster.zahlknopf(1)->click();
    fenster.gruppenknopf(1)->click();
    QVERIFY(fenster.bonfeld()->toPlainText().contains(QStringLiteral(" Ware 7%                          1,00 b")));
    QCOMPARE(fenster.feld(2)->text(), QStringLiteral("8,50"));
    QCOMPARE(fenster.gruppenknopf(0)->text(), QStringLiteral("Ware 19%"));
  }

  void freigabeOhneDruckImFeldWirdVerworfen() {
    test::FakeDienste<QtDialoge> d;
    d.dialoge.automatisch = true;
    Kasse kasse;
    kasse_starten(kasse, d.umg, 1900, 700);
    KassenFenster fenster(kasse);
    QSignalSpy artikelfenster(&fenster, &KassenFenster::artikelfenster_gewuenscht);
    fenster.show();
    QVERIFY(QTest::qWaitForWindowExposed(&fenster));
    QLineEdit* preis = fenster.feld(0);
    preis->setFocus();

    // The Enter that closed a message box: its press went elsewhere, only the release arrives.
    QTest::keyRelease(preis, Qt::Key_Return);
    QTest::keyRelease(preis, Qt::Key_F5);
    QCOMPARE(artikelfenster.count(), 0);
    QCOMPARE(fenster.bonfeld()->toPlainText(), QString());

    // A press in another field does not license the release in the price field.
    QTest::keyClicks(preis, QStringLiteral("2"));
    QTest::keyPress(fenster.feld(1), Qt::Key_F5);
    QTest::keyRelease(preis, Qt::Key_F5);
    QCOMPARE(fenster.feld(2)->text(), QString());

    // Press and release in the same field still book.
    QTest::keyClick(preis, Qt::Key_F5);
    QCOMPARE(fenster.feld(2)->text(), QStringLiteral("2,00"));
    // Enter on the empty price field looks nothing up; with a code it does.
    QTest::keyClick(preis, Qt::Key_Return);
    QCOMPARE(artikelfenster.count(), 0);
    QTest::keyClicks(preis, QStringLiteral("4711"));
    QTest::keyClick(preis, Qt::Key_Return);
    QCOMPARE(artikelfenster.count(), 1);
  }

  void abgelehnteZeileUndAusgabefelder() {
    test::FakeDienste<QtDialoge> d;
    d.dialoge.automatisch = true;
    Kasse kasse;
    kasse_starten(kasse, d.umg, 1900, 700);
    KassenFenster fenster(kasse);
    fenster.show();
    QVERIFY(QTest::qWaitForWindowExposed(&fenster));
    QLineEdit* preis = fenster.feld(0);
    preis->setFocus();
    QTest::keyClicks(preis, QStringLiteral("4,69"));
    QTest::keyClick(preis, Qt::Key_F5);

    // After "Maximalbetrag überschritten" the screen still shows the receipt it keeps.
    QTest::keyClicks(preis, QStringLiteral("99999999"));
    QTest::keyClick(preis, Qt::Key_F5);
    QCOMPARE(d.dialoge.gezeigt.size(), size_t{1});
    QCOMPARE(fenster.feld(2)->text(), QStringLiteral("4,69"));
    QVERIFY(fenster.aktionsknopf(QStringLiteral("F3"))->isEnabled());
    QVERIFY(fenster.bonfeld()->toPlainText().contains(QStringLiteral("4,69")));
    QTest::keyClicks(preis, QStringLiteral("1"));
    QTest::keyClick(preis, Qt::Key_F5);
    QCOMPARE(fenster.feld(2)->text(), QStringLiteral("5,69"));

    // Total and change are outputs: out of the Tab chain, and typing there changes nothing.
    // The given amount joins only with the payment.
    for (int i : {2, 3, 4}) {
      QCOMPARE(fenster.feld(i)->focusPolicy(), Qt::NoFocus);
      QVERIFY(fenster.feld(i)->isReadOnly());
      QTest::keyClicks(fenster.feld(i), QStringLiteral("99"));
    }
    QCOMPARE(fenster.feld(2)->text(), QStringLiteral("5,69"));
    QCOMPARE(fenster.feld(3)->text(), QString());
    preis->setFocus();
    QTest::keyClick(preis, Qt::Key_F3);
    QLineEdit* gegeben = fenster.feld(3);
    QVERIFY(gegeben->hasFocus());
    QVERIFY(!gegeben->isReadOnly());
    QVERIFY(gegeben->focusPolicy() & Qt::TabFocus);
    // Too little given shows the change in red, enough again in its normal colour.
    QTest::keyClicks(gegeben, QStringLiteral("1"));
    QCOMPARE(fenster.feld(4)->palette().color(QPalette::Base), QColor(0xFF, 0x00, 0x00));
    QTest::keyClicks(gegeben, QStringLiteral("0"));
    QCOMPARE(fenster.feld(4)->text(), QStringLiteral("4,31"));
    QCOMPARE(fenster.feld(4)->palette().color(QPalette::Base), QColor(0xC0, 0xFF, 0xFF));
    QTest::keyClick(gegeben, Qt::Key_F3);
    QCOMPARE(gegeben->focusPolicy(), Qt::NoFocus);
    QCOMPARE(d.dialoge.gezeigt.size(), size_t{1});
  }

  void zugangsnamenDerKasse() {
    test::FakeDienste<QtDialoge> d;
    Kasse kasse;
    kasse_starten(kasse, d.umg, 1900, 700);
    KassenFenster fenster(kasse);
    fenster.show();
    QVERIFY(QTest::qWaitForWindowExposed(&fenster));
    auto name = [](QObject* o) { return QAccessible::queryAccessibleInterface(o)->text(QAccessible::Name); };
    QCOMPARE(name(fenster.bonfeld()), QStringLiteral("Bon"));
    QCOMPARE(name(fenster.infozeile()), QStringLiteral("Hinweiszeile"));
    QCOMPARE(name(fenster.feld(2)), QStringLiteral("Gesamt"));
    // The keys announce what acts: the plain letters.
    auto beschreibung = [](QObject* o) {
      return QAccessible::queryAccessibleInterface(o)->text(QAccessible::Description);
    };
    QCOMPARE(beschreibung(fenster.aktionsknopf(QStringLiteral("command1_0"))), QStringLiteral("Taste e"));
    QCOMPARE(beschreibung(fenster.aktionsknopf(QStringLiteral("command1_1"))), QStringLiteral("Taste b"));
    // Every control a user reaches carries a name.
    for (QWidget* w : fenster.findChildren<QWidget*>()) {
      if (!w->isVisibleTo(&fenster)) continue;
      QAccessibleInterface* i = QAccessible::queryAccessibleInterface(w);
      if (!i) continue;
      const QAccessible::Role r = i->role();
      if (r != QAccessible::EditableText && r != QAccessible::StaticText && r != QAccessible::Button &&
          r != QAccessible::CheckBox)
        continue;
      QVERIFY2(!i->text(QAccessible::Name).trimmed().isEmpty(), qPrintable(w->objectName()));
    }
  }

  void bonfeldHatFesteVierzigSpalten() {
    test::FakeDienste<QtDialoge> d;
    Kasse kasse;
    kasse_starten(kasse, d.umg, 1900, 700);
    KassenFenster fenster(kasse);
    QCOMPARE(fenster.bonfeld()->lineWrapMode(), QPlainTextEdit::NoWrap);
    QVERIFY(QFontInfo(fenster.bonfeld()->font()).fixedPitch());
  }

  // A 768-line screen under a window manager: the buttons give up height until the window,
  // status line included, fits below the title bar; never below the touch minimum.
  void passtUnterDieTitelleiste() {
    test::FakeDienste<QtDialoge> d;
    Kasse kasse;
    kasse_starten(kasse, d.umg, 1900, 700);
    KassenFenster fenster(kasse);
    const int vorher = fenster.minimumSizeHint().height();
    const int ziel = vorher - 40;
    fenster.in_hoehe_einpassen(ziel);
    QVERIFY2(fenster.minimumSizeHint().height() <= ziel, qPrintable(QString::number(fenster.minimumSizeHint().height())));
    for (auto* b : fenster.findChildren<TouchKnopf*>()) QVERIFY(b->minimumHeight() >= KassenFenster::knopf_mindesthoehe);
    // No room at all: the buttons stop at the minimum and the call returns.
    fenster.in_hoehe_einpassen(100);
    for (auto* b : fenster.findChildren<TouchKnopf*>())
      QCOMPARE(b->minimumHeight(), KassenFenster::knopf_mindesthoehe);
    QVERIFY(fenster.minimumSizeHint().height() > 100);
  }
};

QTEST_MAIN(KassenfensterTest)
#include "kassenfenster_test.moc"
