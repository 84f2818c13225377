// The printer window walked with real widgets: a pseudo-terminal is the only port that
// opens, the operating-system printers are a recording fake.
#include <QApplication>
#include <QFocusEvent>
#include <QtTest>

#include "base/dateien.h"
#include "platform/anschluss.h"
#include "platform/pty.h"
#include "settings/druckereinstellungen.h"
#include "settings/einstellungsdatei.h"
#include "support/fakes.h"
#include "support/geraete_fakes.h"
#include "ui/druckerfenster.h"

using namespace quovana;

class DruckerTest : public QObject {
  Q_OBJECT

 private:
  static void verlassen(QWidget* feld) {
    QFocusEvent aus(QEvent::FocusOut);
    QApplication::sendEvent(feld, &aus);
  }
  // Com1 is the terminal; every other port names a device that does not exist.
  static void karte(const test::KassenUmgebung& u, const test::Pty& pty) {
    std::string k = "Com1=" + pty.name + "\r\n";
    for (int i = 1; i < 10; ++i)
      k += std::string(port_namen[static_cast<size_t>(i)]) + "=" + (u.ordner.pfad / "fehlt").string() + "\r\n";
    test::port_karte(u.ordner.pfad, k);
  }

 private slots:
  void portWaehlenSpeichernUndWiederLesen() {
    test::KassenUmgebung u;
    test::Pty pty;
    karte(u, pty);
    PosixAnschluss port(u.ordner.pfad);
    test::FakeSystemDrucker system;
    DruckerFenster f(u.kasse, port, system, {"Courier New", "DejaVu Sans Mono"});
    f.show();
    QCOMPARE(f.windowTitle(), QStringLiteral("Drucker"));
    QCOMPARE(f.combo1()->count(), 2);
    QCOMPARE(f.combo1()->currentText(), QStringLiteral("Buero"));  // the current printer

    // Only the port that opens can be chosen.
    QVERIFY(f.option1(0)->isEnabled());
    QVERIFY(!f.option1(1)->isEnabled());
    QVERIFY(!f.option1(8)->isEnabled());
    QVERIFY(f.option2(0)->isEnabled());

    f.option1(0)->click();
    QVERIFY(f.check(2)->isChecked());
    QVERIFY(u.kasse.einst.drucker.modus == Druckermodus::direkt);
    QVERIFY(!f.check(4)->isEnabled());

    f.check(8)->click();
    f.option2(0)->click();
    f.check(3)->click();
    QCOMPARE(u.kasse.einst.drucker.display_port, 0);
    QVERIFY(u.kasse.einst.drucker.lade);

    // The number fields and their corrections.
    f.text(2)->clear();
    QTest::keyClicks(f.text(2), QStringLiteral("150"));
    QCOMPARE(f.text(2)->text(), QStringLiteral("135"));
    f.text(2)->clear();
    QTest::keyClicks(f.text(2), QStringLiteral("2.5x-"));
    QCOMPARE(f.text(2)->text(), QStringLiteral("2,5"));
    f.text(3)->clear();
    QTest::keyClicks(f.text(3), QStringLiteral("4"));
    verlassen(f.text(3));
    QCOMPARE(f.text(3)->text(), QStringLiteral("6"));
    f.text(4)->clear();
    QTest::keyClicks(f.text(4), QStringLiteral("1a2"));
    verlassen(f.text(4));
    QCOMPARE(f.text(4)->text(), QStringLiteral("10"));
    QCOMPARE(u.kasse.einst.drucker.vorschub, std::string("10"));

    f.combo2()->setCurrentIndex(1);
    emit f.combo2()->textActivated(f.combo2()->currentText());
    QCOMPARE(u.kasse.einst.drucker.schriftart, std::string("DejaVu Sans Mono"));

    f.command(1)->click();
    QVERIFY(!f.isVisible());
    QCOMPARE(u.dialoge.gezeigt.back().titel, w1252("Einstellungen übernehmen"));
    QCOMPARE(*datei_lesen(u.ordner.pfad / "daten" / "drucker.txt"),
             std::string("\r\n\"2,5\"\r\n6\r\nDejaVu Sans Mono\r\n"));  // the comma must not split it
    QCOMPARE(*datei_lesen(u.ordner.pfad / "DP.txt"), std::string(" 0 \r\n"));

    // A fresh till in the same folder reads it all back.
    test::KassenUmgebung v;
    v.umg.ordner = u.ordner.pfad;
    druck_einstellung_lesen(v.kasse, [](const std::string& s) { return s == "DejaVu Sans Mono"; });
    QVERIFY(laden(v.kasse).stand == Lesestand::gelesen);
    const DruckerOptionen& d = v.kasse.einst.drucker;
    QCOMPARE(d.verschiebung, std::string("2,5"));
    QCOMPARE(d.schriftgroesse, std::string("6"));
    QCOMPARE(d.port, std::string("Com1"));
    QCOMPARE(v.kasse.com, std::string("Com1"));
    QVERIFY(d.modus == Druckermodus::direkt);
    QVERIFY(d.lade);
    QCOMPARE(d.vorschub, std::string("10"));
    QCOMPARE(d.schriftart, std::string("DejaVu Sans Mono"));
    QCOMPARE(d.display_port, 0);
    QVERIFY(d.display_eigener_port);
  }

