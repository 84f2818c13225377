// Entry fields are named by their caption labels.
#include "ui/zugang.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

using namespace quovana;

class ZugangTest : public QObject {
  Q_OBJECT

 private slots:
  void namenAusDenBeschriftungen() {
    QWidget fenster;
    fenster.setWindowTitle(QStringLiteral("Einstellungen"));
    auto* alles = new QVBoxLayout(&fenster);
    // A grid: caption above the field, and one beside it.
    auto* raster = new QGridLayout;
    raster->addWidget(new QLabel(QStringLiteral("EAN"), &fenster), 0, 0);
    auto* ean = new QLineEdit(&fenster);
    raster->addWidget(ean, 1, 0);
    raster->addWidget(new QLabel(QStringLiteral("Preis"), &fenster), 2, 0);
    auto* preis = new QLineEdit(&fenster);
    raster->addWidget(preis, 2, 1);
    alles->addLayout(raster);
    // A row: caption just before the field.
    auto* zeile = new QHBoxLayout;
    zeile->addWidget(new QLabel(QStringLiteral("Schriftart"), &fenster));
    auto* schrift = new QComboBox(&fenster);
    schrift->setEditable(true);
    zeile->addWidget(schrift);
    alles->addLayout(zeile);
    // A buddy, far from its field; a frame holding one field; a field that keeps its own name.
    auto* kumpel = new QLabel(QStringLiteral("&Zusatzzeile"), &fenster);
    alles->addWidget(kumpel);
    alles->addWidget(new QLabel(QStringLiteral("anderes"), &fenster));
    auto* zusatz = new QLineEdit(&fenster);
    kumpel->setBuddy(zusatz);
    alles->addWidget(zusatz);
    auto* rahmen = new QGroupBox(QStringLiteral("Bon-Nr."), &fenster);
    auto* nr = new QLineEdit(rahmen);
    (new QVBoxLayout(rahmen))->addWidget(nr);
    alles->addWidget(rahmen);
    auto* eigen = new QLineEdit(&fenster);
    eigen->setAccessibleName(QStringLiteral("eigen"));
    alles->addWidget(eigen);

    felder_benennen(&fenster);
    QCOMPARE(fenster.accessibleName(), QStringLiteral("Einstellungen"));
    QCOMPARE(ean->accessibleName(), QStringLiteral("EAN"));
    QCOMPARE(preis->accessibleName(), QStringLiteral("Preis"));
    QCOMPARE(schrift->accessibleName(), QStringLiteral("Schriftart"));
    QCOMPARE(schrift->lineEdit()->accessibleName(), QString());
    QCOMPARE(zusatz->accessibleName(), QStringLiteral("Zusatzzeile"));
    QCOMPARE(nr->accessibleName(), QStringLiteral("Bon-Nr."));
    QCOMPARE(eigen->accessibleName(), QStringLiteral("eigen"));
  }
};

QTEST_MAIN(ZugangTest)
#include "zugang_test.moc"
