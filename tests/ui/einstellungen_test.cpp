/*
 * Tests the settings window and the dialogs around it: group names and VAT codes, saving with
 * confirmation, the owner PIN, the company data window, the admin check box and the first-start
 * dialog. The Laden fixture writes a known 30-line settings file before the till starts, so each
 * test can compare file lines and field texts against datei_zeilen. Yes/no questions are answered
 * from dialoge.naechste_antworten and PIN prompts from naechste_pin_eingaben, each queue consumed
 * in order. Key presses go through real key events, so the fields' own correction handlers run.
 */
#include <QApplication>
#include <QMessageBox>
#include <QTest>

#include "base/dateien.h"
#include "platform/text.h"
#include "settings/einstellungsdatei.h"
#include "support/fakes.h"
#include "ui/dialoge_qt.h"
#include "ui/einstellungsfenster.h"
#include "ui/erststartdialog.h"
#include "ui/firmendatenfenster.h"
#include "ui/inhaber_abfrage.h"
#include "ui/kassenfenster.h"

using namespace quovana;
using Knopf = EinstellungsFenster::Knopf;

namespace {

const char* const datei_zeilen[30] = {"Brötchen",
                                      "2",
                                      "Kuchen",
                                      "2",
                                      "Kaffee",
                                      "1",
                                      "Pfand",
                                      "3",
                                      "EAN1",
                                      "1",
                                      "EAN2",
                                      "2",
                                      "EAN3",
                                      "3",
                                      "Bäckerei Sonne",
                                      "Hauptstraße 4",
                                      "12345 Musterstadt",
                                      "Tel. 01234 5678",
                                      "Vielen Dank!",
                                      "St.-Nr. 12/345/67890",
                                      "normal",
                                      "Windows",
                                      "0",
                                      "0",
                                      "0",
                                      "0",
                                      "0",
                                      "0",
                                      "0",
                                      "0"};

std::string datei_text() {
  std::string text;
  // Each line passes through w1252 and ends in CR LF, the last one included, so the file splits
  // back into exactly 30 lines.
  for (const char* z : datei_zeilen) text += w1252(z) + "\r\n";
  return text;
}

// A till with its settings window in a program folder of its own; message boxes are
// answered from the queue and recorded.
struct Laden : test::FakeDienste<QtDialoge> {
  Kasse kasse;
  std::unique_ptr<KassenFenster> fenster;
  std::unique_ptr<EinstellungsFenster> form2;

  // Passing false leaves the till without a settings file, which produces the "Keine Kassendaten"
  // message and a pending first start.
  explicit Laden(bool mit_datei = true) {
    dialoge.automatisch = true;
    std::filesystem::create_directories(ordner.pfad / "daten");
    // qFatal stops the whole run, since no test here is meaningful without the file.
    if (mit_datei && !datei_schreiben(datei(), datei_text())) qFatal("Einstellungsdatei nicht geschrieben");
    kasse_starten(kasse, umg, 1900, 700);
    firmendaten_lesen(kasse);
    fenster = std::make_unique<KassenFenster>(kasse);
    form2 = std::make_unique<EinstellungsFenster>(kasse, fenster.get());
  }
  std::filesystem::path datei() const { return einstellungsdatei(umg); }
  // A missing file reads as "<keine Datei>" rather than as an empty string.
  std::string inhalt() const { return datei_lesen(datei()).value_or("<keine Datei>"); }
  std::vector<std::string> zeilen() const { return zeilen_teilen(inhalt()); }

  bool kasse_zeigen() {
    fenster->show();
    fenster->activateWindow();
    // Returns false if the window does not become active within the wait's timeout.
    return QTest::qWaitForWindowActive(fenster.get());
  }
  // "Einstellungen" of the till.
  bool einstellungen_oeffnen() {
    fenster->aktionsknopf(QStringLiteral("command1_0"))->click();
    // Succeeds only if the settings window, not the till, ends up active.
    return QTest::qWaitForWindowActive(form2.get());
  }
  // Counts the recorded messages with this UTF-8 title; the tests use it to prove a question was
  // or was not asked.
  size_t meldungen(const char* titel) const {
    return static_cast<size_t>(std::count_if(dialoge.gezeigt.begin(), dialoge.gezeigt.end(),
                                             [&](const auto& e) { return utf8(e.titel) == titel; }));
  }
};

// Selects everything and then types, so the new text replaces the old through real key events and
// fires the field's edit handlers.
void ersetzen(QLineEdit* feld, const QString& text) {
  feld->setFocus();
  feld->selectAll();
  QTest::keyClicks(feld, text);
}

}  // namespace

