// The "Cars" page in the main window: the car boxes against the car bits, the refusals of the car
// check, the players' cars and colours, the command-line presets and the page without data. Every
// case that changes data checks the bytes of the block saved to a ".bin" file.
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QtTest>

#include "Palettes.h"
#include "TabTestRig.h"
#include "TitleBlue.h"
#include "app/Version.h"
#include "options/ProgressTable.h"
#include "ui/common/ReadableText.h"
#include "ui/pages/CarsTab.h"

using namespace vt2;
using vt2::test::Block;
using vt2::test::DarkPalette;
using vt2::test::ScopedPalette;
using vt2::test::TabRig;

namespace {

// Drives the Cars page with clicks and keys on real widgets, then compares three results: palette
// colours on the boxes, messages and dialogs recorded by the rig's port, and the block read back
// after a save. CarsRig puts a prepared block in the first slot, opens the page and shows the
// window; its finders then return the controls by index. Two numberings run through the cases:
// player p keeps a car in byte 48 + p as car + 69, and controls count players from 0 while texts
// and switches count from 1. Answers and colours must be queued on the port before the click that
// asks for them.
constexpr std::uint32_t kRed = 0x0000FF, kBlue = 0xFF0000, kGreen = 0x00FF00;

// Colours are kept as 0xBBGGRR, with red in the low byte, so they can't go straight into a QRgb.
// 0x123456 becomes red 0x56, green 0x34, blue 0x12.
QColor Colour(std::uint32_t bbggrr) { return QColor(int(bbggrr & 0xFF), int((bbggrr >> 8) & 0xFF), int(bbggrr >> 16)); }

// Reads the widget's palette, not its pixels, so the checks hold only while the page colours its
// boxes through the Window and WindowText roles.
QColor Background(QWidget* w) { return w->palette().color(QPalette::Active, QPalette::Window); }
// An unpainted car box is expected to carry the application's Button colour in its own Window
// role. It is read afresh on each call because a case may change the application palette.
QColor ButtonFace() { return QApplication::palette().color(QPalette::Active, QPalette::Button); }
QColor Text(QWidget* w) { return w->palette().color(QPalette::Active, QPalette::WindowText); }

// A block in which only the listed cars are in play, with the given campaign type.
Block OnlyCarsInPlay(std::initializer_list<int> cars, int campaignType = 0) {
  // Starts from the plain save game and first takes out every car, so the list alone decides what
  // is in play. An empty list gives a block with no car at all.
  Block block = test::PlainSaveGame();
  for (int car = 0; car < kCarCount; ++car) SetCarInPlay(block, car, false);
  for (const int car : cars) SetCarInPlay(block, car, true);
  SetCampaignTypeCounter(block, campaignType);
  return block;
}

// True when the car is in play, which the block stores as a clear bit; a removed car therefore
// gives false.
bool CarBitClear(const Block& block, int car) { return CarInPlay(block, car); }

// Builds the whole expected message, since the comparison covers title, icon, buttons and answer
// as well as the text. The title is converted with its explicit length, so it needs no terminating
// zero.
Message Info(const char* text) {
  return Message{QString::fromUtf8(kProgramTitle.data(), qsizetype(kProgramTitle.size())), QString::fromLatin1(text),
                 MsgIcon::Information, MsgButtons::Ok, MsgAnswer::Ok};
}

// A window with the Cars page open over one loaded slot. Tests that need the state before the page
// exists use TabRig directly, because this constructor already switches to the page.
struct CarsRig : TabRig {
  explicit CarsRig(const QString& commandLine = QString(), const Block& block = test::PlainSaveGame())
      : TabRig(commandLine) {
    // The block goes in before the tab is chosen, so a page built by the switch fills from it at
    // once. With /tab:cars the page already exists here.
    Put(kSaveGame1, block);
    TypeTabs()->setCurrentIndex(1);
    window->show();
    // A failed QVERIFY would merely return from the constructor and let the test go on with a
    // hidden window; qFatal ends the run instead.
    if (!QTest::qWaitForWindowExposed(window.get())) qFatal("window not shown");
  }
  QCheckBox* Car(int car) const { return Find<QCheckBox>("chkCarType", car); }
  QCheckBox* Show(int player) const { return Find<QCheckBox>("chkShowPlayer", player); }
  QWidget* Swatch(int player) const { return Find<QWidget>("picPlayerCol", player); }
  QComboBox* Selector() const { return Find<QComboBox>(QStringLiteral("cboSelectPlayer")); }
  // Sends the press without a release: the page has to act on the press itself.
  void RightClick(int car) { QTest::mousePress(Car(car), Qt::RightButton); }
};

}  // namespace

