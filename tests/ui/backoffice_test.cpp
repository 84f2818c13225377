// The back office walked through its windows: overview -> question -> closing window -> "Nur
// Speichern"; an income entry and its voucher; the viewer panel month -> file -> mark ->
// print; the journal viewer open -> sort twice -> export; ESC in the till's receipt view.
#include <QAbstractItemModelTester>
#include <QApplication>
#include <QHeaderView>
#include <QSignalSpy>
#include <QTest>

#include "base/dateien.h"
#include "books/journal.h"
#include "books/tagessummen.h"
#include "output/bon_ansicht.h"
#include "output/bon_archiv.h"
#include "platform/text.h"
#include "register/bon_abschliessen.h"
#include "register/kasse_laden.h"
#include "support/fakes.h"
#include "support/geraete_fakes.h"
#include "ui/abschlussfenster.h"
#include "ui/bonansicht.h"
#include "ui/dialoge_qt.h"
#include "ui/journalfenster.h"
#include "ui/kassenfenster.h"
#include "ui/uebersichtfenster.h"
#include "ui/zusatzfenster.h"

using namespace quovana;
namespace fs = std::filesystem;

namespace {

// A till with a day of sales in a program folder of its own; boxes are answered and recorded.
struct Laden : test::FakeDienste<QtDialoge> {
  Kasse kasse;
  // The till is started, loaded and served before the day totals are set, so these totals are the
  // ones written to the closing file.
  Laden() {
    dialoge.automatisch = true;
    kasse_starten(kasse, umg, 1900, 700);
    kasse.firma = {"Baeckerei Beispiel", "Hauptstr. 1", "12345 Musterstadt", ""};
    kasse_laden(kasse);
    // Whatever loading tells or asks is served before the test goes on.
    test::bedienen(kasse);
    // The totals are in cents: 11900 + 1070 + 250 = 13220, shown as 132,20, with 2000 (20,00) of
    // it not paid in cash.
    kasse.tagessummen.gruppe = {11900, 1070, 250, 0, 0, 0, 0};
    kasse.tagessummen.unbar = 2000;
    kasse.tagessummen.gesamt = 13220;
    kasse.tagessummen.kunden = 3;
    // A constructor cannot use QVERIFY, so a failed write aborts the whole test run.
    if (!schreib_abschlussdatei(kasse)) qFatal("Tagessummen nicht geschrieben");
  }
  // True if any recorded box had this title.
  bool gezeigt(const char* titel) const {
    for (const auto& e : dialoge.gezeigt)
      if (utf8(e.titel) == titel) return true;
    return false;
  }
};

// Clicks the row of a list that shows `text`.
bool eintrag_klicken(QListWidget* liste, const QString& text) {
  // Only an exact text match counts; with no match nothing is clicked and false is returned.
  auto treffer = liste->findItems(text, Qt::MatchExactly);
  if (treffer.isEmpty()) return false;
  // The click goes to the list's viewport at the centre of the found row, as a mouse would.
  QTest::mouseClick(liste->viewport(), Qt::LeftButton, {}, liste->visualItemRect(treffer[0]).center());
  return true;
}

}  // namespace

class BackofficeTest : public QObject {
  Q_OBJECT