class EinstellungenTest : public QObject {
  Q_OBJECT

 private slots:
  void gespeicherterNameStehtAufDerGruppentasteUndImBon() {
    Laden l;
    QVERIFY(l.kasse_zeigen());
    QCOMPARE(l.fenster->gruppenknopf(0)->text(), QStringLiteral("Brötchen"));

    // Key E in the price field opens the settings; the till hides.
    QTest::keyClick(l.fenster->feld(0), Qt::Key_E);
    QVERIFY(QTest::qWaitForWindowActive(l.form2.get()));
    QVERIFY(l.fenster->isHidden());
    QCOMPARE(l.form2->namensfeld(0)->text(), QStringLiteral("Brötchen"));
    ersetzen(l.form2->namensfeld(0), QStringLiteral("Semmeln, hell"));
    ersetzen(l.form2->satzfeld(0), QStringLiteral("1"));
    // The single yes answers the save confirmation; the message titled "Zurück zur Kasse" is then
    // counted once.
    l.dialoge.naechste_antworten = {true};
    l.form2->knopf(Knopf::speichern)->click();
    QCOMPARE(l.meldungen("Zurück zur Kasse"), size_t{1});
    // The comma is stored as a full stop, and the field shows the stored form afterwards.
    QCOMPARE(l.zeilen()[0], std::string("Semmeln. hell"));
    QCOMPARE(l.zeilen()[1], std::string("1"));
    QCOMPARE(l.form2->namensfeld(0)->text(), QStringLiteral("Semmeln. hell"));

    l.form2->knopf(Knopf::zurueck)->click();
    QVERIFY(QTest::qWaitForWindowActive(l.fenster.get()));
    QVERIFY(l.form2->isHidden());
    QCOMPARE(l.fenster->gruppenknopf(0)->text(), QStringLiteral("Semmeln. hell"));

    QLineEdit* preis = l.fenster->feld(0);
    // QTRY, because focus reaches the price field only after the till is activated again.
    QTRY_VERIFY(preis->hasFocus());
    QTest::keyClicks(preis, QStringLiteral("1,00"));
    // F5 books the typed price; the receipt line must carry the renamed group.
    QTest::keyClick(preis, Qt::Key_F5);
    QVERIFY(l.fenster->bonfeld()->toPlainText().contains(QStringLiteral(" Semmeln. hell                    1,00 a")));
  }

  void neinStelltDieGespeichertenWerteWiederHer() {
    Laden l;
    QVERIFY(l.kasse_zeigen());
    QVERIFY(l.einstellungen_oeffnen());
    const std::string vorher = l.inhalt();
    ersetzen(l.form2->namensfeld(1), QStringLiteral("Torten"));
    ersetzen(l.form2->satzfeld(1), QStringLiteral("1"));
    // Answering no leaves the file as it was and puts the stored name and code back into the
    // fields.
    l.dialoge.naechste_antworten = {false};
    l.form2->knopf(Knopf::speichern)->click();
    QCOMPARE(l.inhalt(), vorher);
    QCOMPARE(l.form2->namensfeld(1)->text(), QStringLiteral("Kuchen"));
    QCOMPARE(l.form2->satzfeld(1)->text(), QStringLiteral("2"));
  }