// Qt Test runs the private slots in the order they are declared and pairs a slot with the one of
// the same name plus _data, which supplies its rows. Each case builds its own rig, so no window or
// block carries over.
class TestCarsTab : public QObject {
  Q_OBJECT

 private slots:
  void pageIsBuiltWhenFirstFilledFromTheCatalogue();
  void boxesShowTheCarsInPlay();
  void noDataLeavesNothingStale();
  void removalsTheGameNeedsAreRefused_data();
  void removalsTheGameNeedsAreRefused();
  void rightClickSetsThePlayersCarAndSteps();
  void enterAndAlsoSetGiveTheCarToo();
  void hiddenPlayerIsToldAndStillSet();
  void sharedCarShowsTheFirstShownPlayer();
  void carBytesWithoutACarPaintNothing();
  void colourChooserAndColourValue();
  void commandLinePresetsThePlayerControls();
  void fixCarsRepairRefillsThePage();
  void demoLookWhicheverWayThePageIsBuilt();
  void carTextReadsOnEveryThemeAndColour_data();
  void carTextReadsOnEveryThemeAndColour();
  void screenshots();
};

void TestCarsTab::pageIsBuiltWhenFirstFilledFromTheCatalogue() {
  TabRig rig;
  QVERIFY2(rig.window->findChild<CarsTab*>() == nullptr, "nothing of the page before it is shown");
  rig.TypeTabs()->setCurrentIndex(1);
  QVERIFY(rig.window->findChild<CarsTab*>() != nullptr);
  // Five teams of four frames with three boxes each make the 60 cars. Car 59 thus sits in type
  // frame 59 / 3 = 19 and is the third box there, 59 % 3 = 2, Type III.
  for (int team = 0; team < 5; ++team) {
    auto* frame = rig.Find<QGroupBox>("frmeCarGroup", team);
    QCOMPARE(frame->findChildren<QGroupBox*>().size(), 4);
  }
  const QStringList types{"Type I", "Type II", "Type III"};
  for (int car = 0; car < 60; ++car) {
    QCheckBox* box = rig.Find<QCheckBox>("chkCarType", car);
    QCOMPARE(box->text(), types[car % 3]);
    QCOMPARE(box->parent(), rig.Find<QGroupBox>("frmeCarType", car / 3));
  }
  QCOMPARE(rig.Find<QComboBox>(QStringLiteral("cboSelectPlayer"))->count(), 4);
  QVERIFY(rig.Find<QLabel>(QStringLiteral("lblDemoPlayer"))->isHidden());
}

void TestCarsTab::boxesShowTheCarsInPlay() {
  // Bits set take cars out: car 0 (1029 bit 0), 13 (1030 bit 5), 55 (1035 bit 7), 59 (1036 bit 3).
  // The won flags in the high half of 1036 are no cars.
  Block block = test::PlainSaveGame();
  // The bit follows from the car number: byte 1029 + car / 8, bit car % 8. Car 55 gives 1029 + 6
  // and bit 7.
  for (const int car : {0, 13, 55, 59}) SetCarInPlay(block, car, false);
  // Byte 1036 is shared: cars 56 to 59 use its low half. Setting the high half shows that the page
  // neither reads it as cars nor loses it on saving.
  block[1036] |= 0xF0;
  CarsRig rig(QString(), block);
  for (int car = 0; car < 60; ++car) {
    const bool out = car == 0 || car == 13 || car == 55 || car == 59;
    QVERIFY2(rig.Car(car)->isChecked() == !out, qPrintable(QString::number(car)));
    QVERIFY(rig.Car(car)->isEnabled());
  }
  // Checking puts a car in play, unchecking takes it out; only its bit changes.
  rig.Car(13)->click();
  // Car 20 was in play and car 13 was not, so the two clicks cover both directions of the toggle.
  rig.Car(20)->click();
  const Block saved = rig.SaveAndRead();
  QCOMPARE(saved.size(), std::size_t(kSaveGameSize));
  // The expected block is the original with two bits changed; comparing all of it also catches
  // stray writes elsewhere, including the flags set above.
  Block expected = block;
  SetCarInPlay(expected, 13, true);
  SetCarInPlay(expected, 20, false);
  QVERIFY(saved == expected);
}

