// Text on a player's colour: black or white by contrast, so that it reads on any colour.
#include <QtTest>

#include "ui/common/ReadableText.h"

using namespace vt2;

class TestReadableText : public QObject {
  Q_OBJECT

 private slots:
  void luminanceAndRatioFollowTheGuidelines();
  void textOnAColour_data();
  void textOnAColour();
  void everyColourGetsReadableText();
  void markingColoursAreShadedToRead_data();
  void markingColoursAreShadedToRead();
  void markingColoursOnADesktopsPalette();
};

void TestReadableText::luminanceAndRatioFollowTheGuidelines() {
  QCOMPARE(RelativeLuminance(Qt::black), 0.0);
  QCOMPARE(RelativeLuminance(Qt::white), 1.0);
  QVERIFY(qAbs(RelativeLuminance(QColor(255, 0, 0)) - 0.2126) < 1e-9);
  // Channels are weighted in linear light: sRGB 128 is 21.6% of white, not a half.
  QVERIFY(qAbs(RelativeLuminance(QColor(128, 128, 128)) - 0.2159) < 1e-4);
  QCOMPARE(ContrastRatio(Qt::black, Qt::white), 21.0);
  QCOMPARE(ContrastRatio(Qt::white, Qt::black), 21.0);
  QCOMPARE(ContrastRatio(QColor(18, 52, 86), QColor(18, 52, 86)), 1.0);
}

void TestReadableText::textOnAColour_data() {
  QTest::addColumn<QColor>("background");
  QTest::addColumn<QColor>("text");
  // The players' default colours.
  QTest::newRow("player 1 red") << QColor(255, 0, 0) << QColor(Qt::black);
  QTest::newRow("player 2 blue") << QColor(0, 0, 255) << QColor(Qt::white);
  QTest::newRow("player 3 green") << QColor(0, 255, 0) << QColor(Qt::black);
  QTest::newRow("player 4 yellow") << QColor(255, 255, 0) << QColor(Qt::black);
  // Colours a player may pick.
  QTest::newRow("dark navy") << QColor(0x12, 0x34, 0x56) << QColor(Qt::white);
  QTest::newRow("magenta") << QColor(255, 0, 255) << QColor(Qt::black);
  QTest::newRow("dark red") << QColor(128, 0, 0) << QColor(Qt::white);
  // Either side of the grey where both read alike: black 4.62:1 against white 4.54:1, then
  // white 4.61:1 against black 4.56:1.
  QTest::newRow("grey 118") << QColor(118, 118, 118) << QColor(Qt::black);
  QTest::newRow("grey 117") << QColor(117, 117, 117) << QColor(Qt::white);
  // A dark theme's button face and a light one's.
  QTest::newRow("dark face") << QColor(53, 53, 53) << QColor(Qt::white);
  QTest::newRow("light face") << QColor(239, 239, 239) << QColor(Qt::black);
}

void TestReadableText::textOnAColour() {
  QFETCH(QColor, background);
  QFETCH(QColor, text);
  QCOMPARE(ReadableTextOn(background), text);
  QVERIFY2(ContrastRatio(ReadableTextOn(background), background) >= 4.5,
           qPrintable(QString::number(ContrastRatio(ReadableTextOn(background), background))));
}

void TestReadableText::everyColourGetsReadableText() {
  // Every colour on a grid of 18 steps per channel, and every grey: the text never falls below the
  // 4.5:1 that small text needs.
  double worst = 21;
  auto check = [&worst](const QColor& background) {
    const QColor text = ReadableTextOn(background);
    QVERIFY(text == QColor(Qt::black) || text == QColor(Qt::white));
    worst = std::min(worst, ContrastRatio(text, background));
  };
  for (int r = 0; r <= 255; r += 15)
    for (int g = 0; g <= 255; g += 15)
      for (int b = 0; b <= 255; b += 15) check(QColor(r, g, b));
  for (int v = 0; v <= 255; ++v) check(QColor(v, v, v));
  QVERIFY2(worst >= 4.58, qPrintable(QString::number(worst)));
}