  // Once the owner set a PIN, the receipt-number reset and saving ask for it; three wrong
  // entries lock them, and then not even the right PIN is asked for.
  void inhaberPinSchuetztBonNrUndSpeichern() {
    Laden l;
    l.kasse.bon_nr = 17;
    l.dialoge.naechste_antworten = {true};
    l.form2->knopf(Knopf::bon_nr)->click();  // no PIN set: only the reset's own question
    QCOMPARE(l.kasse.bon_nr, 0);

    // Setting the PIN consumes both queued entries.
    naechste_pin_eingaben = {"4711", "4711"};
    l.form2->findChild<QPushButton*>(QStringLiteral("inhaber_pin"))->click();
    QVERIFY(naechste_pin_eingaben.empty());
    QVERIFY(std::filesystem::exists(l.ordner.pfad / "daten" / "inhaber.pin"));
    QCOMPARE(l.zeilen().size(), size_t{30});  // the settings file keeps its 30 lines

    const size_t fragen = l.meldungen("Bon-Nr. zurücksetzen");
    l.kasse.bon_nr = 17;
    // A wrong PIN and a cancelled entry (empty optional) both leave the number alone, and neither
    // reaches the reset's own question.
    for (std::optional<std::string> eingabe : {std::optional<std::string>("1111"), std::optional<std::string>()}) {
      naechste_pin_eingaben = {eingabe};
      l.form2->knopf(Knopf::bon_nr)->click();
      QCOMPARE(l.kasse.bon_nr, 17);
      QCOMPARE(l.meldungen("Bon-Nr. zurücksetzen"), fragen);
    }
    naechste_pin_eingaben = {"4711"};
    l.dialoge.naechste_antworten = {true};
    l.form2->knopf(Knopf::bon_nr)->click();
    QCOMPARE(l.kasse.bon_nr, 0);

    const std::string vorher = l.inhalt();
    ersetzen(l.form2->namensfeld(1), QStringLiteral("Torten"));
    // Three saves, each with one wrong PIN, lock the PIN check.
    naechste_pin_eingaben = {"1", "2", "3"};
    for (int i = 0; i < 3; ++i) l.form2->knopf(Knopf::speichern)->click();
    naechste_pin_eingaben = {"4711"};
    l.form2->knopf(Knopf::speichern)->click();
    // Once locked, the right PIN is not even asked for, so it stays in the queue; clearing it
    // keeps it from leaking into later prompts.
    QCOMPARE(naechste_pin_eingaben.size(), size_t{1});
    naechste_pin_eingaben.clear();
    QCOMPARE(l.meldungen("Zurück zur Kasse"), size_t{0});
    QCOMPARE(l.inhalt(), vorher);
    // The last message mentions the lock.
    QVERIFY(utf8(l.dialoge.gezeigt.back().text).find("gesperrt") != std::string::npos);
  }

  void codefeldLaesstNurEinsBisDreiZu() {
    Laden l;
    QVERIFY(l.einstellungen_oeffnen());
    QLineEdit* satz = l.form2->satzfeld(2);
    ersetzen(satz, QStringLiteral("4"));
    // Exactly one message: the correction does not repeat it.
    QCOMPARE(l.dialoge.gezeigt.size(), size_t{1});
    QCOMPARE(utf8(l.dialoge.gezeigt[0].titel), std::string("Falscher MWSt-Satz"));
    QCOMPARE(utf8(l.dialoge.gezeigt[0].text), std::string("Nur 1 ;  2  ; 3  möglich"));
    // The wrong code is replaced by 3 and selected, so typing again overwrites it.
    QCOMPARE(satz->text(), QStringLiteral("3"));
    QCOMPARE(satz->selectedText(), QStringLiteral("3"));
    QCOMPARE(l.kasse.einst.gruppen_satz[2], std::string("3"));

    // Emptying the field gives "3" without a message.
    ersetzen(satz, QStringLiteral("2"));
    // Deleting the whole content also yields "3", but without a second message.
    satz->selectAll();
    QTest::keyClick(satz, Qt::Key_Backspace);
    QCOMPARE(satz->text(), QStringLiteral("3"));
    QCOMPARE(l.dialoge.gezeigt.size(), size_t{1});

    QVERIFY(!l.form2->satzfeld(4)->isEnabled());
    QVERIFY(!l.form2->namensfeld(6)->isEnabled());
  }

