// The back-office windows on the test screen, scaled as the program scales them: each fits
// the screen, can be left by Escape and its close button, takes the keys when it opens and
// gives them back when it closes, has touch-sized buttons, and names every control for
// assistive technology without two controls sharing a name.
#include <QAccessible>
#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>

#include "articles/artikelverwaltung.h"
#include "platform/text.h"
#include "register/kasse_laden.h"
#include "support/fakes.h"
#include "support/geraete_fakes.h"
#include "ui/abschlussfenster.h"
#include "ui/artikelfenster.h"
#include "ui/bonansicht.h"
#include "ui/dialoge_qt.h"
#include "ui/druckerfenster.h"
#include "ui/einstellungsfenster.h"
#include "ui/fensterrahmen.h"
#include "ui/firmendatenfenster.h"
#include "ui/hilfe.h"
#include "ui/journalfenster.h"
#include "ui/kassenfenster.h"
#include "ui/skalieren.h"
#include "ui/uebersichtfenster.h"
#include "ui/zugang.h"
#include "ui/zusatzfenster.h"

using namespace quovana;

namespace {

struct Laden : test::FakeDienste<QtDialoge> {
  Kasse kasse;
  ArtikelVerwaltung artikel;
  test::FakeAnschluss port;
  test::FakeSystemDrucker system;
  Laden() {
    dialoge.automatisch = true;
    std::filesystem::create_directories(ordner.pfad / "daten");
    kasse_starten(kasse, umg, 1900, 700);
    kasse_laden(kasse);
    test::bedienen(kasse);
    kasse.artikel = &artikel;
  }
};

// Every back-office window, built and scaled as the program does it.
struct Backoffice {
  Laden l;
  std::function<void(const std::function<void()>&)> direkt = [](const std::function<void()>& a) { a(); };
  EinstellungsFenster einstellungen{l.kasse, nullptr};
  Hilfe hilfe;
  DruckerFenster drucker{l.kasse, l.port, l.system, {"Liberation Mono"}};
  ArtikelFenster artikel{l.artikel, l.kasse, direkt};
  JournalFenster journal{l.kasse, l.system};
  UebersichtFenster uebersicht{l.kasse};
  AbschlussFenster abschluss{l.kasse, nullptr, nullptr};
  ZusatzFenster zusatz{l.kasse, direkt};

  struct Eintrag {
    QWidget* fenster;
    QAbstractButton* schliessen;
  };
  std::vector<Eintrag> alle() {
    return {{&einstellungen, einstellungen.knopf(EinstellungsFenster::Knopf::zurueck)},
            {einstellungen.firmendaten(), einstellungen.firmendaten()->abbruch_knopf()},
            {&hilfe, hilfe.zurueck()},
            {&drucker, drucker.command(2)},
            {&artikel, artikel.knopf(QStringLiteral("abbruch"))},
            {&journal, journal.schliessen()},
            {&uebersicht, uebersicht.abbrechen()},
            {&abschluss, abschluss.zurueck()},
            {&zusatz, zusatz.abbrechen()}};
  }
  Backoffice() {
    for (auto& e : alle()) {
      skalieren(e.fenster, bildschirm_skalierung(e.fenster));
      felder_benennen(e.fenster);
    }
  }
};

bool ist_bedienelement(QAccessible::Role r) {
  switch (r) {
    case QAccessible::PushButton:
    case QAccessible::CheckBox:
    case QAccessible::RadioButton:
    case QAccessible::EditableText:
    case QAccessible::ComboBox:
    case QAccessible::Table:
    case QAccessible::List:
    case QAccessible::SpinBox:
      return true;
    default:
      return false;
  }
}

bool in_rollflaeche(const QWidget* w) {
  for (const QWidget* p = w; p; p = p->parentWidget())
    if (qobject_cast<const Rollflaeche*>(p)) return true;
  return false;
}

bool zeigen(QWidget* w) {
  w->show();
  w->raise();
  w->activateWindow();
  return QTest::qWaitForWindowActive(w);
}

}  // namespace

class FensterrahmenTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    QVERIFY(QGuiApplication::primaryScreen());
  }

  void eingepasst_data() {
    QTest::addColumn<QSize>("groesse");
    QTest::addColumn<QMargins>("rand");
    QTest::addColumn<QRect>("flaeche");
    QTest::addColumn<QRect>("erwartet");
    // The journal viewer as scaled for 1024 x 768 used to be 1100 pixels wide.
    QTest::newRow("zu breit, ohne Fenstermanager")
        << QSize(1100, 700) << QMargins() << QRect(0, 0, 1024, 768) << QRect(0, 34, 1024, 700);
    QTest::newRow("passt, mittig") << QSize(400, 300) << QMargins() << QRect(0, 0, 1024, 768)
                                   << QRect(312, 234, 400, 300);
    // Under a window manager the title bar (24) and borders (4) stay on the free area.
    QTest::newRow("Titelleiste bleibt sichtbar")
        << QSize(1024, 768) << QMargins(4, 24, 4, 4) << QRect(0, 0, 1024, 768) << QRect(4, 24, 1016, 740);
    QTest::newRow("Leiste oben, Fläche verschoben")
        << QSize(600, 700) << QMargins(4, 24, 4, 4) << QRect(0, 30, 800, 570) << QRect(100, 54, 600, 542);
    QTest::newRow("Fläche kleiner als der Rand")
        << QSize(300, 200) << QMargins(10, 30, 10, 10) << QRect(0, 0, 15, 30) << QRect(10, 30, 1, 1);
  }
  void eingepasst() {
    QFETCH(QSize, groesse);
    QFETCH(QMargins, rand);
    QFETCH(QRect, flaeche);
    QFETCH(QRect, erwartet);
    QCOMPARE(quovana::eingepasst(groesse, rand, flaeche), erwartet);
  }

  void jedesFensterPasstUndIstBedienbar() {
    Backoffice b;
    const QRect schirm = QGuiApplication::primaryScreen()->availableGeometry();
    for (auto& [fenster, schliessen] : b.alle()) {
      const QString name = fenster->windowTitle();
      QVERIFY2(zeigen(fenster), qPrintable(name));
      // Inside the screen, with everything a finger needs inside the window or scrollable.
      QVERIFY2(schirm.contains(fenster->frameGeometry()), qPrintable(name));
      QVERIFY2(schliessen->isVisible(), qPrintable(name));
      // The keys went into the window.
      QTRY_VERIFY2(fenster->isAncestorOf(QApplication::focusWidget()), qPrintable(name));

      QStringList namen;
      for (QWidget* w : fenster->findChildren<QWidget*>()) {
        if (!w->isVisibleTo(fenster) || w->isWindow()) continue;
        QAccessibleInterface* z = QAccessible::queryAccessibleInterface(w);
        if (!z || !ist_bedienelement(z->role())) continue;
        // The line edit inside a combo box is part of the box.
        if (qobject_cast<QComboBox*>(w->parentWidget())) continue;
        // So are the header and corner parts of a table.
        if (qobject_cast<QAbstractItemView*>(w->parentWidget())) continue;
        const QString zname = z->text(QAccessible::Name);
        QVERIFY2(!zname.trimmed().isEmpty(), qPrintable(name + QStringLiteral(": ") + QString::fromLatin1(w->metaObject()->className()) +
                                                        QStringLiteral(" ") + w->objectName()));
        QVERIFY2(!namen.contains(zname), qPrintable(name + QStringLiteral(": doppelt ") + zname));
        namen << zname;
        const QRect lage(w->mapTo(fenster, QPoint(0, 0)), w->size());
        QVERIFY2(in_rollflaeche(w) || fenster->rect().contains(lage), qPrintable(name + QStringLiteral(": ") + zname));
        if (z->role() == QAccessible::PushButton || z->role() == QAccessible::CheckBox ||
            z->role() == QAccessible::RadioButton)
          QVERIFY2(w->height() >= touch_mindesthoehe(fenster),
                   qPrintable(name + QStringLiteral(": ") + zname + QStringLiteral(" zu niedrig: ") +
                              QString::number(w->height()) + QStringLiteral(" min ") +
                              QString::number(w->minimumHeight())));
      }

      QWidget* fokus = QApplication::focusWidget();
      QTest::keyClick(fokus ? fokus : fenster, Qt::Key_Escape);
      QVERIFY2(!fenster->isVisible(), qPrintable(name + QStringLiteral(" bleibt nach Escape")));
      for (QWidget* w : QApplication::topLevelWidgets()) w->hide();
    }
  }

  void fokusKehrtZurueckUndEnterDruecktKnoepfe() {
    Backoffice b;
    QWidget vorher;
    auto* feld = new QLineEdit(&vorher);
    QVERIFY(zeigen(&vorher));
    feld->setFocus();
    QCOMPARE(QApplication::focusWidget(), feld);

    // The journal: Enter presses the focused button, Escape leaves, the keys go back.
    bool gewaehlt = false;
    b.journal.datei_waehlen = [&] {
      gewaehlt = true;
      return QString();
    };
    QVERIFY(zeigen(&b.journal));
    b.journal.oeffnen_knopf()->setFocus();
    QTest::keyClick(b.journal.oeffnen_knopf(), Qt::Key_Return);
    QVERIFY(gewaehlt);
    QTest::keyClick(b.journal.oeffnen_knopf(), Qt::Key_Escape);
    QVERIFY(!b.journal.isVisible());
    QTRY_COMPARE(QApplication::focusWidget(), feld);

    // Extra income: Enter in a field presses the default button "Übernehmen".
    QSignalSpy uebernommen(b.zusatz.uebernehmen(), &QPushButton::clicked);
    b.zusatz.oeffnen(ZusatzArt::einnahmen);
    QVERIFY(QTest::qWaitForWindowActive(&b.zusatz));
    b.zusatz.bezeichnung()->setFocus();
    QTest::keyClick(b.zusatz.bezeichnung(), Qt::Key_Enter);
    QCOMPARE(uebernommen.count(), 1);
  }

  void bonansichtLiegtImEinstellungsfensterUndEscapeSchliesstSieZuerst() {
    Laden l;
    std::filesystem::create_directories(l.ordner.pfad / "bons3-2014");
    EinstellungsFenster einstellungen(l.kasse, nullptr);
    BonAnsicht ansicht(l.kasse, &einstellungen);
    einstellungen.ansicht_einsetzen(&ansicht);
    QVERIFY(zeigen(&einstellungen));
    ansicht.oeffnen();
    QVERIFY(ansicht.isVisible());
    QVERIFY(!einstellungen.namensfeld(0)->isVisible());
    QPushButton* zurueck = einstellungen.knopf(EinstellungsFenster::Knopf::zurueck);
    const QRect panel(ansicht.mapTo(&einstellungen, QPoint()), ansicht.size());
    const QRect knopf(zurueck->mapTo(&einstellungen, QPoint()), zurueck->size());
    QVERIFY(!panel.intersects(knopf));
    QVERIFY(zurueck->isVisible());

    QTest::keyClick(ansicht.monate(), Qt::Key_Escape);
    QVERIFY(!ansicht.isVisible());
    QVERIFY(einstellungen.isVisible());
    QVERIFY(einstellungen.namensfeld(0)->isVisible());
    QTest::keyClick(einstellungen.namensfeld(0), Qt::Key_Escape);
    QVERIFY(!einstellungen.isVisible());
  }

  void kopfschutzZaehltZeilenendenAlsZweiZeichen() {
    // Five lines of 40 characters plus CR LF: 210 stored characters end inside line five
    // (5 x 42 = 210), which the box shows with five single line ends: 205.
    QString bericht;
    for (int i = 0; i < 8; ++i) bericht += QString(40, QLatin1Char('A' + i)) + QStringLiteral("\r\n");
    QCOMPARE(kopf_ende_im_feld(bericht), 205);
    QCOMPARE(kopf_ende_im_feld(QString(300, QLatin1Char('x'))), 210);

    Laden l;
    l.kasse.firma = {"Baeckerei Beispiel", "Hauptstr. 1", "12345 Musterstadt", ""};
    AbschlussFenster f(l.kasse, nullptr, nullptr);
    f.oeffnen();
    QPlainTextEdit* box = f.bericht();
    QTextCursor c = box->textCursor();
    c.setPosition(0);
    box->setTextCursor(c);
    // The caret now stands at stored character 211, counting each line end as CR LF (or just
    // after the line end when 211 falls between its CR and LF).
    const QString gespeichert = box->toPlainText().replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    const int pos = box->textCursor().position();
    const int stelle = pos + static_cast<int>(box->toPlainText().left(pos).count(QLatin1Char('\n')));
    QCOMPARE(stelle, gespeichert.at(210) == QLatin1Char('\r') ? 212 : 211);
  }

  void kaestchenLassenSichUeberZugangAnkreuzen() {
    Laden l;
    KassenFenster kasse(l.kasse);
    kasse.anzeigen();
    auto* frei = kasse.findChild<QCheckBox*>(QStringLiteral("Check2"));
    QVERIFY(frei);
    QAccessibleInterface* z = QAccessible::queryAccessibleInterface(frei);
    QVERIFY(z && z->actionInterface());
    QCOMPARE(z->text(QAccessible::Name), QStringLiteral("Freie Eingabe ermöglichen"));
    z->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
    QVERIFY(l.kasse.freie_eingabe);
    kasse.anzeigen();
    QVERIFY(frei->isChecked());
  }

  // Touch-high, and wide enough for the caption also in a short question ("Abbrechen" was cut).
  // A fixed-pitch list keeps its own font where it has room for the whole row and takes a
  // smaller one where it has not, and no column is cut either way.
  void festbreitenlisteSchneidetKeineSpalte() {
    QStandardItemModel modell(1, 3);
    const char* inhalt[3] = {"WWWWWWWWWW", "12345", "4006381333931"};
    for (int s = 0; s < 3; ++s) modell.setItem(0, s, new QStandardItem(QString::fromLatin1(inhalt[s])));
    QTableView liste;
    liste.setModel(&modell);
    QFont schrift(QStringLiteral("Liberation Mono"));
    schrift.setPointSizeF(20.25);
    liste.setFont(schrift);
    liste.resize(100, 100);  // as small as a list in a window not yet laid out
    spalten_in_zeichen(&liste, {10, 5, 13});
    // Until the list shows, its font stays as designed: the window's scaling reads it from there.
    QCOMPARE(liste.font().pointSizeF(), 20.25);
    liste.show();
    const int eigene = QFontMetrics(schrift).horizontalAdvance(QString(28, QLatin1Char('0')));
    for (int breite : {eigene + 150, eigene / 2, eigene + 150}) {
      liste.resize(breite, 300);
      QTRY_COMPARE(liste.width(), breite);
      QCOMPARE(liste.font().pointSizeF() == 20.25, breite > eigene);
      for (int s = 0; s < 3; ++s)
        QVERIFY2(liste.columnWidth(s) >= static_cast<QAbstractItemView&>(liste).sizeHintForColumn(s),
                 qPrintable(QStringLiteral("%1 px: Spalte %2").arg(breite).arg(s)));
    }
    // Scaled to a larger screen, the list keeps the scaled font where it has room for it.
    schrift.setPointSizeF(27);
    liste.setFont(schrift);
    liste.resize(QFontMetrics(schrift).horizontalAdvance(QString(28, QLatin1Char('0'))) + 150, 300);
    QTRY_COMPARE(liste.font().pointSizeF(), 27.0);
  }

  void meldungsknoepfeSindTouchgross() {
    for (const auto knoepfe : {QMessageBox::Yes | QMessageBox::No, QMessageBox::Ok | QMessageBox::Cancel}) {
      QMessageBox box(QMessageBox::Question, QStringLiteral("Bon-Abbruch"), QStringLiteral("Bon abbrechen ??"),
                      knoepfe);
      touchgerecht(box);
      box.show();
      QVERIFY(QTest::qWaitForWindowExposed(&box));
      for (QAbstractButton* k : box.buttons()) {
        QVERIFY(k->height() >= touch_mindesthoehe(&box));
        QVERIFY2(k->width() >= k->sizeHint().width(), qPrintable(k->text()));
      }
    }
  }
};

QTEST_MAIN(FensterrahmenTest)
#include "fensterrahmen_test.moc"