void TestReadableText::markingColoursAreShadedToRead_data() {
  QTest::addColumn<QColor>("wanted");
  QTest::addColumn<QList<QColor>>("grounds");
  QTest::addColumn<QColor>("shown");  // invalid: a shade of `wanted`, not `wanted` itself
  const QColor red(255, 0, 0);
  const QColor blue(0, 0, 255);
  const QList<QColor> darkFaces{QColor(53, 53, 53), QColor(60, 60, 60), QColor(85, 85, 85)};
  const QList<QColor> lightFaces{QColor(239, 239, 239), QColor(255, 255, 255)};
  // Where the colour reads already, it stays exactly as it is.
  QTest::newRow("blue on a light window") << blue << lightFaces << blue;
  QTest::newRow("red on black") << red << QList<QColor>{Qt::black} << red;
  // Where it does not, a lighter (dark window) or darker (light window) shade of it.
  QTest::newRow("red on a light window (3.5:1)") << red << lightFaces << QColor();
  QTest::newRow("red on a dark window (3.1:1)") << red << darkFaces << QColor();
  QTest::newRow("blue on a dark window (1.4:1)") << blue << darkFaces << QColor();
  QTest::newRow("blue on black (2.4:1)") << blue << QList<QColor>{Qt::black} << QColor();
}

void TestReadableText::markingColoursAreShadedToRead() {
  QFETCH(QColor, wanted);
  QFETCH(QList<QColor>, grounds);
  QFETCH(QColor, shown);
  QColor got;
  switch (grounds.size()) {
    case 1: got = ReadableShadeOf(wanted, {grounds[0]}); break;
    case 2: got = ReadableShadeOf(wanted, {grounds[0], grounds[1]}); break;
    default: got = ReadableShadeOf(wanted, {grounds[0], grounds[1], grounds[2]}); break;
  }
  for (const QColor& ground : grounds)
    QVERIFY2(ContrastRatio(got, ground) >= kReadableContrast,
             qPrintable(QStringLiteral("%1 on %2").arg(got.name(), ground.name())));
  if (shown.isValid()) {
    QCOMPARE(got, shown);
    return;
  }
  // The same colour, lighter or darker: its strongest channel stays the strongest, the other two
  // move alike, and it is not yet black or white.
  QVERIFY(got != wanted);
  QVERIFY2(got != QColor(Qt::black) && got != QColor(Qt::white), qPrintable(got.name()));
  const bool isRed = wanted.red() == 255;
  const int strong = isRed ? got.red() : got.blue();
  const int weak1 = got.green();
  const int weak2 = isRed ? got.blue() : got.red();
  QVERIFY2(strong > weak1 + 40 && weak1 == weak2, qPrintable(got.name()));
  // As little as it takes: one step (1/64) less would not read on all of them.
  const QColor toward = ReadableTextOn(grounds.first());
  auto worst = [&grounds](const QColor& c) {
    double ratio = 21;
    for (const QColor& g : grounds) ratio = std::min(ratio, ContrastRatio(c, g));
    return ratio;
  };
  auto back = [](int now, int from, int to) { return qBound(0, qRound(now + (from - to) / 64.0), 255); };
  const QColor lessMixed(back(got.red(), wanted.red(), toward.red()), back(got.green(), wanted.green(), toward.green()),
                         back(got.blue(), wanted.blue(), toward.blue()));
  QVERIFY2(worst(lessMixed) < kReadableContrast, qPrintable(lessMixed.name()));
}

void TestReadableText::markingColoursOnADesktopsPalette() {
  // A dark desktop scheme (qt6ct's "darker"): the window, the button face and a light grey bevel
  // colour (Light) that no text stands on. Red and blue stay red and blue, a lighter shade that
  // reads on the window, the buttons and the pages a style draws a little lighter than them.
  QPalette darker;
  darker.setColor(QPalette::Window, QColor(0x22, 0x20, 0x20));
  darker.setColor(QPalette::Button, QColor(0x42, 0x42, 0x45));
  darker.setColor(QPalette::Light, QColor(0x97, 0x97, 0x97));
  for (const QColor wanted : {QColor(255, 0, 0), QColor(0, 0, 255)}) {
    const QColor shown = ReadableShadeOn(darker, wanted);
    for (const QColor ground : {QColor(0x22, 0x20, 0x20), QColor(0x42, 0x42, 0x45), QColor(0x53, 0x53, 0x55)})
      QVERIFY2(ContrastRatio(shown, ground) >= kReadableContrast, qPrintable(shown.name() + " on " + ground.name()));
    QVERIFY2(shown.hslSaturation() > 128 && shown.hslHue() == wanted.hslHue(), qPrintable(shown.name()));
  }
  // A light one leaves them as they are where they read.
  QPalette light;
  light.setColor(QPalette::Window, QColor(239, 239, 239));
  light.setColor(QPalette::Button, QColor(239, 239, 239));
  QCOMPARE(ReadableShadeOn(light, QColor(0, 0, 255)), QColor(0, 0, 255));
}

QTEST_MAIN(TestReadableText)
#include "test_readable_text.moc"