void TestCarsTab::noDataLeavesNothingStale() {
  Block block = test::PlainSaveGame();
  block[48] = 69 + 5;  // player 1 on car 5
  CarsRig rig(QString(), block);
  QCOMPARE(Background(rig.Car(5)), Colour(kRed));
  // Only the first slot was filled. The switch must clear the red left on car 5 as well as the
  // ticks.
  rig.SlotTabs()->setCurrentIndex(kSaveGame2);  // no data
  for (int car = 0; car < 60; ++car) {
    QVERIFY(!rig.Car(car)->isChecked());
    QVERIFY(!rig.Car(car)->isEnabled());
    QCOMPARE(Background(rig.Car(car)), ButtonFace());
  }
  // Showing a player again paints nothing from another slot's data.
  rig.Show(0)->click();
  rig.Show(0)->click();
  QCOMPARE(Background(rig.Car(5)), ButtonFace());
  QVERIFY(rig.port.Messages().isEmpty());
  QVERIFY2(!rig.Find<QPushButton>(QStringLiteral("cmdFixCars"))->isEnabled(), "no car check without data");
}

void TestCarsTab::removalsTheGameNeedsAreRefused_data() {
  QTest::addColumn<int>("campaignType");
  QTest::addColumn<QList<int>>("inPlay");
  QTest::addColumn<int>("car");
  QTest::addColumn<QString>("refusal");  // empty: allowed

  // A car's type is car % 3, so 0, 3 and 57 are Type I, 1, 4 and 58 are Type II, and 2 is Type
  // III. The rows below are built on this.
  const QString typeOne = QStringLiteral("Must be at least one Type I car in play - can't be removed!");
  const QString typeTwo = QStringLiteral("To remove last of Type II car decrease Campaign Type to Type I first!");
  QTest::newRow("last Type I car") << 0 << QList<int>{0, 1, 2} << 0 << typeOne;
  QTest::newRow("last Type I car, found late") << 2 << QList<int>{57, 58} << 57 << typeOne;
  QTest::newRow("another Type I car remains") << 0 << QList<int>{0, 30} << 30 << QString();
  // The same cars and removal as in the next two rows; the campaign counter alone decides. At 0
  // the last Type II car may go, at 1 or 2 it may not.
  QTest::newRow("last Type II car, campaign type I") << 0 << QList<int>{0, 4} << 4 << QString();
  QTest::newRow("last Type II car, Type II campaign") << 1 << QList<int>{0, 4} << 4 << typeTwo;
  QTest::newRow("last Type II car, Masters campaign") << 2 << QList<int>{0, 4} << 4 << typeTwo;
  QTest::newRow("another Type II car remains") << 2 << QList<int>{0, 4, 58} << 58 << QString();
  QTest::newRow("last Type III car") << 2 << QList<int>{0, 1, 2} << 2 << QString();
  // A fault the save game already has (the after-load repair was cancelled) is not this removal's:
  // the refusal names only the fault the removal would cause.
  QTest::newRow("a Type I car while no Type II car is in play, Type II campaign")
      << 1 << QList<int>{0, 3} << 3 << QString();
  QTest::newRow("the last Type I car while no Type II car is in play")
      << 1 << QList<int>{0, 2} << 0 << typeOne;
  QTest::newRow("a Type II car while no Type I car is in play") << 1 << QList<int>{1, 4} << 4 << QString();
  QTest::newRow("the last Type II car while no Type I car is in play") << 1 << QList<int>{4, 5} << 4 << typeTwo;
}