  void fehlendeDateiWirdBeiJederRueckkehrGemeldetAberNichtNachDerMeldung() {
    Laden l(false);
    QVERIFY(l.kasse_zeigen());
    QCOMPARE(l.meldungen("Keine Kassendaten"), size_t{1});

    // A message box takes the activation and gives it back: no second reading.
    {
      // The box is parented to the till, so it takes activation from it and hands it back on
      // close.
      QMessageBox box(QMessageBox::NoIcon, QStringLiteral("x"), QStringLiteral("x"), QMessageBox::Ok, l.fenster.get());
      box.show();
      box.activateWindow();
      QTRY_COMPARE(QApplication::activeWindow(), &box);
      box.close();
      l.fenster->activateWindow();
    }
    QVERIFY(QTest::qWaitForWindowActive(l.fenster.get()));
    // Getting activation back from the box does not read the file again.
    QCOMPARE(l.meldungen("Keine Kassendaten"), size_t{1});

    QVERIFY(l.einstellungen_oeffnen());
    l.form2->knopf(Knopf::zurueck)->click();
    QVERIFY(QTest::qWaitForWindowActive(l.fenster.get()));
    // Returning from the settings reads the file again, and the missing file is reported again.
    QCOMPARE(l.meldungen("Keine Kassendaten"), size_t{2});
  }

  void firmendatenAbbruchUndSpeichern() {
    Laden l;
    QVERIFY(l.kasse_zeigen());
    QVERIFY(l.einstellungen_oeffnen());
    const std::string vorher = l.inhalt();
    l.form2->knopf(Knopf::firmendaten)->click();
    FirmendatenFenster* fd = l.form2->firmendaten();
    QVERIFY(QTest::qWaitForWindowActive(fd));
    // Opening the company data hides the settings window.
    QVERIFY(l.form2->isHidden());
    QCOMPARE(fd->anschrift(0)->text(), QStringLiteral("Bäckerei Sonne"));
    QVERIFY(fd->anschrift(0)->isReadOnly());
    QCOMPARE(fd->schlusszeile()->text(), QStringLiteral("Vielen Dank!"));
    // The longest lines the receipt takes and the till id are seen whole in their fields.
    for (auto [feld, text] : {std::pair{fd->schlusszeile(), "Vielen Dank für Ihren Einkauf! Bis bald."},
                              std::pair{fd->zusatzzeile(), "Steuernummer 12/345/67890 Finanzamt Nord"},
                              std::pair{fd->anschrift(0), "Bäckerei und Konditorei Sonnenkorn GmbH"},
                              std::pair{fd->findChild<QLineEdit*>(QStringLiteral("Kassen-ID")),
                                        "Kasse-0123456789abcdef0123456789abcdef-a1b2c3"}}) {
      QVERIFY(feld);
      const QString vorher_text = feld->text();
      feld->setText(QString::fromUtf8(text));
      // home(false) puts the cursor at the start without selecting; the position found 4 pixels
      // from the right edge then equals the text length only if the whole text is visible.
      feld->home(false);
      QCOMPARE(feld->cursorPositionAt(QPoint(feld->width() - 4, feld->height() / 2)), feld->text().size());
      // Restores the old text so the later cancel and save checks see the fixture's values.
      feld->setText(vorher_text);
    }

    ersetzen(fd->schlusszeile(), QStringLiteral("Bis morgen!"));
    fd->abbruch_knopf()->click();
    QVERIFY(fd->isHidden());
    QVERIFY(!l.form2->isHidden());
    QCOMPARE(l.inhalt(), vorher);
    // Cancel writes nothing, but the typed text stays in the field until the window is opened
    // again.
    QCOMPARE(fd->schlusszeile()->text(), QStringLiteral("Bis morgen!"));

    // A group name not saved is replaced by the stored one at the next button; saving from
    // the company data writes the names the settings window shows then.
    ersetzen(l.form2->namensfeld(3), QStringLiteral("Leergut"));
    l.form2->knopf(Knopf::firmendaten)->click();
    // Reopening reloads both the group name and the closing line from the file.
    QCOMPARE(l.form2->namensfeld(3)->text(), QStringLiteral("Pfand"));
    QCOMPARE(fd->schlusszeile()->text(), QStringLiteral("Vielen Dank!"));
    ersetzen(fd->zusatzzeile(), QStringLiteral("  USt-IdNr. DE123, 456  "));
    // Closing with close() saves, unlike the cancel button: the extra line is stored trimmed, with
    // its comma turned into a full stop.
    fd->close();
    QVERIFY(fd->isHidden());
    QVERIFY(!l.form2->isHidden());
    const auto z = l.zeilen();
    QCOMPARE(z[6], std::string("Pfand"));
    QCOMPARE(z[14], w1252("Bäckerei Sonne"));
    QCOMPARE(z[18], std::string("Vielen Dank!"));
    QCOMPARE(z[19], std::string("USt-IdNr. DE123. 456"));
  }

