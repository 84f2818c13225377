/*
 * UI tests for the till's bookkeeping side: checking the stored data, the tax export and the
 * company tax data window. Each test builds a Laden fixture. It fills a temporary shop folder with
 * a sample trading day, starts the till, and creates the till window and the settings window.
 * Buttons and fields are looked up by their accessible names. Message boxes are recorded in
 * dialoge.gezeigt, so the tests read their titles and texts after each click.
 */
#include <QApplication>
#include <QDialog>
#include <QTest>
#include <QTimer>

#include "base/dateien.h"
#include "platform/text.h"
#include "support/fakes.h"
#include "support/ladentag.h"
#include "ui/buecherknoepfe.h"
#include "ui/dialoge_qt.h"
#include "ui/einstellungsfenster.h"
#include "ui/firmendatenfenster.h"
#include "ui/kassenfenster.h"
#include "ui/uebersichtfenster.h"

using namespace quovana;

namespace {

// A till whose shop folder holds a day of trade; message boxes are recorded, not shown.
struct Laden : test::FakeDienste<QtDialoge> {
  Kasse kasse;
  std::unique_ptr<KassenFenster> fenster;
  // Declared after fenster so it is destroyed before the window whose pointer it receives at
  // construction.
  std::unique_ptr<EinstellungsFenster> einstellungen;

  // Passing false leaves the folder without a trading day; the company data test relies on that to
  // find the till id editable.
  explicit Laden(bool mit_tag = true) {
    dialoge.automatisch = true;
    std::filesystem::create_directories(ordner.pfad / "daten");
    if (mit_tag) {
      test::Ladentag t(ordner.pfad, "Kasse-7f3a");
      test::beispieltag(t, 11);
    }
    kasse_starten(kasse, umg, 1900, 700);
    fenster = std::make_unique<KassenFenster>(kasse);
    einstellungen = std::make_unique<EinstellungsFenster>(kasse, fenster.get());
  }
  // Static, so it also searches dialogs that have no Laden, as the export dialog test does.
  template <class W>
  static W* finden(QWidget* in, const char* name) {
    for (W* w : in->findChildren<W*>())
      if (w->accessibleName() == QString::fromUtf8(name)) return w;
    return nullptr;
  }
  // Yields an empty string while nothing has been shown, so the prefix checks fail rather than
  // read past an empty list.
  std::string letzte_meldung() const { return dialoge.gezeigt.empty() ? "" : utf8(dialoge.gezeigt.back().text); }
};

}  // namespace

class BuecherTest : public QObject {
  Q_OBJECT
 private slots:
  void datenPruefenAntwortetImMeldungsfenster() {
    Laden l;
    QPushButton* b = l.finden<QPushButton>(l.einstellungen.get(), "Daten prüfen");
    QVERIFY(b);
    b->click();
    QCOMPARE(l.dialoge.gezeigt.size(), size_t{1});
    QCOMPARE(utf8(l.dialoge.gezeigt[0].titel), std::string("Daten prüfen"));
    // rfind with position 0 is a prefix test: the chain end that follows varies.
    QVERIFY(l.letzte_meldung().rfind("in Ordnung: 8 Buchungen, Kette bis ", 0) == 0);

    // Appending keeps the journal intact and adds one line that belongs to no record, which the
    // next check reports by file and line.
    std::ofstream(l.ordner.pfad / "Journal" / " 12- 2026.cvs", std::ios::app) << "nachgetragen\r\n";
    b->click();
    // The second click adds a second message; letzte_meldung reads the newest.
    QVERIFY(l.letzte_meldung().rfind("Journal/ 12- 2026.cvs, Zeile 10: steht in keinem Satz", 0) == 0);
  }