void TestCarsTab::removalsTheGameNeedsAreRefused() {
  QFETCH(int, campaignType);
  QFETCH(QList<int>, inPlay);
  QFETCH(int, car);
  QFETCH(QString, refusal);
  Block block = test::PlainSaveGame();
  for (int c = 0; c < kCarCount; ++c) SetCarInPlay(block, c, inPlay.contains(c));
  SetCampaignTypeCounter(block, campaignType);
  CarsRig rig(QString(), block);

  // A real click toggles the box before the page can judge the removal, so a refusal has to
  // restore the tick as well as leave the bit alone.
  rig.Car(car)->click();  // unchecks: the car would go out of play
  if (refusal.isEmpty()) {
    QVERIFY(!rig.Car(car)->isChecked());
    QVERIFY(rig.port.Messages().isEmpty());
    QVERIFY(!CarBitClear(rig.SaveAndRead(), car));
  } else {
    QVERIFY2(rig.Car(car)->isChecked(), "the box is put back");
    // Comparing the whole list also proves that there is exactly one message: a second one, for a
    // fault that was there before, would fail the case.
    QCOMPARE(rig.port.Messages(), QList<Message>({Info(refusal.toLatin1().constData())}));
    QVERIFY2(rig.SaveAndRead() == block, "nothing changed in the block");
  }
}

void TestCarsTab::rightClickSetsThePlayersCarAndSteps() {
  Block block = test::PlainSaveGame();
  block[49] = 69 + 20;  // player 2 on car 20
  CarsRig rig(QString(), block);
  QCOMPARE(Background(rig.Car(20)), Colour(kBlue));
  // Index 1 is player 2, whose car is in byte 49.
  rig.Selector()->setCurrentIndex(1);

  rig.RightClick(7);
  // Car 7 is stored as 69 + 7 = 76. The byte is read from the live data here, before anything is
  // saved.
  QCOMPARE(rig.Byte(49), std::uint8_t(76));
  QCOMPARE(Background(rig.Car(7)), Colour(kBlue));
  // A player has one car, so the old box must lose the colour when the new one gets it.
  QCOMPARE(Background(rig.Car(20)), ButtonFace());
  QVERIFY2(rig.Car(7)->isChecked(), "the right button does not toggle the box");
  QCOMPARE(rig.Selector()->currentIndex(), 2);

  rig.RightClick(8);  // player 3
  // The selector wraps after the last player: index 3 steps to 0, not to 4.
  rig.RightClick(9);  // player 4, then back to player 1
  QCOMPARE(rig.Selector()->currentIndex(), 0);
  rig.RightClick(59);  // player 1
  QCOMPARE(rig.Selector()->currentIndex(), 1);
  QCOMPARE(Background(rig.Car(59)), Colour(kRed));
  QCOMPARE(Background(rig.Car(8)), Colour(kGreen));

  const Block saved = rig.SaveAndRead();
  // Giving a player a car touches the four player bytes alone; the equality also shows that no
  // in-play bit moved.
  Block expected = block;
  expected[48] = 69 + 59;
  expected[49] = 69 + 7;
  expected[50] = 69 + 8;
  expected[51] = 69 + 9;
  QVERIFY(saved == expected);
  QVERIFY(rig.port.Messages().isEmpty());
}

void TestCarsTab::enterAndAlsoSetGiveTheCarToo() {
  // With the automatic step off, the selector stays on player 1 and all the clicks below aim at
  // byte 48.
  CarsRig rig(QStringLiteral("/-autoinc"));
  // Enter on a box is the right button.
  rig.Car(12)->setFocus();
  QTest::keyClick(rig.Car(12), Qt::Key_Return);
  QCOMPARE(rig.Byte(48), std::uint8_t(69 + 12));
  QVERIFY(rig.Car(12)->isChecked());
  QCOMPARE(rig.Selector()->currentIndex(), 0);  // no auto increase

  // The left button sets a car only with chkAlsoSet, and then toggles the box as well.
  QTest::mouseClick(rig.Car(30), Qt::LeftButton);
  // Byte 48 still holds car 12: without chkAlsoSet a left click changes the in-play bit and
  // nothing else.
  QCOMPARE(rig.Byte(48), std::uint8_t(69 + 12));
  QVERIFY(!rig.Car(30)->isChecked());
  rig.Find<QCheckBox>(QStringLiteral("chkAlsoSet"))->click();
  QTest::mouseClick(rig.Car(33), Qt::LeftButton);
  QVERIFY(!rig.Car(33)->isChecked());

  const Block saved = rig.SaveAndRead();
  Block expected = test::PlainSaveGame();
  // Car 33 replaced car 12 although the same click took it out of play; being a player's car and
  // being in play are stored separately.
  expected[48] = 69 + 33;
  SetCarInPlay(expected, 30, false);
  SetCarInPlay(expected, 33, false);
  QVERIFY(saved == expected);
}

