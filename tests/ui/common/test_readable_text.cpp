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

QTEST_MAIN(TestReadableText)
#include "test_readable_text.moc"
