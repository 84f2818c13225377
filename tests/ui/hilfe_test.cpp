// The keyboard help window: its picture marks exactly the keys the till acts on.
#include "ui/hilfe.h"

#include <QApplication>
#include <QKeySequence>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QSvgRenderer>
#include <QTest>

#include "register/dispatch.h"
#include "support/fakes.h"
#include "ui/kassenfenster.h"

using namespace quovana;

namespace {

// The Qt key of a key cap on the picture (German cap names), 0 for the modifiers and the bar.
int qt_taste(const QString& kappe) {
  static const QHash<QString, int> namen = {
      {QStringLiteral("Esc"), Qt::Key_Escape},     {QStringLiteral("Enter"), Qt::Key_Return},
      {QStringLiteral("↵"), Qt::Key_Enter},        {QStringLiteral("←"), Qt::Key_Backspace},
      {QStringLiteral("Tab"), Qt::Key_Tab},        {QStringLiteral("Einfg"), Qt::Key_Insert},
      {QStringLiteral("Entf"), Qt::Key_Delete},    {QStringLiteral("Pos1"), Qt::Key_Home},
      {QStringLiteral("Ende"), Qt::Key_End},       {QStringLiteral("Bild↑"), Qt::Key_PageUp},
      {QStringLiteral("Bild↓"), Qt::Key_PageDown}, {QStringLiteral("Num"), Qt::Key_NumLock},
  };
  if (namen.contains(kappe)) return namen.value(kappe);
  if (kappe.size() == 1 || kappe.startsWith(QLatin1Char('F'))) {
    const QKeySequence folge = QKeySequence::fromString(kappe);
    return folge.isEmpty() ? 0 : folge[0].key();
  }
  return 0;
}

// What a key release left in the register.
std::string spur(const Kasse& k) {
  std::string s = k.bon + "|" + std::to_string(k.fokus) + "|" + std::to_string(k.bon_offen) +
                  std::to_string(k.zahlung_offen) + "|" + std::to_string(static_cast<int>(k.wunsch)) + "|" +
                  zahl_text(k.bon_nr) + "|" + std::to_string(k.bon_ansicht_offen);
  for (const Feld& f : k.text1) s += "|" + f.text + "/" + std::to_string(f.sel_start) + "/" + std::to_string(f.sel_len);
  for (const auto& t : k.gruppenumsatz) s += "|" + (t ? std::to_string(*t) : std::string());
  return s;
}

// The key codes the dispatch acts on: those whose release changes the register, shows a message
// or prints, compared with the release of a key it has no use for. Each key is tried with no
// receipt, on a receipt with a line and a number typed, and in the given amount of a payment.
QSet<int> verstandene_codes(const QList<int>& codes) {
  test::KassenUmgebung u;
  Kasse& k = u.kasse;
  k.druckbon = k.text6 = "letzter Bon\r\n";
  std::vector<std::pair<Kasse, int>> lagen;
  lagen.emplace_back(k, 0);
  for (char c : std::string("2,50")) tippen(k, c);
  text1_KeyUp(k, 0, taste::f5);
  for (char c : std::string("10")) tippen(k, c);
  lagen.emplace_back(k, 0);
  text1_KeyUp(k, 0, taste::f3);
  lagen.emplace_back(k, 3);

  auto lauf = [&u](Kasse kasse, int feld, int code) {
    const size_t meldungen = u.dialoge.gezeigt.size(), drucke = u.drucker.drucke.size();
    text1_KeyUp(kasse, feld, code);
    return spur(kasse) + "|" + std::to_string(u.dialoge.gezeigt.size() - meldungen) + "|" +
           std::to_string(u.drucker.drucke.size() - drucke);
  };
  constexpr int ungenutzt = 'Q';
  QSet<int> verstanden;
  for (int code : codes)
    for (const auto& [lage, feld] : lagen)
      if (lauf(lage, feld, code) != lauf(lage, feld, ungenutzt)) verstanden.insert(code);
  return verstanden;
}

}  // namespace

class HilfeTest : public QObject {
  Q_OBJECT

 private slots:
  void bildZeigtDieTastenDieDieKasseVersteht() {
    const QByteArray svg = tastatur_svg();
    QSvgRenderer bild(svg);
    QVERIFY(bild.isValid());
    const QString text = QString::fromUtf8(svg);
    QStringList rot;
    const QRegularExpression marke(QStringLiteral("<text class=\"taste\"[^>]*>([^<]*)</text>"));
    for (const auto& m : marke.globalMatch(text)) rot << m.captured(1);
    QStringList kappen;
    const QRegularExpression kappe(QStringLiteral("<text x=[^>]*font-size=\"11\"[^>]*>([^<]*)</text>"));
    for (const auto& m : kappe.globalMatch(text)) kappen << m.captured(1);
    QCOMPARE(kappen.size(), 95);  // every key of the picture

    QList<int> codes;
    for (const QString& k : kappen) codes << qt_tastencode(qt_taste(k));
    const QSet<int> verstanden = verstandene_codes(codes);

    QStringList erwartet;
    for (qsizetype i = 0; i < kappen.size(); ++i) {
      const QString& k = kappen[i];
      // Enter has no touch button (the scanner ends a code with it); the minus sign reaches the
      // till through the key filter of the price field, not through the dispatch.
      const bool markiert = k == QLatin1String("-") || (verstanden.contains(codes[i]) && codes[i] != taste::enter);
      if (markiert && !erwartet.contains(k)) erwartet << k;
    }
    rot.sort();
    erwartet.sort();
    QCOMPARE(rot, erwartet);
    // The keys the picture lacked while it kept a list of its own.
    for (const char* k : {"F4", "Einfg", "x"}) QVERIFY2(rot.contains(QLatin1String(k)), k);
  }

  void schliessenBringtDieKasse() {
    Hilfe hilfe;
    QCOMPARE(hilfe.windowTitle(), QStringLiteral("Hilfe"));
    hilfe.show();
    QVERIFY(QTest::qWaitForWindowExposed(&hilfe));
    QSignalSpy geschlossen(&hilfe, &Hilfe::geschlossen);
    hilfe.close();
    QVERIFY(!hilfe.isVisible());
    QCOMPARE(geschlossen.count(), 1);
  }
};

QTEST_MAIN(HilfeTest)
#include "hilfe_test.moc"