void TestCarsTab::hiddenPlayerIsToldAndStillSet() {
  // Player 2 is both hidden and selected, so the car that is set cannot show in colour.
  CarsRig rig(QStringLiteral("/-sp2 /p2"));
  rig.RightClick(3);
  QCOMPARE(rig.port.Messages(), QList<Message>({Info("To see what you set just enable Player 2 color")}));
  // The message informs and does not block: byte 49 is written, while the box keeps the plain
  // face.
  QCOMPARE(rig.SaveAndRead()[49], std::uint8_t(69 + 3));
  QCOMPARE(Background(rig.Car(3)), ButtonFace());
}

void TestCarsTab::sharedCarShowsTheFirstShownPlayer() {
  // Players 1 and 3 share car 10. A box can show one colour, and the lowest-numbered player still
  // shown wins: red, then green, then none.
  Block block = test::PlainSaveGame();
  block[48] = 69 + 10;
  block[50] = 69 + 10;
  CarsRig rig(QString(), block);
  QCOMPARE(Background(rig.Car(10)), Colour(kRed));
  rig.Show(0)->click();  // hide player 1
  QCOMPARE(Background(rig.Car(10)), Colour(kGreen));
  rig.Show(2)->click();  // hide player 3 as well
  QCOMPARE(Background(rig.Car(10)), ButtonFace());
  rig.Show(0)->click();
  QCOMPARE(Background(rig.Car(10)), Colour(kRed));
  QCOMPARE(Text(rig.Car(10)), QColor(Qt::black));
}

void TestCarsTab::carBytesWithoutACarPaintNothing() {
  Block block = test::PlainSaveGame();
  // Valid bytes run from 69 to 128 for cars 0 to 59. The four values fall outside: 68 would be car
  // -1, 129 car 60, 200 car 131 and 0 car -69. None may be used as a box index.
  block[48] = 0;
  block[49] = 200;
  block[50] = 68;
  block[51] = 129;
  CarsRig rig(QString(), block);
  for (int car = 0; car < 60; ++car) QCOMPARE(Background(rig.Car(car)), ButtonFace());
  rig.Selector()->setCurrentIndex(1);
  rig.RightClick(0);
  // A right click replaces the unusable 200 with 69, car 0, so such a byte does not lock the
  // player out.
  QCOMPARE(rig.SaveAndRead()[49], std::uint8_t(69));
  QCOMPARE(Background(rig.Car(0)), Colour(kBlue));
}

void TestCarsTab::colourChooserAndColourValue() {
  Block block = test::PlainSaveGame();
  block[49] = 69 + 4;
  CarsRig rig(QString(), block);
  QWidget* swatch = rig.Swatch(1);
  QCOMPARE(Background(swatch), Colour(kBlue));

  // Right button: the colour value, in decimal and in hexadecimal.
  QTest::mousePress(swatch, Qt::RightButton);
  // The stored value is shown as it is, in 0xBBGGRR order: pure blue is 255 * 65536 = 16711680.
  QCOMPARE(rig.port.Messages(),
           QList<Message>({Message{QStringLiteral("Vt2 Save Mixer"), QStringLiteral("Color Value: 16711680 (&hFF0000)"),
                                   MsgIcon::None, MsgButtons::Ok, MsgAnswer::Ok}}));

  // Click chooses the player; a cancelled chooser changes nothing.
  QTest::mouseClick(rig.Swatch(3), Qt::LeftButton);
  QCOMPARE(rig.Selector()->currentIndex(), 3);
  // Drops the colour message recorded above, so that the dialog count below starts from nothing.
  rig.port.Clear();
  // No colour is queued, so this chooser ends as cancelled; the recorded event still shows that it
  // was opened with player 2's present colour.
  QTest::mouseDClick(swatch, Qt::LeftButton);
  QCOMPARE(rig.port.Dialogs().size(), std::size_t(1));
  QVERIFY((rig.port.Dialogs()[0] == test::Event{test::ColourAsked{QStringLiteral("Select Color for Player 2"), kBlue}}));
  QCOMPARE(rig.window->State().playerColours[1], kBlue);

  // A chosen colour repaints the swatch and the player's car; Enter opens the chooser as well.
  rig.port.QueueColour(0x123456);
  swatch->setFocus();
  QTest::keyClick(swatch, Qt::Key_Return);
  QCOMPARE(rig.window->State().playerColours[1], std::uint32_t(0x123456));
  QCOMPARE(Background(swatch), Colour(0x123456));
  QCOMPARE(Background(rig.Car(4)), Colour(0x123456));
  QTest::keyClick(rig.Swatch(1), Qt::Key_Space);
  QCOMPARE(rig.Selector()->currentIndex(), 1);
}

