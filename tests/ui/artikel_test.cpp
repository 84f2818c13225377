/*
 * Drives the article window and the free-entry form with Qt key and mouse events against a till
 * started in a program folder of its own, then checks what reaches the receipt view, the article
 * file and the recorded message boxes. The Laden fixture makes the till and its windows only in
 * starten(), so each test writes or damages the article file first and starts afterwards. The till
 * window's ausfuehren is the path by which the article window and the free form book into the
 * till, so their bookings show up in its receipt field. Windows are shown and waited for where
 * focus, activation or layout matter.
 */
#include <QAbstractItemModelTester>
#include <QApplication>
#include <QLabel>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>

#include "articles/artikeldatei.h"
#include "articles/artikelverwaltung.h"
#include "base/dateien.h"
#include "base/zahltext.h"
#include "platform/text.h"
#include "register/kasse.h"
#include "support/fakes.h"
#include "ui/artikelfenster.h"
#include "ui/dialoge_qt.h"
#include "ui/freiform.h"
#include "ui/kassenfenster.h"

using namespace quovana;
using AFeld = ArtikelVerwaltung::Feld;

namespace {

// A till with its article window, wired as the program wires them.
struct Laden : test::FakeDienste<QtDialoge> {
  Kasse kasse;
  ArtikelVerwaltung artikel;
  std::unique_ptr<KassenFenster> kassenfenster;
  std::unique_ptr<ArtikelFenster> artikelfenster;
  // Message boxes are answered without a person and recorded in dialoge.gezeigt, so the tests can
  // read what was shown.
  Laden() { dialoge.automatisch = true; }
  void starten() {
    kasse_starten(kasse, umg, 1900, 700);
    // The till reaches the article administration only through this pointer, so it is set before
    // any window is made.
    kasse.artikel = &artikel;
    kassenfenster = std::make_unique<KassenFenster>(kasse);
    // The article window hands each booking to the till window's ausfuehren, which runs it and
    // then shows the till's new state.
    artikelfenster = std::make_unique<ArtikelFenster>(
        artikel, kasse, [this](const std::function<void()>& a) { kassenfenster->ausfuehren(a); });
    // A request from the till window, as F1 gives it in the tests below, opens the article window.
    QObject::connect(kassenfenster.get(), &KassenFenster::artikelfenster_gewuenscht, artikelfenster.get(),
                     &ArtikelFenster::oeffnen);
  }
};

}  // namespace

class ArtikelTest : public QObject {
  Q_OBJECT

 private slots:
  void unbekannterCodeWirdAngelegtUndGebucht() {
    Laden l;
    // The only stored article has the code 12345678, so the 13-digit code typed below is unknown.
    QVERIFY(SaveArray(artikel_datei(l.ordner.pfad), {artikel_zeile({"Brot", "2,50", "2", "12345678"})}));
    l.starten();
    l.kassenfenster->show();
    QVERIFY(QTest::qWaitForWindowExposed(l.kassenfenster.get()));

    QLineEdit* preis = l.kassenfenster->feld(0);
    preis->setFocus();
    // The code goes into the price field as a scanner would type it, and Return ends it.
    QTest::keyClicks(preis, QStringLiteral("4260000000004"));
    QTest::keyClick(preis, Qt::Key_Return);

    ArtikelFenster& f = *l.artikelfenster;
    QVERIFY(f.isVisible());
    QVERIFY(QTest::qWaitForWindowActive(&f));
    // An unknown code opens the form already holding that code, with the caret on the name and the
    // barcode read as EAN-13.
    QCOMPARE(f.feld(AFeld::ean)->text(), QStringLiteral("4260000000004"));
    QCOMPARE(f.focusWidget(), f.feld(AFeld::bezeichnung));
    QCOMPARE(f.strichcode()->symbol().art, QStringLiteral("EAN-13"));

    QTest::keyClicks(f.feld(AFeld::bezeichnung), QStringLiteral("Kakao Dose"));
    f.feld(AFeld::preis)->setFocus();
    QTest::keyClicks(f.feld(AFeld::preis), QStringLiteral("3.2"));
    // A typed dot is turned into a decimal comma at once; leaving the field then pads the price to
    // two decimals.
    QCOMPARE(f.feld(AFeld::preis)->text(), QStringLiteral("3,2"));
    f.feld(AFeld::satz)->setFocus();
    QCOMPARE(f.feld(AFeld::preis)->text(), QStringLiteral("3,20"));
    QTest::keyClicks(f.feld(AFeld::satz), QStringLiteral("1"));
    QTest::mouseClick(f.knopf(QStringLiteral("speichern")), Qt::LeftButton);

    QVERIFY(!f.isVisible());
    // The receipt line puts the price at column 34: " Kakao Dose" is 11 characters, and 11 + 23
    // spaces = 34.
    QVERIFY(l.kassenfenster->bonfeld()->toPlainText().contains(
        QStringLiteral(" Kakao Dose") + QString(23, QLatin1Char(' ')) + QStringLiteral("3,20 a")));
    QCOMPARE(l.kassenfenster->feld(2)->text(), QStringLiteral("3,20"));
    auto datei = ReadArray(artikel_datei(l.ordner.pfad));
    // Saving appends the new article, so the file holds two entries with the one written at the
    // start.
    QCOMPARE(datei.size(), size_t(2));
    // The whole flow runs without any message box.
    QVERIFY(l.dialoge.gezeigt.empty());
  }