 private slots:
  // The German locale gives the German month names and date forms the checks compare with.
  void initTestCase() { QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany)); }

  void uebersichtFrageAbschlussNurSpeichern() {
    Laden l;
    UebersichtFenster uebersicht(l.kasse);
    AbschlussFenster abschluss(l.kasse, nullptr, nullptr);
    connect(&uebersicht, &UebersichtFenster::abschluss_gewuenscht, &abschluss, &AbschlussFenster::oeffnen);
    uebersicht.oeffnen();
    // Field 0 shows the first group, 7 the non-cash part, 8 the total and 9 the number of
    // customers.
    QCOMPARE(uebersicht.betrag(0)->text(), QStringLiteral("119,00"));
    QCOMPARE(uebersicht.betrag(7)->text(), QStringLiteral("20,00"));
    QCOMPARE(uebersicht.betrag(8)->text(), QStringLiteral("132,20"));
    QCOMPARE(uebersicht.betrag(9)->text(), QStringLiteral("3"));
    QCOMPARE(uebersicht.gruppe(0)->text(), QStringLiteral("Ware 19%"));

    // A receipt or a payment open: refused with a message, no question, no drawer.
    FrageDialog* frage = uebersicht.frage();
    // Case 0 has a receipt open, case 1 a payment; each is refused with a "Tagesabschluss" box.
    for (int fall = 0; fall < 2; ++fall) {
      l.kasse.bon_offen = fall == 0;
      l.kasse.zahlung_offen = fall == 1;
      l.dialoge.gezeigt.clear();
      uebersicht.durchfuehren()->click();
      QVERIFY(!frage->isVisible());
      QVERIFY(l.gezeigt("Tagesabschluss"));
    }
    l.kasse.bon_offen = l.kasse.zahlung_offen = 0;
    // Neither refusal opened the cash drawer.
    QCOMPARE(l.drucker.lade_auf_zahl, 0);

    // "Abbrechen" of the question window's no: the overview stays, nothing is written. No is
    // the default, since yes discards the day totals.
    uebersicht.durchfuehren()->click();
    QVERIFY(frage->isVisible());
    QVERIFY(frage->nein_knopf()->isDefault());
    QVERIFY(frage->frage()->text().endsWith(QStringLiteral(".  Abschluss durchführen ?")));
    QCOMPARE(frage->ja_knopf()->accessibleName(), QStringLiteral("Ja"));
    QCOMPARE(frage->nein_knopf()->accessibleName(), QStringLiteral("Nein"));
    frage->nein_knopf()->click();
    QVERIFY(!frage->isVisible());
    QVERIFY(uebersicht.isVisible());

    uebersicht.durchfuehren()->click();
    frage->ja_knopf()->click();
    // Yes drives the drawer: the printer fake counts one call of each kind.
    QCOMPARE(l.drucker.lade_auf_zahl, 1);
    QCOMPARE(l.drucker.lade_normal_zahl, 1);
    QVERIFY(!uebersicht.isVisible());
    QVERIFY(abschluss.isVisible());
    QVERIFY(abschluss.bericht()->toPlainText().contains(QStringLiteral("Gesamt-Tages-Umsatz   :       132,20 EUR")));

    // The editing guard keeps the caret below the company header: at character 211 of the
    // report counted with CR LF line ends (which the box shows as one character each), or just
    // after the line end when 211 falls between its CR and LF.
    QTextCursor c = abschluss.bericht()->textCursor();
    c.setPosition(5);
    abschluss.bericht()->setTextCursor(c);
    const QString text = abschluss.bericht()->toPlainText();
    const int pos = abschluss.bericht()->textCursor().position();
    // The box shows a line end as one character, the stored report as CR LF, so each line end
    // before the caret adds one: a caret at 200 with 11 line ends before it is 211.
    const auto gespeichert = pos + text.left(pos).count(QLatin1Char('\n'));
    // Index 210 is character 211; if it is a CR, the caret belongs after its LF, at 212.
    QCOMPARE(gespeichert, QString(text).replace(QLatin1Char('\n'), QStringLiteral("\r\n")).at(210) == QLatin1Char('\r')
                              ? 212
                              : 211);

    QSignalSpy ende(&abschluss, &AbschlussFenster::programm_ende);
    abschluss.nur_speichern()->click();
    // "Nur Speichern" ends the program once.
    QCOMPARE(ende.count(), 1);
    // The report is saved in the month folder under a name with the date, and the closing file is
    // removed.
    QVERIFY(datei_vorhanden(monatsordner(l.kasse) / "ab12-11-2024.txt"));
    QVERIFY(!datei_vorhanden(abschlussdatei(l.kasse)));
  }

  void uebersichtFolgtJederBuchung() {
    Laden l;
    KassenFenster fenster(l.kasse);
    UebersichtFenster uebersicht(l.kasse);
    connect(&fenster, &KassenFenster::ausgefuehrt, &uebersicht, &UebersichtFenster::erneuern);
    fenster.ausfuehren([&] {
      // 500 cents are booked in the second group: 1070 + 500 = 1570, shown as 15,70, and the
      // customer count goes from 3 to 4.
      l.kasse.gruppenumsatz[1] = 500;
      QVERIFY(bon_abschliessen(l.kasse));
    });
    // The overview is refreshed by the signal even while hidden.
    QVERIFY(!uebersicht.isVisible());
    QCOMPARE(uebersicht.betrag(1)->text(), QStringLiteral("15,70"));
    QCOMPARE(uebersicht.betrag(9)->text(), QStringLiteral("4"));
  }

  void einnahmeMitBeleg() {
    Laden l;
    KassenFenster fenster(l.kasse);
    ZusatzFenster zusatz(l.kasse, [&](const std::function<void()>& f) { fenster.ausfuehren(f); });
    QSignalSpy kasse(&zusatz, &ZusatzFenster::zur_kasse);
    zusatz.oeffnen(ZusatzArt::einnahmen);
    QVERIFY(QTest::qWaitForWindowActive(&zusatz));
    QCOMPARE(zusatz.vorgangsart()->text(), QStringLiteral("Zusätzliche Einnahmen"));
    // Not a number: a beep, nothing booked, the window stays.
    QTest::keyClicks(zusatz.bezeichnung(), QStringLiteral("Einlage"));
    QTest::keyClicks(zusatz.preis(), QStringLiteral("zehn"));
    zusatz.uebernehmen()->click();
    QVERIFY(zusatz.isVisible());
    // Nothing was written, so no income file exists yet.
    QVERIFY(!datei_vorhanden(l.umg.ordner / "Einn.zus"));

    zusatz.preis()->clear();
    QTest::keyClicks(zusatz.preis(), QStringLiteral("12,5"));
    zusatz.preis()->setFocus();
    QTest::keyClick(zusatz.preis(), Qt::Key_Tab);  // leaving the amount formats it
    // The formatting follows the focus change by events, so the check is retried.
    QTRY_COMPARE(zusatz.preis()->text(), QStringLiteral("12,50"));
    zusatz.uebernehmen()->click();
    QCOMPARE(kasse.count(), 1);
    QVERIFY(!zusatz.isVisible());
    const QString bon = fenster.bonfeld()->toPlainText();
    QVERIFY(bon.contains(QStringLiteral("======== Zusätzliche Einnahmen ========\nEinlage\n12,50\n")));
    // The voucher gets receipt number 0.
    QVERIFY(bon.contains(QStringLiteral("Bon-Nr. 0\n")));
    // After an income entry, the F12 action of the till window is enabled.
    QVERIFY(fenster.aktionsknopf(QStringLiteral("F12"))->isEnabled());
    QVERIFY(datei_lesen(l.umg.ordner / "Einn.zus")->find("Bezeichnung=Einlage") != std::string::npos);

    // "Ausgaben" next: titled by its kind, both fields empty, so nothing of the income runs
    // into it and "Übernehmen" at once books nothing; a zero amount is refused too.
    zusatz.oeffnen(ZusatzArt::ausgaben);
    // The window title names a single entry of its kind, unlike the plural heading of the kind
    // itself.
    QCOMPARE(zusatz.windowTitle(), QStringLiteral("Zusätzliche Ausgabe"));
    QCOMPARE(zusatz.preis()->accessibleName(), QStringLiteral("Betrag"));
    QVERIFY(zusatz.bezeichnung()->text().isEmpty());
    QVERIFY(zusatz.preis()->text().isEmpty());
    // Clicking with both fields empty books nothing, and neither does an amount of 0 below.
    zusatz.uebernehmen()->click();
    QTest::keyClicks(zusatz.bezeichnung(), QStringLiteral("Milch"));
    QTest::keyClicks(zusatz.preis(), QStringLiteral("0"));
    zusatz.uebernehmen()->click();
    QVERIFY(zusatz.isVisible());
    QVERIFY(!datei_vorhanden(l.umg.ordner / "Ausg.zus"));
    zusatz.oeffnen(ZusatzArt::einnahmen);
    QCOMPARE(zusatz.windowTitle(), QStringLiteral("Zusätzliche Einnahme"));
    QVERIFY(zusatz.bezeichnung()->text().isEmpty());
  }

  void ansichtMonatDateiMarkierenDrucken() {
    Laden l;
    fs::create_directories(l.umg.ordner / "bons11-2024");
    // An older month with one day file, a file next to the month folders, and in the current month
    // a day file, a closing report and a file of another kind.
    QVERIFY(datei_schreiben(l.umg.ordner / "bons11-2024" / "bon11-30-2024.txt", "alt\r\n"));
    QVERIFY(datei_schreiben(l.umg.ordner / "bons.txt", "x"));
    QVERIFY(datei_schreiben(monatsordner(l.kasse) / "bon12-11-2024.txt", "Brot   3,20\r\nSumme  3,20\r\n"));
    QVERIFY(datei_schreiben(monatsordner(l.kasse) / "ab12-11-2024.txt", "TAGESABSCHLUSS\r\n"));
    QVERIFY(datei_schreiben(monatsordner(l.kasse) / "notiz.doc", "x"));
    QWidget einstellungen;
    einstellungen.resize(900, 600);
    BonAnsicht ansicht(l.kasse, &einstellungen);
    std::vector<std::string> gedruckt;
    ansicht.drucken = [&](const std::string& t) { gedruckt.push_back(t); };
    einstellungen.show();
    ansicht.oeffnen();
    QCOMPARE(ansicht.monate()->count(), 2);  // not bons (too short), not bons.txt (an extension)
    // Months and days are listed as dates.
    QCOMPARE(ansicht.monate()->item(0)->text(), QStringLiteral("Dezember 2024"));
    QCOMPARE(ansicht.monate()->item(1)->text(), QStringLiteral("November 2024"));
    QVERIFY(eintrag_klicken(ansicht.monate(), QStringLiteral("Dezember 2024")));
    QCOMPARE(ansicht.monat_feld()->text(), QStringLiteral("Dezember 2024"));
    // Only the day file and the closing report are listed, not notiz.doc.
    QCOMPARE(ansicht.dateien()->count(), 2);
    // The closing report comes first, and the name's 12-11-2024 is read month first, as 11
    // December 2024.
    QCOMPARE(ansicht.dateien()->item(0)->text(), QStringLiteral("Abschluss 11.12.2024"));
    QVERIFY(eintrag_klicken(ansicht.dateien(), QStringLiteral("11.12.2024")));
    QVERIFY(ansicht.text()->isVisible());
    QVERIFY(!ansicht.monate()->isVisible());
    // Each shown line starts with a space, and CR LF becomes one line break.
    QCOMPARE(ansicht.text()->toPlainText(), QStringLiteral(" Brot   3,20\n Summe  3,20"));
    QVERIFY(!ansicht.naechste_seite()->isVisible());  // one page: no paging

    QTextCursor c = ansicht.text()->textCursor();
    c.setPosition(0);
    c.setPosition(3, QTextCursor::KeepAnchor);
    ansicht.text()->setTextCursor(c);
    ansicht.markiertes_drucken()->click();
    QVERIFY(gedruckt.empty());  // three characters print nothing
    c.setPosition(0);
    // 18 characters of the shown text are " Brot   3,20" (12), its line break (1) and " Summ" (5).
    c.setPosition(18, QTextCursor::KeepAnchor);
    ansicht.text()->setTextCursor(c);
    ansicht.markiertes_drucken()->click();
    QCOMPARE(gedruckt.size(), size_t{1});
    // The marked part is printed with CR LF again.
    QCOMPARE(gedruckt[0], std::string(" Brot   3,20\r\n Summ"));

    ansicht.neue_auswahl()->click();
    QVERIFY(ansicht.monate()->isVisible());
    ansicht.fertig()->click();
    QVERIFY(!ansicht.isVisible());
    // "Fertig" hides the viewer and empties its month list.
    QCOMPARE(ansicht.monate()->count(), 0);
  }

  void ansichtBlaettertDurchEineGrosseDatei() {
    Laden l;
    // A day file of three pages, one of its lines of many megabytes.
    std::string inhalt;
    // Page 3 is expected to hold the last five lines, 4000 to 4004, so the checks take a page of
    // 2000 lines.
    for (size_t i = 0; i < 2 * ansicht_seitenzeilen + 5; ++i)
      inhalt += (i == 3 ? std::string(8'000'000, 'X') : "Zeile " + std::to_string(i)) + "\r\n";
    QVERIFY(datei_schreiben(monatsordner(l.kasse) / "bon12-11-2024.txt", inhalt));
    QWidget einstellungen;
    einstellungen.resize(900, 600);
    BonAnsicht ansicht(l.kasse, &einstellungen);
    einstellungen.show();
    ansicht.oeffnen();
    QVERIFY(eintrag_klicken(ansicht.monate(), QStringLiteral("Dezember 2024")));
    QVERIFY(eintrag_klicken(ansicht.dateien(), QStringLiteral("11.12.2024")));
    auto zeilen = [&] { return ansicht.text()->toPlainText().split(QLatin1Char('\n')); };
    QCOMPARE(zeilen().size(), int(ansicht_seitenzeilen));
    // The shown line is cut to ansicht_zeilenlaenge characters after its leading space.
    QCOMPARE(zeilen()[3].size(), int(ansicht_zeilenlaenge) + 1);  // the long line is cut
    QVERIFY(ansicht.naechste_seite()->isVisible());
    // On the first page there is no going back.
    QVERIFY(!ansicht.vorherige_seite()->isEnabled());
    QCOMPARE(ansicht.seitenanzeige()->text(), QStringLiteral("Seite 1 von 3"));
    ansicht.naechste_seite()->click();
    ansicht.naechste_seite()->click();
    QCOMPARE(ansicht.seitenanzeige()->text(), QStringLiteral("Seite 3 von 3"));
    QCOMPARE(zeilen(), (QStringList{QStringLiteral(" Zeile 4000"), QStringLiteral(" Zeile 4001"),
                                    QStringLiteral(" Zeile 4002"), QStringLiteral(" Zeile 4003"),
                                    QStringLiteral(" Zeile 4004")}));
    QVERIFY(!ansicht.naechste_seite()->isEnabled());
    ansicht.vorherige_seite()->click();
    QVERIFY(zeilen()[0] == QStringLiteral(" Zeile 2000"));
    ansicht.neue_auswahl()->click();
    // After a new choice of file the paging controls are hidden again.
    QVERIFY(!ansicht.naechste_seite()->isVisible());
  }

  void journalOeffnenZweimalSortierenWeitergeben() {
    Laden l;
    test::FakeSystemDrucker system;
    // A month with three sales.
    for (const char* betrag : {"12,50", "100,00", "3,00"}) {
      // The comma is dropped to give cents, so "12,50" books 1250.
      l.kasse.gruppenumsatz[0] = QString::fromLatin1(betrag).remove(QLatin1Char(',')).toLongLong();
      QVERIFY(bon_abschliessen(l.kasse));
    }
    const fs::path datei = journal_datei(l.kasse);
    JournalFenster j(l.kasse, system);
    QAbstractItemModelTester pruefer(j.modell(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    // The file chooser and the desktop folder are replaced, so no dialog opens and the export
    // lands in a temporary folder.
    j.datei_waehlen = [&] { return QString::fromStdString(datei.string()); };
    test::TempOrdner desktop;
    j.desktop_ordner = [&] { return QString::fromStdString(desktop.pfad.string()); };
    j.oeffnen();
    // Export stays disabled until a journal is open.
    QVERIFY(!j.weitergabe()->isEnabled());
    QCOMPARE(j.druckerliste()->currentText(), QStringLiteral("Buero"));
    QTest::mouseClick(j.oeffnen_knopf(), Qt::LeftButton);
    // Four rows: the captions from the file, then one row per sale.
    QCOMPARE(j.modell()->rowCount(), 4);
    QCOMPARE(j.modell()->index(0, 0).data().toString(), QStringLiteral("Datum"));
    // The file's "11-12-2024" and "14-03-22" are shown as a date and a time.
    QCOMPARE(j.modell()->index(1, 0).data().toString(), QStringLiteral("11.12.2024"));
    QCOMPARE(j.modell()->index(1, 1).data().toString(), QStringLiteral("14:03:22"));
    QCOMPARE(j.modell()->headerData(3, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("Umsatz 19%"));
    QVERIFY(j.weitergabe()->isEnabled());

    QHeaderView* kopf = j.tabelle()->horizontalHeader();
    j.show();
    QVERIFY(QTest::qWaitForWindowExposed(&j));
    // No caption and no date, time or amount of these lines is cut.
    for (int c = 0; c < 10; ++c)
      QVERIFY2(j.tabelle()->columnWidth(c) >= std::max(kopf->sectionSizeHint(c),
                                                       static_cast<QAbstractItemView*>(j.tabelle())->sizeHintForColumn(c)),
               qPrintable(QStringLiteral("Spalte %1").arg(c)));
    auto klick = [&](int spalte) {
      // The click falls on the middle of the section, 5 pixels below the header's top.
      QTest::mouseClick(kopf->viewport(), Qt::LeftButton, {},
                        QPoint(kopf->sectionViewportPosition(spalte) + kopf->sectionSize(spalte) / 2, 5));
    };
    auto spalte3 = [&] {
      QStringList s;
      for (int r = 0; r < j.modell()->rowCount(); ++r) s << j.modell()->index(r, 3).data().toString();
      return s;
    };
    klick(3);
    // Amounts sort as numbers, 3,00 before 12,50 before 100,00, and the captions row sorts below
    // every amount: first when ascending, last when descending.
    QCOMPARE(spalte3(), (QStringList{QStringLiteral("Umsatz 19%"), QStringLiteral("3,00"), QStringLiteral("12,50"),
                                     QStringLiteral("100,00")}));
    klick(3);
    QCOMPARE(spalte3(), (QStringList{QStringLiteral("100,00"), QStringLiteral("12,50"), QStringLiteral("3,00"),
                                     QStringLiteral("Umsatz 19%")}));

    // "Alles drucken" answered no: nothing happens.
    l.dialoge.naechste_antworten = {false};
    j.alles_drucken()->click();
    QVERIFY(l.gezeigt("Drucker wählen"));
    QVERIFY(!l.gezeigt("Drucken..."));

    j.weitergabe()->click();
    QVERIFY(l.gezeigt("Speichern"));
    // Export copies the journal byte for byte to Journal.cvs in the desktop folder.
    QCOMPARE(*datei_lesen(desktop.pfad / "Journal.cvs"), *datei_lesen(datei));
  }

  void escImBonfeldDrucktDieMarkierung() {
    Laden l;
    KassenFenster fenster(l.kasse);
    std::vector<std::string> gedruckt;
    fenster.auswahl_drucken = [&](const std::string& t) { gedruckt.push_back(t); };
    // Setting the receipt through ausfuehren makes the receipt field show it.
    fenster.ausfuehren([&] { l.kasse.bon = "Brot   3,20\r\nSumme  3,20"; });
    // Releasing ESC with nothing marked prints nothing.
    QTest::keyRelease(fenster.bonfeld(), Qt::Key_Escape);
    QVERIFY(gedruckt.empty());  // nothing marked
    QTextCursor c = fenster.bonfeld()->textCursor();
    c.setPosition(0);
    c.setPosition(4, QTextCursor::KeepAnchor);
    fenster.bonfeld()->setTextCursor(c);
    QTest::keyRelease(fenster.bonfeld(), Qt::Key_Escape);
    QCOMPARE(gedruckt.size(), size_t{1});
    // Only the marked four characters are printed.
    QCOMPARE(gedruckt[0], std::string("Brot"));
  }
};

QTEST_MAIN(BackofficeTest)
#include "backoffice_test.moc"