  void festerDruckerLoestDirektDruck() {
    test::KassenUmgebung u;
    test::Pty pty;
    karte(u, pty);
    PosixAnschluss port(u.ordner.pfad);
    test::FakeSystemDrucker system;
    DruckerFenster f(u.kasse, port, system, {});
    f.show();
    f.option1(0)->click();
    f.combo1()->setCurrentIndex(0);
    f.command(3)->click();
    QCOMPARE(f.text(1)->text(), QStringLiteral("Bondrucker"));
    QVERIFY(!f.check(1)->isChecked());
    QVERIFY(!f.check(2)->isChecked());
    QVERIFY(!f.option1(0)->isChecked());
    QVERIFY(u.kasse.einst.drucker.modus == Druckermodus::fest);

    f.check(1)->click();  // the standard printer empties the fixed one
    QCOMPARE(f.text(1)->text(), QString());

    f.command(4)->click();
    QCOMPARE(u.dialoge.gezeigt.back().titel, std::string("Schriftarten"));

    // Discarding writes nothing.
    f.command(2)->click();
    QVERIFY(!f.isVisible());
    QVERIFY(!datei_vorhanden(u.ordner.pfad / "daten" / "drucker.txt"));
  }

  // A printer file that cannot be written is reported, nothing claims success, and the window
  // stays open with the values typed, so they can be saved again.
  void fehlgeschlagenesSpeichernBehaeltDieWerte() {
    test::KassenUmgebung u;
    test::Pty pty;
    karte(u, pty);
    PosixAnschluss port(u.ordner.pfad);
    test::FakeSystemDrucker system;
    DruckerFenster f(u.kasse, port, system, {});
    f.show();
    f.option1(0)->click();
    schreibfehler_fuer_test = [](const std::filesystem::path& p) { return p.filename() == "drucker.txt"; };
    f.command(1)->click();
    schreibfehler_fuer_test = nullptr;
    QVERIFY(f.isVisible());
    QVERIFY(f.option1(0)->isChecked());
    QCOMPARE(u.kasse.einst.drucker.port, std::string("Com1"));
    for (const auto& e : u.dialoge.gezeigt)
      QVERIFY2(e.titel != w1252("Einstellungen übernehmen") || e.symbol == Symbol::kritisch, "success claimed");
    QCOMPARE(u.dialoge.gezeigt.back().symbol, Symbol::kritisch);
    QVERIFY(!datei_vorhanden(u.ordner.pfad / "daten" / "drucker.txt"));

    f.command(1)->click();  // the disk is back: the same values are stored
    QVERIFY(!f.isVisible());
    QVERIFY(datei_vorhanden(u.ordner.pfad / "daten" / "drucker.txt"));
  }
};

QTEST_MAIN(DruckerTest)
#include "drucker_test.moc"