  void beschaedigteArtikeldateiWirdGemeldetStattKurzerListe() {
    Laden l;
    std::string ganz = liste_kodieren(
        {artikel_zeile({"Brot", "2,50", "2", "12345678"}), artikel_zeile({"Milch", "1,29", "2", "4001234567890"})});
    // Cutting the last three bytes leaves a file that no longer decodes as a whole list.
    const std::string kaputt = ganz.substr(0, ganz.size() - 3);  // the end cut off
    QVERIFY(datei_schreiben(artikel_datei(l.ordner.pfad), kaputt));
    l.starten();
    l.artikelfenster->oeffnen();
    auto* status = l.artikelfenster->findChild<QLabel*>(QStringLiteral("status"));
    QVERIFY(status);
    QVERIFY(status->text().contains(QStringLiteral("beschädigt oder nicht lesbar")));
    // The readable part is not loaded either; the list stays empty instead of holding a shorter
    // list.
    QVERIFY(l.artikel.liste.empty());
    // Saving is refused, and the window shows the model's message.
    ArtikelFenster& f = *l.artikelfenster;
    f.feld(AFeld::ean)->setText(QStringLiteral("5555555555555"));
    f.feld(AFeld::bezeichnung)->setText(QStringLiteral("Quark"));
    f.feld(AFeld::preis)->setText(QStringLiteral("0,99"));
    f.feld(AFeld::satz)->setText(QStringLiteral("2"));
    QTest::mouseClick(f.knopf(QStringLiteral("speichern")), Qt::LeftButton);
    // The refusal is shown as one box titled "Artikeldatei", and the model's pending message is
    // used up by showing it.
    QCOMPARE(l.dialoge.gezeigt.size(), size_t(1));
    QCOMPARE(l.dialoge.gezeigt.back().titel, std::string("Artikeldatei"));
    QVERIFY(!l.artikel.meldung);
    // The damaged file is left byte for byte as it was.
    QCOMPARE(*datei_lesen(artikel_datei(l.ordner.pfad)), kaputt);
  }

  void loeschenFragtErstUndLoeschtNurAufJa() {
    Laden l;
    QVERIFY(SaveArray(artikel_datei(l.ordner.pfad), {artikel_zeile({"Brot", "2,50", "2", "12345678"})}));
    l.starten();
    l.artikelfenster->oeffnen();
    ArtikelFenster& f = *l.artikelfenster;
    // First "no", then "yes" is given to the question; only the second pass removes the article.
    for (bool ja : {false, true}) {
      l.dialoge.naechste_antworten = {ja};
      f.liste()->selectRow(0);
      QTest::mouseClick(f.knopf(QStringLiteral("loeschen")), Qt::LeftButton);
      // The question names the article padded to a fixed width before the words of the question.
      QCOMPARE(utf8(l.dialoge.gezeigt.back().text), std::string("Brot                      wirklich löschen ??"));
      QCOMPARE(l.artikel.liste.size(), ja ? size_t(0) : size_t(1));
    }
    // Deleting the only article leaves one empty entry in the file rather than an empty file.
    QCOMPARE(ReadArray(artikel_datei(l.ordner.pfad)).size(), size_t(1));  // one empty entry stays
    QCOMPARE(ReadArray(artikel_datei(l.ordner.pfad)).front(), std::string());
  }