  void knoepfeUndAnzeigen() {
    Laden l;
    QCOMPARE(l.form2->mwst_anzeige()->text(), QStringLiteral("1= 19%  2= 7%   3=0%"));
    // The meaning of the codes names the rates the till books, in the hint and the tooltips.
    const QString codes = QStringLiteral("1= 19% ;  2= 7%  ; 3=0%   Bei Nichtbelegung 0 eintragen");
    QCOMPARE(l.form2->findChild<QLabel*>(QStringLiteral("Hinweis"))->text(),
             QStringLiteral("F5 und F6: Bezeichnung nicht änderbar.   MWSt-Code: ") + codes);
    QCOMPARE(l.form2->satzfeld(2)->toolTip(), codes);
    QCOMPARE(l.form2->satzfeld(0)->toolTip(), QStringLiteral(" Nicht änderbar"));
    // These buttons stay disabled until a window is connected to them.
    for (Knopf k : {Knopf::bons, Knopf::journal, Knopf::hilfe, Knopf::drucker, Knopf::umsatz})
      QVERIFY(!l.form2->knopf(k)->isEnabled());

    // A window connected later runs its action, then the file is read again.
    int gerufen = 0;
    l.form2->knopf_verbinden(Knopf::drucker, [&] { ++gerufen; });
    // An unsaved in-memory change is undone after the action, because the file is read again; the
    // expected value is in its w1252 stored form.
    l.kasse.einst.gruppen_name[0] = "ungespeichert";
    l.form2->knopf(Knopf::drucker)->click();
    QCOMPARE(gerufen, 1);
    QCOMPARE(l.kasse.einst.gruppen_name[0], w1252("Brötchen"));

    l.form2->mehr_infos()->click();
    QCOMPARE(utf8(l.dialoge.gezeigt.back().titel), std::string("Infos"));
    QVERIFY(utf8(l.dialoge.gezeigt.back().text).starts_with("Weitere Infos zu den MWSt-Sätzen\n"));
  }

  void administratorPruefungSchaltetAdminTxt() {
    Laden l;
    const auto admin = l.ordner.pfad / "admin.txt";
    // Checked means admin.txt is absent: the first click creates the file and the second click
    // deletes it.
    QCheckBox* kasten = l.form2->admin_pruefung();
    QVERIFY(kasten->isChecked());
    kasten->click();
    QVERIFY(datei_vorhanden(admin));
    kasten->click();
    QVERIFY(!std::filesystem::exists(admin));

    QVERIFY(datei_schreiben(admin, ""));
    // A new window built while admin.txt exists starts unchecked.
    EinstellungsFenster neu(l.kasse, nullptr);
    QVERIFY(!neu.admin_pruefung()->isChecked());
  }

  void erststartSchreibtDieAnschrift() {
    // Passing false leaves no settings file, so the first-start dialog has something to write.
    Laden l(false);
    ErststartDialog dialog(l.kasse);
    dialog.show();
    QTest::keyClicks(dialog.zeile(0), QStringLiteral("Kiosk am Markt"));
    QTest::keyClicks(dialog.zeile(1), QStringLiteral("Marktplatz 1"));
    dialog.speichern_knopf()->click();
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QVERIFY(!erststart_noetig(l.umg));
    QCOMPARE(l.zeilen()[14], std::string("Kiosk am Markt"));
    QCOMPARE(l.zeilen()[15], std::string("Marktplatz 1"));
    QCOMPARE(l.kasse.firma[0], std::string("Kiosk am Markt"));
    // After a successful first start, erststart_abfragen returns false.
    QVERIFY(!erststart_abfragen(l.kasse));  // asked once only
  }
};

QTEST_MAIN(EinstellungenTest)
#include "einstellungen_test.moc"