void TestCarsTab::commandLinePresetsThePlayerControls() {
  // Switches count players from 1, controls from 0: /p3 gives index 2 and /-sp1 clears box 0.
  // Colours may be decimal or &H hexadecimal, again with red low, so 255 is red and &HFF0000 is
  // blue.
  CarsRig rig(QStringLiteral("/-sp1 /-sp4 /-autoinc /alwayssetcar /p3 /c2:255 /c3:&HFF0000"));
  QVERIFY(!rig.Show(0)->isChecked() && rig.Show(1)->isChecked() && rig.Show(2)->isChecked() && !rig.Show(3)->isChecked());
  QVERIFY(!rig.Find<QCheckBox>(QStringLiteral("chkAutoIncreasePN"))->isChecked());
  QVERIFY(rig.Find<QCheckBox>(QStringLiteral("chkAlsoSet"))->isChecked());
  QCOMPARE(rig.Selector()->currentIndex(), 2);
  QCOMPARE(Background(rig.Swatch(0)), Colour(kRed));
  QCOMPARE(Background(rig.Swatch(1)), Colour(0x0000FF));
  QCOMPARE(Background(rig.Swatch(2)), Colour(0xFF0000));

  // A second window without switches shows the defaults, and that the presets belong to the first
  // window alone.
  CarsRig plain;
  for (int p = 0; p < 4; ++p) QVERIFY(plain.Show(p)->isChecked());
  QVERIFY(plain.Find<QCheckBox>(QStringLiteral("chkAutoIncreasePN"))->isChecked());
  QVERIFY(!plain.Find<QCheckBox>(QStringLiteral("chkAlsoSet"))->isChecked());
  QCOMPARE(plain.Selector()->currentIndex(), 0);
}

void TestCarsTab::fixCarsRepairRefillsThePage() {
  CarsRig rig(QString(), OnlyCarsInPlay({}, 1));
  for (int car = 0; car < 60; ++car) QVERIFY(!rig.Car(car)->isChecked());
  // The repair asks before it changes anything, so the answer has to wait in the port before the
  // button is clicked.
  rig.port.QueueAnswer(MsgAnswer::Ok);
  rig.Find<QPushButton>(QStringLiteral("cmdFixCars"))->click();
  QCOMPARE(rig.port.Messages().size(), 1);
  QCOMPARE(rig.port.Messages()[0].title, QStringLiteral("CARS HAS ERROR - GAME WILL CRASH!"));
  QVERIFY2(rig.Car(0)->isChecked(), "the repaired car shows at once");
  const Block saved = rig.SaveAndRead();
  // The repair puts car 0 in play and lowers the campaign counter from 1 to 0, as no Type II car
  // is in play to support a higher one.
  Block expected = OnlyCarsInPlay({0}, 0);
  QVERIFY(saved == expected);
}

void TestCarsTab::demoLookWhicheverWayThePageIsBuilt() {
  // Built when first shown after start-up, or during start-up by /tab:cars before the demo look.
  for (const char* line : {"/demo /-demowarning", "/tab:cars /demo /-demowarning"}) {
    Block block = test::PlainSaveGame();
    // Player 1 is on car 1, so car 0 shows the demo's blue text while car 1 shows that a player's
    // colour still paints over the demo look.
    block[48] = 69 + 1;
    CarsRig rig(QString::fromLatin1(line), block);
    const QColor blue(0, 0, 255);
    QVERIFY2(rig.Car(0)->palette().color(QPalette::Active, QPalette::WindowText) == blue, line);
    QVERIFY2(Background(rig.Car(1)) == Colour(kRed), line);
    QVERIFY2(test::TitleShowsBlue(rig.Find<QGroupBox>("frmeCarGroup", 2)), line);
    QLabel* note = rig.Find<QLabel>(QStringLiteral("lblDemoPlayer"));
    QVERIFY2(note->isVisible(), line);
    QCOMPARE(note->text(), QStringLiteral("Only Player one is accessible in Vt2 demo version."));
  }
  // A window without /demo, built after the demo ones, must have none of their look.
  CarsRig retail;
  QCOMPARE(Text(retail.Car(0)), QApplication::palette().color(QPalette::Active, QPalette::WindowText));
  QVERIFY(!test::TitleShowsBlue(retail.Find<QGroupBox>("frmeCarGroup", 2)));
  QVERIFY(retail.Find<QLabel>(QStringLiteral("lblDemoPlayer"))->isHidden());
}