  void artikelAusDerListeInDieKasse() {
    Laden l;
    QVERIFY(SaveArray(artikel_datei(l.ordner.pfad), {artikel_zeile({"Brot", "2,50", "2", "12345678"})}));
    l.starten();
    l.kassenfenster->show();
    l.kassenfenster->feld(0)->setFocus();
    // F1 in the till's price field opens the article list.
    QTest::keyClick(l.kassenfenster->feld(0), Qt::Key_F1);
    ArtikelFenster& f = *l.artikelfenster;
    QVERIFY(f.isVisible());
    QCOMPARE(f.modell()->rowCount(), 1);
    f.liste()->selectRow(0);
    // Return on the selected row books that article into the till and closes the list.
    QTest::keyClick(f.liste(), Qt::Key_Return);
    QVERIFY(!f.isVisible());
    QVERIFY(l.kassenfenster->bonfeld()->toPlainText().contains(QStringLiteral(" Brot")));
  }

  void obenSolangeAktivUndFortWennDieKasseDranIst() {
    Laden l;
    l.starten();
    l.kassenfenster->show();
    QVERIFY(QTest::qWaitForWindowExposed(l.kassenfenster.get()));
    l.kassenfenster->feld(0)->setFocus();
    QTest::keyClick(l.kassenfenster->feld(0), Qt::Key_F1);
    ArtikelFenster& f = *l.artikelfenster;
    QVERIFY(QTest::qWaitForWindowActive(&f));
    // While it is the active window, the article window stays above the till.
    QVERIFY(f.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    // Each field is named by its own caption, not by the frame around them.
    QCOMPARE(f.feld(AFeld::ean)->accessibleName(), QStringLiteral("EAN"));
    QCOMPARE(f.feld(AFeld::bezeichnung)->accessibleName(), QStringLiteral("Bezeichnung max 25 Zeichen"));
    QCOMPARE(f.feld(AFeld::preis)->accessibleName(), QStringLiteral("VK-Preis"));
    QCOMPARE(f.feld(AFeld::satz)->accessibleName(), QStringLiteral("MWST-Satz"));

    // The cashier goes back to the till: the article window hides and is no longer topmost.
    QSignalSpy verlassen(&f, &ArtikelFenster::verlassen);
    l.kassenfenster->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(l.kassenfenster.get()));
    // Hiding follows the change of activation, which arrives by events, so the check is retried
    // until it holds.
    QTRY_VERIFY(!f.isVisible());
    QVERIFY(!f.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    // Leaving is reported exactly once.
    QCOMPARE(verlassen.count(), 1);
  }

  // The longest fields a stored row holds are shown whole on the screen the window opens on.
  void laengsteZeileUngeschnitten() {
    Laden l;
    // Twenty-five W, among the widest letters, fill the name field, and price and code are 13
    // characters each.
    QVERIFY(SaveArray(artikel_datei(l.ordner.pfad),
                      {artikel_zeile({"Wwwwwwwwwwwwwwwwwwwwwwwww", "9999999999,99", "1", "4006381333931"})}));
    l.starten();
    l.artikelfenster->oeffnen();
    QVERIFY(QTest::qWaitForWindowExposed(l.artikelfenster.get()));
    QTableView* liste = l.artikelfenster->liste();
    // The width a column needs to show its content whole, as the view itself measures it.
    auto noetig = [liste](int spalte) { return static_cast<QAbstractItemView*>(liste)->sizeHintForColumn(spalte); };
    // The four columns of the article list are each checked.
    for (int spalte = 0; spalte < 4; ++spalte)
      QVERIFY2(liste->columnWidth(spalte) >= noetig(spalte),
               qPrintable(QStringLiteral("Spalte %1 ist %2 statt %3 breit")
                              .arg(spalte)
                              .arg(liste->columnWidth(spalte))
                              .arg(noetig(spalte))));
    // A code or a price as long as its field takes is seen whole while it is typed.
    for (AFeld art : {AFeld::ean, AFeld::preis}) {
      QLineEdit* e = l.artikelfenster->feld(art);
      // The field is filled to its maxLength, and home() scrolls back to the start.
      e->setText(QString(e->maxLength(), QLatin1Char('8')));
      e->home(false);
      // A point 4 pixels inside the right edge lies at the end of the text, so no character is
      // scrolled out of sight.
      QCOMPARE(e->cursorPositionAt(QPoint(e->width() - 4, e->height() / 2)), e->maxLength());
    }
    // The notice about a code already listed does not make the window wider.
    QWidget* inhalt = l.artikelfenster->findChild<QWidget*>(QStringLiteral("Inhalt"));
    // The width the content needs is taken before the notice appears, to compare with it
    // afterwards.
    const int breite = inhalt->minimumSizeHint().width();
    QLineEdit* ean = l.artikelfenster->feld(AFeld::ean);
    ean->clear();
    ean->setFocus();
    QTest::keyClicks(ean, QStringLiteral("4006381333931"));
    QVERIFY(l.artikelfenster->findChild<QLabel*>(QStringLiteral("status"))->text().startsWith(QStringLiteral("Dieser EAN-Code")));
    // Pending layout requests are served before the width is measured again.
    QCoreApplication::processEvents();
    QCOMPARE(inhalt->minimumSizeHint().width(), breite);
  }

  void hunderttausendArtikelImModell() {
    Laden l;
    std::vector<std::string> liste;
    for (int i = 0; i < 100000; ++i) {
      // 7919 shares no factor with 1000000, so the 100000 values of i * 7919 % 1000000 are all
      // distinct and every code differs; i = 1 gives 1000000007919.
      std::string n = std::to_string(1000000000000LL + i * 7919LL % 1000000);
      liste.push_back(artikel_zeile({"Artikel " + std::to_string(i), "1,00", "1", n.substr(0, 13)}));
    }
    QVERIFY(SaveArray(artikel_datei(l.ordner.pfad), liste));
    l.starten();
    // The tester checks the model's consistency for every change, including the load of 100000
    // rows when the window opens.
    QAbstractItemModelTester tester(l.artikelfenster->modell(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    l.artikelfenster->oeffnen();
    QCOMPARE(l.artikelfenster->modell()->rowCount(), 100000);
    l.artikelfenster->liste()->scrollToBottom();
    l.artikelfenster->liste()->selectRow(99999);
    // Selecting a row in the view makes it the model's chosen row.
    QCOMPARE(gewaehlte_zeile(l.artikel), 99999);
    // Searching marks the row in the view as well.
    l.artikelfenster->suchfeld()->setText(QStringLiteral("Artikel 4242"));
    QTest::mouseClick(l.artikelfenster->knopf(QStringLiteral("suchen")), Qt::LeftButton);
    QCOMPARE(l.artikelfenster->feld(AFeld::bezeichnung)->text(), QStringLiteral("Artikel 42429"));
    // The row the search found is also the one selected in the view.
    QVERIFY(l.artikelfenster->liste()->selectionModel()->isRowSelected(gewaehlte_zeile(l.artikel), QModelIndex()));
  }

  void freieEingabeBleibtBeiUnlesbaremPreisOffen() {
    Laden l;
    l.starten();
    FreiForm frei(l.kasse, [&](const std::function<void()>& a) { l.kassenfenster->ausfuehren(a); });
    frei.zeigen();
    // The second rate option is labelled " 7%".
    QCOMPARE(frei.option(1)->text(), QStringLiteral(" 7%"));
    // The free form is shown together with its covering form.
    QVERIFY(frei.deckform()->isVisible());
    QTest::keyClicks(frei.textfeld(), QStringLiteral("Geschenk"));
    QTest::keyClicks(frei.preisfeld(), QStringLiteral("5.00"));
    QTest::keyClick(frei.preisfeld(), Qt::Key_Return);
    // A price typed with a dot is not read here, and Return leaves the form open.
    QVERIFY(frei.isVisible());
    frei.preisfeld()->setText(QStringLiteral("5"));
    frei.option(1)->setChecked(true);
    QTest::keyClick(frei.preisfeld(), Qt::Key_Return);
    // A readable price with a rate chosen books the entry, hides both forms and empties the text
    // field for the next one.
    QVERIFY(!frei.isVisible());
    QVERIFY(!frei.deckform()->isVisible());
    QVERIFY(frei.textfeld()->text().isEmpty());
    // As in the article case, the price starts at column 34: " Geschenk" is 9 characters, and 9 +
    // 25 spaces = 34.
    QVERIFY(l.kassenfenster->bonfeld()->toPlainText().contains(
        QStringLiteral(" Geschenk") + QString(25, QLatin1Char(' ')) + QStringLiteral("5,00 b")));
  }
};

QTEST_MAIN(ArtikelTest)
#include "artikel_test.moc"