  void steuerexportWartetAufEinenZielordner() {
    bool zuerst_gesperrt = false, nach_enter_offen = false, leerzeichen_gesperrt = false, mit_ordner_frei = false;
    // A zero-delay timer fires only once the modal dialog's event loop runs, so the lambda can
    // drive the dialog that exportwahl_fragen opens.
    QTimer::singleShot(0, [&] {
      auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget());
      if (!d) return;
      QPushButton* exportieren = Laden::finden<QPushButton>(d, "Exportieren");
      QLineEdit* ordner = Laden::finden<QLineEdit>(d, "Zielordner");
      // Rejecting closes the dialog so the call below returns; the flags stay false and the checks
      // fail.
      if (!exportieren || !ordner) return d->reject();
      zuerst_gesperrt = !exportieren->isEnabled();
      // Return while the button is disabled must not accept the dialog.
      QTest::keyClick(d, Qt::Key_Return);
      nach_enter_offen = d->isVisible();
      // A folder of spaces counts as no folder.
      ordner->setText(QStringLiteral("  "));
      leerzeichen_gesperrt = !exportieren->isEnabled();
      ordner->setText(QStringLiteral("/tmp/export"));
      mit_ordner_frei = exportieren->isEnabled();
      exportieren->click();
    });
    // Blocks until the timer's lambda accepts or rejects the dialog.
    const std::optional<Exportwahl> wahl = exportwahl_fragen(nullptr);
    QVERIFY(zuerst_gesperrt);
    QVERIFY(nach_enter_offen);
    QVERIFY(leerzeichen_gesperrt);
    QVERIFY(mit_ordner_frei);
    QVERIFY(wahl);
    QCOMPARE(wahl->ziel, QStringLiteral("/tmp/export"));
  }

  void steuerexportSchreibtInDenGewaehltenOrdner() {
    Laden l;
    test::TempOrdner ziel;
    // Replaces the question with a fixed choice: all of December 2026, into a subfolder "z" that
    // does not exist yet.
    exportwahl_fragen = [&](QWidget*) {
      return std::optional<Exportwahl>({2026, 12, 1, 2026, 12, 31, QString::fromStdString((ziel.pfad / "z").string())});
    };
    UebersichtFenster uebersicht(l.kasse);
    QPushButton* b = l.finden<QPushButton>(&uebersicht, "Steuerexport (DSFinV-K)");
    QVERIFY(b);
    b->click();
    QVERIFY(datei_vorhanden(ziel.pfad / "z" / "index.xml"));
    QVERIFY(l.letzte_meldung().rfind("Steuerexport geschrieben: 1 Tagesabschluss, 7 Bons", 0) == 0);
    // A second export into the same folder is refused with the reason.
    b->click();
    // A second export into the same folder is refused; find is used because the reason need not
    // open the message.
    QVERIFY(l.letzte_meldung().find("ist nicht leer") != std::string::npos);
  }

  void firmendatenZeigenUndSpeichernDieSteuerdaten() {
    Laden l(false);
    FirmendatenFenster fenster(l.kasse, l.einstellungen.get());
    FirmendatenFenster* fd = &fenster;
    // Showing the window stores nothing.
    QVERIFY(!datei_vorhanden(l.ordner.pfad / "daten" / "steuerdaten"));
    QLineEdit* id = l.finden<QLineEdit>(fd, "Kassen-ID");
    QLineEdit* stnr = l.finden<QLineEdit>(fd, "Steuernummer");
    QLineEdit* ust = l.finden<QLineEdit>(fd, "USt-IdNr.");
    QVERIFY(id && stnr && ust);
    QVERIFY(id->text().startsWith(QStringLiteral("Kasse-")));
    // Without a trading day the till id can be edited; compare
    // kassenIdBleibtMitProtokollUnveraendert.
    QVERIFY(!id->isReadOnly());
    id->setText(QStringLiteral("Laden 1"));
    stnr->setText(QStringLiteral("12/345/67890"));
    ust->setText(QStringLiteral("DE123456789"));
    fd->speichern_knopf()->click();
    // Stored as key=value lines ending in CR LF, in the order Kassen-ID, Steuernummer, USt-IdNr.
    QCOMPARE(datei_lesen(l.ordner.pfad / "daten" / "steuerdaten").value_or(""),
             std::string("Kassen-ID=Laden 1\r\nSteuernummer=12/345/67890\r\nUSt-IdNr.=DE123456789\r\n"));

    // An empty till id is refused and the window stays open.
    fd->oeffnen();
    id->setText(QString());
    fd->speichern_knopf()->click();
    QVERIFY(!fd->isHidden());
    QVERIFY(!l.dialoge.gezeigt.empty());
  }

  void kassenIdBleibtMitProtokollUnveraendert() {
    // This fixture writes a trading day, so the till already has a protocol.
    Laden l;
    FirmendatenFenster fd(l.kasse, l.einstellungen.get());
    fd.oeffnen();
    QVERIFY(l.finden<QLineEdit>(&fd, "Kassen-ID")->isReadOnly());
  }
};

QTEST_MAIN(BuecherTest)
#include "buecher_test.moc"