void TestCarsTab::carTextReadsOnEveryThemeAndColour_data() {
  QTest::addColumn<bool>("dark");
  QTest::newRow("light theme") << false;
  QTest::newRow("dark theme") << true;
}

void TestCarsTab::carTextReadsOnEveryThemeAndColour() {
  QFETCH(bool, dark);
  // Set before the rig is built and before the theme's text colour is read, so that both use the
  // same palette.
  ScopedPalette theme(dark ? DarkPalette() : QApplication::palette());
  // Each player on a car of their own, in the default colours (red, blue, green, yellow).
  Block block = test::PlainSaveGame();
  // Steps of three give cars 0, 3, 6 and 9, leaving car 1 plain for the comparison.
  for (int p = 0; p < 4; ++p) block[48 + p] = std::uint8_t(69 + 3 * p);
  CarsRig rig(QString(), block);
  const QColor themeText = QApplication::palette().color(QPalette::Active, QPalette::WindowText);
  // Returns an empty text when the contrast reaches 4.5:1, otherwise the box name and ratio, so a
  // failing QCOMPARE prints which box is hard to read and by how much.
  auto readable = [](QWidget* box) {
    const double ratio = ContrastRatio(Text(box), Background(box));
    return ratio >= 4.5 ? QString() : QStringLiteral("%1: %2:1").arg(box->objectName()).arg(ratio, 0, 'f', 2);
  };
  // A plain box: the theme's text on the theme's button face.
  QCOMPARE(Text(rig.Car(1)), themeText);
  QCOMPARE(Background(rig.Car(1)), ButtonFace());
  QCOMPARE(readable(rig.Car(1)), QString());
  // A player's box: black or white, whichever reads on the player's colour.
  const QColor expected[] = {Qt::black, Qt::white, Qt::black, Qt::black};
  for (int p = 0; p < 4; ++p) {
    QCheckBox* car = rig.Car(3 * p);
    QCOMPARE(Background(car), Colour(rig.window->State().playerColours[p]));
    QCOMPARE(Text(car), expected[p]);
    QCOMPARE(readable(car), QString());
  }
  // A colour the player picks repaints the text with the box.
  rig.port.QueueColour(0x563412);  // dark navy
  // The new colour is red 0x12, green 0x34, blue 0x56; the text on car 0 must turn from black to
  // white with no other action.
  QTest::mouseDClick(rig.Swatch(0), Qt::LeftButton);
  QCOMPARE(Text(rig.Car(0)), QColor(Qt::white));
  // Hidden again, the box takes the theme's text back.
  rig.Show(0)->click();
  QCOMPARE(Text(rig.Car(0)), themeText);
  QCOMPARE(readable(rig.Car(0)), QString());
}

void TestCarsTab::screenshots() {
  Block block = test::PlainSaveGame();
  block[48] = 69 + 0;
  block[49] = 69 + 13;
  block[50] = 69 + 26;
  block[51] = 69 + 44;
  for (const int car : {5, 17, 29}) SetCarInPlay(block, car, false);
  const QString styleBefore = QApplication::style()->name();
  for (const char* style : {"Fusion", "Windows"}) {
    // The style is set before the rig exists, so the widgets are created and laid out under it.
    QApplication::setStyle(QString::fromLatin1(style));
    CarsRig rig(QString(), block);
    rig.Screenshot(QStringLiteral("cars-%1").arg(QString::fromLatin1(style).toLower()));
  }
  QApplication::setStyle(styleBefore);  // the tests after this one see the style they started with
  CarsRig demo(QStringLiteral("/demo /-demowarning"), block);
  demo.Screenshot(QStringLiteral("cars-demo"));
}

QTEST_MAIN(TestCarsTab)
#include "test_cars_tab.moc"
