// The "Bonus" page in the main window: the bonus items against their bits and bytes, the campaign
// types and the car check they run, the combat tracks with their won flags, the fix command, the
// difficulty and laps fields, and the page without data. Every case that changes data checks the
// bytes of the block saved to a ".bin" file.
#include <QAction>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QtTest>

#include "TabTestRig.h"
#include "options/ProgressTable.h"
#include "ui/pages/BonusTab.h"

using namespace vt2;
using vt2::test::Block;
using vt2::test::TabRig;

namespace {

const QString kTitle = QStringLiteral("Vt2 Save Mixer");

// A window with a block in the first save slot and the Bonus page in front. The block goes in
// before the tab is chosen, because choosing it builds and fills the page.
struct BonusRig : TabRig {
  explicit BonusRig(const Block& block = test::PlainSaveGame(), const QString& commandLine = QString())
      : TabRig(commandLine) {
    Put(kSaveGame1, block);
    TypeTabs()->setCurrentIndex(2);
    window->show();
    // A constructor cannot end the test that called it, so a window that never shows stops the
    // whole run; the cases using focus and keys depend on it.
    if (!QTest::qWaitForWindowExposed(window.get())) qFatal("window not shown");
  }
  QCheckBox* Item(int item) const { return Find<QCheckBox>("chkBonusItem", item); }
  QCheckBox* Track(int track) const { return Find<QCheckBox>("chkMultiTrck", track); }
  QRadioButton* Difficulty(int d) const { return Find<QRadioButton>("optDifficulty", d); }
  QLineEdit* Laps() const { return Find<QLineEdit>(QStringLiteral("txtNumOfLaps")); }
  QList<bool> Tracks() const {
    QList<bool> shown;
    for (int t = 0; t < 5; ++t) shown << Track(t)->isChecked();
    return shown;
  }
  // The flags are listed by item number, 21 to 24, which is not the order in which the page sets
  // them.
  QList<bool> WonItems() const {
    QList<bool> shown;
    for (int i = 21; i <= 24; ++i) shown << Item(i)->isChecked();
    return shown;
  }
  void TypeLaps(const QString& keys) {
    Laps()->setFocus();
    Laps()->selectAll();
    QTest::keyClicks(Laps(), keys);
  }
};

// Combat counter and stored won flags (1036 bits 4..7: bit clear = won; the car bits stay clear).
Block CombatBlock(int open, const QList<int>& wonItems) {
  Block block = test::PlainSaveGame();
  SetCombatTracksCounter(block, open);
  // All four flags start as not won, then each listed item clears its bit: item 21 is bit 4, hence
  // the 17. For items 21 and 23 the byte goes from 0xF0 to 0xA0.
  block[1036] |= 0xF0;
  for (const int item : wonItems) block[1036] &= std::uint8_t(~(1u << (item - 17)));
  return block;
}

}  // namespace

// Each case builds its own rigs, so no data passes from one to the next. The application's style
// is the one thing shared, and the case that changes it puts it back.
class TestBonusTab : public QObject {
  Q_OBJECT

 private slots:
  void pageIsBuiltWhenFirstFilledFromTheItemTable();
  void itemsShowAndStoreTheirPlaces_data();
  void itemsShowAndStoreTheirPlaces();
  void campaignTypesAreACount();
  void campaignChangeRunsTheCarCheck();
  void combatTracksAndWonFlags_data();
  void combatTracksAndWonFlags();
  void disablingCombatModeAsksFirst();
  void fixCombatTracks_data();
  void fixCombatTracks();
  void difficulty();
  void lapsField();
  void lapsAboveTheRangeStayUntilChanged();
  void noDataLeavesNothingStale();
  void demoMarksWhatTheDemoHonours();
  void screenshots();
};

void TestBonusTab::pageIsBuiltWhenFirstFilledFromTheItemTable() {
  TabRig rig;
  // This has to be asked before the tab is chosen, since the next step builds the page.
  QVERIFY2(rig.window->findChild<BonusTab*>() == nullptr, "nothing of the page before it is shown");
  rig.TypeTabs()->setCurrentIndex(2);
  QVERIFY(rig.window->findChild<BonusTab*>() != nullptr);
  const struct {
    int item;
    const char* caption;
    int frame;
  } named[] = {{0, "Pursuit Mode", 0},     {1, "Race All Tracks", 0},     {2, "Demolition 1 Player", 0},
               {3, "Demolition 2 Player", 0}, {4, "Survivor Mode", 0},    {6, "Mirror Mode", 2},
               {7, "Mega Speed", 2},       {14, "Turn on Mirror Mode", 2}, {15, "Turn on Mega Speed", 2},
               {16, "Turn on Weapons", 3}, {17, "Turn on Catch up", 3},   {18, "Type II Campaign", 5},
               {19, "Masters Campaign", 5}, {25, "0", 6},                 {29, "4", 6}};
  for (const auto& n : named) {
    QCheckBox* box = rig.Find<QCheckBox>("chkBonusItem", n.item);
    QCOMPARE(box->text(), QString::fromLatin1(n.caption));
    // Any depth inside the frame will do, so widgets placed between frame and box do not matter.
    QVERIFY2(rig.Find<QGroupBox>("fraBonus", n.frame)->isAncestorOf(box), n.caption);
  }
  QVERIFY(rig.Find<QCheckBox>("chkBonusItem", 20)->text().endsWith(QStringLiteral(" [Game work faster]")));
  for (int item = 9; item <= 13; ++item) QVERIFY(rig.Find<QGroupBox>("fraBonus", 4)->isAncestorOf(rig.Find<QCheckBox>("chkBonusItem", item)));
  QGroupBox* combat = rig.Find<QGroupBox>("fraBonus", 1);
  for (int t = 0; t < 5; ++t) QVERIFY(combat->isAncestorOf(rig.Find<QCheckBox>("chkMultiTrck", t)));
  for (int item = 21; item <= 24; ++item) QVERIFY(combat->isAncestorOf(rig.Find<QCheckBox>("chkBonusItem", item)));
  // isHidden() asks whether the frame itself was hidden; isVisible() would also be false for a
  // frame whose window is not shown.
  QVERIFY(rig.Find<QGroupBox>("fraBonus", 6)->isHidden());
  QCOMPARE(rig.Find<QGroupBox>("fraBonus", 7)->title(), QStringLiteral("Arcade and Multiplayer settings"));
  QCOMPARE(rig.Find<QLineEdit>(QStringLiteral("txtNumOfLaps"))->maxLength(), 2);
  const QStringList difficulties{"Beginner", "Expert", "Master"};
  for (int d = 0; d < 3; ++d) QCOMPARE(rig.Find<QRadioButton>("optDifficulty", d)->text(), difficulties[d]);

  // Either switch alone brings up the frame of the unknown flags.
  for (const char* line : {"/unknown", "/dev"}) {
    TabRig shown(QString::fromLatin1(line));
    shown.TypeTabs()->setCurrentIndex(2);
    QVERIFY2(!shown.Find<QGroupBox>("fraBonus", 6)->isHidden(), line);
  }
}

// Each row loads one byte, states how the box must show it, and gives the byte after a click.
// Where a byte holds several flags, the stored value has the neighbouring bits set or clear, so
// that a click touching more than its own bit shows up.
void TestBonusTab::itemsShowAndStoreTheirPlaces_data() {
  QTest::addColumn<int>("item");
  QTest::addColumn<int>("offset");
  QTest::addColumn<int>("stored");    // the byte as loaded
  QTest::addColumn<bool>("shown");    // the box as filled
  QTest::addColumn<int>("afterClick");  // the byte after one click on the box

  // Progress bits are kept inverted: a clear bit is on.
  QTest::newRow("Pursuit Mode, 1024 bit 7") << 0 << 1024 << 0xFF << false << 0x7F;
  QTest::newRow("Survivor Mode, 1024 bit 5 only") << 4 << 1024 << 0xFF << false << 0xDF;
  // With the whole byte clear the box is on; switching it off sets bit 6 alone, so 0x00 becomes
  // 0x40.
  QTest::newRow("Race All Tracks off") << 1 << 1024 << 0x00 << true << 0x40;
  QTest::newRow("Demolition 2 Player, 1025 bit 1") << 3 << 1025 << 0xFF << false << 0xFD;
  QTest::newRow("ball game, 1025 bit 6") << 5 << 1025 << 0xFF << false << 0xBF;
  QTest::newRow("best-lap cars, 1025 bit 7") << 8 << 1025 << 0xFF << false << 0x7F;
  QTest::newRow("first league won") << 9 << 1024 << 0xFF << false << 0xFE;
  // Items 9 and 13 are the two ends of the leagues, bits 0 and 4 of the byte; clearing bit 4 of
  // 0xFF gives 0xEF.
  QTest::newRow("last league won") << 13 << 1024 << 0xFF << false << 0xEF;
  // In-game switches: on exactly when the byte is 1; written 1 or 0.
  QTest::newRow("mirror switch holding 2") << 14 << 703 << 2 << false << 1;
  QTest::newRow("mirror switch on") << 14 << 703 << 1 << true << 0;
  QTest::newRow("mega speed switch") << 15 << 6589 << 0 << false << 1;
  QTest::newRow("weapons switch") << 16 << 6590 << 1 << true << 0;
  // A 7 counts as off although its lowest bit is set, so the click turns the switch on and stores
  // 1.
  QTest::newRow("catch up switch") << 17 << 6591 << 7 << false << 1;
  // The bonus cheat shows bit 0 and writes the whole byte.
  QTest::newRow("cheat 0xFF") << 20 << 1037 << 0xFF << true << 0;
  // Bit 0 of 0xFE is clear, so the box is off. The click stores 1, not 0xFF: the upper seven bits
  // are not kept.
  QTest::newRow("cheat 0xFE") << 20 << 1037 << 0xFE << false << 1;
  // The unknown flags are plain bits; the other bits of 1027 stay.
  QTest::newRow("unknown flag 0") << 25 << 1027 << 0xE0 << false << 0xE1;
  // These bits are not inverted: a set bit is on, so the click clears bit 4 and 0xFF becomes 0xEF.
  QTest::newRow("unknown flag 4") << 29 << 1027 << 0xFF << true << 0xEF;
}

void TestBonusTab::itemsShowAndStoreTheirPlaces() {
  QFETCH(int, item);
  QFETCH(int, offset);
  QFETCH(int, stored);
  QFETCH(bool, shown);
  QFETCH(int, afterClick);
  Block block = test::PlainSaveGame();
  block[std::size_t(offset)] = std::uint8_t(stored);
  // The switch shows the frame that holds items 25 and 29; the other items are there without it.
  BonusRig rig(block, QStringLiteral("/unknown"));
  QCOMPARE(rig.Item(item)->isChecked(), shown);
  // click() does nothing on a disabled box, so this tells a disabled box from one that fails to
  // store.
  QVERIFY(rig.Item(item)->isEnabled());
  rig.Item(item)->click();
  Block expected = block;
  expected[std::size_t(offset)] = std::uint8_t(afterClick);
  // The whole block is compared, so a write to any other byte fails the row too.
  QVERIFY(rig.SaveAndRead() == expected);
  QVERIFY(rig.port.Messages().isEmpty());
}

// The two boxes show one number from 0 to 2: none, Type II, or Type II with Masters. A click on
// one box can therefore change the other, and Masters without Type II cannot be shown.
void TestBonusTab::campaignTypesAreACount() {
  BonusRig rig;  // campaign type 0; every car in play, so the car check stays silent
  QCheckBox* typeTwo = rig.Item(18);
  QCheckBox* masters = rig.Item(19);

  masters->click();  // needs the Type II campaign as well
  QVERIFY(typeTwo->isChecked() && masters->isChecked());
  QCOMPARE(CampaignTypeCounter(rig.SaveAndRead()), 2);

  masters->click();  // alone
  QVERIFY(typeTwo->isChecked() && !masters->isChecked());
  QCOMPARE(CampaignTypeCounter(rig.SaveAndRead()), 1);

  // Masters goes on again first, taking the count from 1 to 2, so that the next click has both
  // boxes to clear.
  masters->click();
  typeTwo->click();  // takes the Masters campaign with it
  QVERIFY(!typeTwo->isChecked() && !masters->isChecked());
  const Block saved = rig.SaveAndRead();
  QVERIFY2(saved == test::PlainSaveGame(), "only bits 4 and 5 of 1025 ever changed");
  QVERIFY(rig.port.Messages().isEmpty());

  // A stored count above 2 shows both; unchecking Masters stores 1.
  Block three = test::PlainSaveGame();
  // Bits 4 and 5 hold the count, so 0xFF stores a 3, one more than the boxes can show.
  three[1025] = 0xFF;
  BonusRig high(three);
  QVERIFY(high.Item(18)->isChecked() && high.Item(19)->isChecked());
  high.Item(19)->click();
  // 0xDF has bit 5 clear and bit 4 set, a count of 1, with the other six bits as they were.
  QCOMPARE(high.SaveAndRead()[1025], std::uint8_t(0xDF));
}

void TestBonusTab::campaignChangeRunsTheCarCheck() {
  // No "Type II" car in play: opening a campaign type above "Type I" offers the repair.
  Block block = test::PlainSaveGame();
  // Cars 1, 4, 7 and so on up to 58 are taken out, every third one, which leaves the other two
  // types with their cars.
  for (int car = 1; car < 60; car += 3) SetCarInPlay(block, car, false);
  for (const MsgAnswer answer : {MsgAnswer::Cancel, MsgAnswer::Ok}) {
    BonusRig rig(block);
    // The answer is queued before the click, because the question is asked while the click is
    // being handled.
    rig.port.QueueAnswer(answer);
    // From campaign type 0 this one click takes the count straight to 2, and still only one
    // message may appear.
    rig.Item(19)->click();
    const auto messages = rig.port.Messages();
    QCOMPARE(messages.size(), 1);
    QCOMPARE(messages[0].title, QStringLiteral("CARS HAS ERROR - GAME WILL CRASH!"));
    QCOMPARE(messages[0].text, QStringLiteral("There is no car in Type II - Campaign type will be set to Type I.\r\n"
                                              "Fix this for you? (Highly recommended)"));
    const Block saved = rig.SaveAndRead();
    if (answer == MsgAnswer::Cancel) {
      // Refusing the repair keeps the new campaign type: the check warns but does not undo the
      // change.
      QCOMPARE(CampaignTypeCounter(saved), 2);
      QVERIFY(rig.Item(18)->isChecked() && rig.Item(19)->isChecked());
    } else {
      QVERIFY2(saved == block, "the repair set the campaign type back and touched no car");
      QVERIFY2(!rig.Item(18)->isChecked() && !rig.Item(19)->isChecked(), "the page shows the repair");
    }
  }
}

// The page keeps the won flags one fewer than the open tracks, whichever side is clicked. A track
// click sets the counter and the flags follow; a click on a won flag sets the counter to the
// number of flags won plus one. Tracks in the click column count from 0, so "track 3" is the
// fourth.
void TestBonusTab::combatTracksAndWonFlags_data() {
  QTest::addColumn<int>("open");
  QTest::addColumn<QList<int>>("won");
  QTest::addColumn<QString>("click");  // "track j" or "won i"
  QTest::addColumn<int>("openAfter");
  QTest::addColumn<int>("byte1036After");  // bits 4..7: won flags of items 21..24, clear = won

  // Won flags are set in the order 21, 23, 22, 24 and cleared in the order 24, 22, 23, 21.
  QTest::newRow("track 4 with one open: 21, 23, 22 won") << 1 << QList<int>{} << "track 3" << 4 << 0x80;
  // Five open tracks need four won flags, so all four bits are clear.
  QTest::newRow("track 5: all won") << 1 << QList<int>{} << "track 4" << 5 << 0x00;
  // Clicking an open track closes it and those after it. Here two stay open, which needs one won
  // flag: 0xE0 leaves only 21 won.
  QTest::newRow("close track 3 of 5: 24, 22 cleared") << 5 << QList<int>{21, 22, 23, 24} << "track 2" << 2 << 0xE0;
  // One open track needs no won flag, so all four bits are set again.
  QTest::newRow("close track 2 of 5: only 21 stays") << 5 << QList<int>{21, 22, 23, 24} << "track 1" << 1 << 0xF0;
  QTest::newRow("open track 2: 21 won") << 1 << QList<int>{} << "track 1" << 2 << 0xE0;
  // Item 22 already is the one flag that two open tracks need, so it stays and 21 is not set in
  // its place: bit 5 clear gives 0xD0.
  QTest::newRow("open track 2 with 22 won: kept") << 1 << QList<int>{22} << "track 1" << 2 << 0xD0;
  QTest::newRow("won 22 alone opens track 2") << 1 << QList<int>{} << "won 22" << 2 << 0xD0;
  // One won flag means two open tracks, so the counter drops from 5 to 2 to match the click rather
  // than the flags being filled up to four.
  QTest::newRow("won 21 with five open closes 3 to 5") << 5 << QList<int>{} << "won 21" << 2 << 0xE0;
  // With no flag left the counter falls to 1, not 0: clearing won flags does not close the first
  // track.
  QTest::newRow("last won flag off leaves track 1") << 2 << QList<int>{23} << "won 23" << 1 << 0xF0;
  // Three flags won make four open tracks. Bits 4, 6 and 7 are clear and bit 5, item 22, is still
  // set, which is 0x20.
  QTest::newRow("won 24 as the third") << 3 << QList<int>{21, 23} << "won 24" << 4 << 0x20;
}

void TestBonusTab::combatTracksAndWonFlags() {
  QFETCH(int, open);
  QFETCH(QList<int>, won);
  QFETCH(QString, click);
  QFETCH(int, openAfter);
  QFETCH(int, byte1036After);
  const Block block = CombatBlock(open, won);
  BonusRig rig(block);
  // The boxes have to match the loaded counter first; otherwise the click below would switch the
  // wrong way.
  for (int t = 0; t < 5; ++t) QCOMPARE(rig.Track(t)->isChecked(), t < open);

  // The number after the space is a track from 0 to 4 or an item from 21 to 24, depending on the
  // word before it.
  const int index = click.section(' ', 1).toInt();
  (click.startsWith("track") ? rig.Track(index) : rig.Item(index))->click();

  const Block saved = rig.SaveAndRead();
  QCOMPARE(CombatTracksCounter(saved), openAfter);
  QCOMPARE(int(saved[1036]), byte1036After);
  for (int t = 0; t < 5; ++t) QCOMPARE(rig.Track(t)->isChecked(), t < openAfter);
  // Bit 4 + i belongs to item 21 + i, and a clear bit must show as a checked box.
  for (int i = 0; i < 4; ++i) QCOMPARE(rig.WonItems()[i], (byte1036After & (0x10 << i)) == 0);
  // The expected block starts from the loaded one and changes only the counter and the flag byte,
  // so any other write fails the row.
  Block expected = block;
  SetCombatTracksCounter(expected, openAfter);
  expected[1036] = std::uint8_t(byte1036After);
  QVERIFY2(saved == expected, "nothing else changed");
  QVERIFY(rig.port.Messages().isEmpty());
}

void TestBonusTab::disablingCombatModeAsksFirst() {
  const Block block = CombatBlock(3, {21, 23});
  // Cancel is the preset button, so the question does not lead to losing the tracks by default.
  const Message question{kTitle, QStringLiteral("Are you sure, You want to disable \"Combat Mode\"?"), MsgIcon::Question,
                         MsgButtons::OkCancel, MsgAnswer::Cancel};
  BonusRig rig(block);
  rig.port.QueueAnswer(MsgAnswer::Cancel);
  rig.Track(0)->click();
  QCOMPARE(rig.port.Messages(), QList<Message>({question}));
  // The click itself has already unchecked the box, so after Cancel the page has to check it
  // again.
  QVERIFY(rig.Track(0)->isChecked());
  QVERIFY(rig.SaveAndRead() == block);

  rig.port.QueueAnswer(MsgAnswer::Ok);
  rig.Track(0)->click();
  // Closing the first track closes the later ones and clears every won flag, so no flag is left
  // without its track.
  QCOMPARE(rig.Tracks(), QList<bool>({false, false, false, false, false}));
  QCOMPARE(rig.WonItems(), QList<bool>({false, false, false, false}));
  const Block saved = rig.SaveAndRead();
  // This is the way to a counter of 0; taking away won flags stops at 1.
  QCOMPARE(CombatTracksCounter(saved), 0);
  QCOMPARE(saved[1036], std::uint8_t(0xF0));
}

// The fix trusts the counter and makes the flags fit it, except that the counter itself is first
// brought into 1 to 5. Each row then ends with one won flag fewer than open tracks.
void TestBonusTab::fixCombatTracks_data() {
  QTest::addColumn<int>("open");
  QTest::addColumn<QList<int>>("won");
  QTest::addColumn<bool>("fromMenu");
  QTest::addColumn<int>("openAfter");
  QTest::addColumn<int>("byte1036After");
  QTest::newRow("five open, none won: all won") << 5 << QList<int>{} << false << 5 << 0x00;
  // Two open tracks allow one flag, and 21 is the last to be cleared, so 22 goes.
  QTest::newRow("two open, 21 and 22 won: 22 cleared") << 2 << QList<int>{21, 22} << true << 2 << 0xE0;
  // The counter is raised from 0 to 1, and one open track allows no won flag, so 24 is cleared.
  QTest::newRow("none open: the first opens") << 0 << QList<int>{24} << false << 1 << 0xF0;
  // The 9 is also stored as 5, not just shown as five tracks, and five open tracks then set all
  // four flags.
  QTest::newRow("counter 9 shows five") << 9 << QList<int>{} << true << 5 << 0x00;
  QTest::newRow("already right") << 3 << QList<int>{21, 23} << false << 3 << 0xA0;
}

void TestBonusTab::fixCombatTracks() {
  QFETCH(int, open);
  QFETCH(QList<int>, won);
  QFETCH(bool, fromMenu);
  QFETCH(int, openAfter);
  QFETCH(int, byte1036After);
  BonusRig rig(CombatBlock(open, won));
  // The menu entry and the button must give the same result, so the rows are shared out between
  // them.
  if (fromMenu) {
    rig.Find<QAction>(QStringLiteral("mnuFixCombatTr"))->trigger();
  } else {
    rig.Find<QPushButton>(QStringLiteral("cmdFixCombatTr"))->click();
  }
  // The message also comes when nothing had to be changed, as in the row that is already right.
  QCOMPARE(rig.port.Messages(), QList<Message>({Message{kTitle, QStringLiteral("Done!"), MsgIcon::None, MsgButtons::Ok,
                                                        MsgAnswer::Ok}}));
  const Block saved = rig.SaveAndRead();
  QCOMPARE(CombatTracksCounter(saved), openAfter);
  QCOMPARE(int(saved[1036]), byte1036After);
  for (int t = 0; t < 5; ++t) QCOMPARE(rig.Track(t)->isChecked(), t < openAfter);
}

void TestBonusTab::difficulty() {
  Block block = test::PlainSaveGame();
  // Values above 2 have no option of their own and show as the last one.
  block[697] = 5;
  BonusRig rig(block);
  QVERIFY(rig.Difficulty(2)->isChecked());
  // Filling the page must not count as a choice, or just looking at this block would turn the 5
  // into a 2.
  QVERIFY(rig.SaveAndRead() == block);  // shown as Master, stored as it was
  rig.Difficulty(1)->click();
  QCOMPARE(rig.SaveAndRead()[697], std::uint8_t(1));
  rig.Difficulty(0)->click();
  QCOMPARE(rig.SaveAndRead()[697], std::uint8_t(0));
  // The keyboard moves between the options.
  rig.Difficulty(0)->setFocus();
  // An arrow key moves the focus and checks the next option without a click, so storing must not
  // depend on the mouse.
  QTest::keyClick(rig.Difficulty(0), Qt::Key_Down);
  QVERIFY(rig.Difficulty(1)->isChecked());
  QCOMPARE(rig.SaveAndRead()[697], std::uint8_t(1));
}

void TestBonusTab::lapsField() {
  Block block = test::PlainSaveGame();
  // The byte holds one less than the number of laps: 2 is shown as 3, and the range 1 to 99 is
  // stored as 0 to 98.
  block[6618] = 2;
  BonusRig rig(block);
  QLineEdit* laps = rig.Laps();
  QCOMPARE(laps->text(), QStringLiteral("3"));

  const struct {
    const char* typed;
    const char* shown;
    int stored;
    bool selected;
  } cases[] = {
      {"12", "12", 11, true},  // two digits: selected, so the next digits replace them
      {"0", "1", 0, true},     // below the range
      {"7", "7", 6, false},
      {"pasted 05", "5", 4, true},   // not plain decimal: rewritten and selected
      {"0 before 5", "5", 4, true},  // typed in front
  };
  // The cases share one field and run in order: "0 before 5" needs the 5 that the pasted "05"
  // leaves behind.
  for (const auto& c : cases) {
    if (QByteArray(c.typed) == "pasted 05") {
      // Set as a whole, the text skips the step where a single 0 would have been turned into 1.
      laps->setText(QStringLiteral("05"));
    } else if (QByteArray(c.typed) == "0 before 5") {
      // Placing the cursor also drops the selection left by the case before; otherwise the 0 would
      // replace the 5 instead of making "05".
      laps->setCursorPosition(0);
      QTest::keyClick(laps, Qt::Key_0);
    } else {
      rig.TypeLaps(QString::fromLatin1(c.typed));
    }
    QVERIFY2(laps->text() == QLatin1String(c.shown), c.typed);
    QVERIFY2(laps->hasSelectedText() == c.selected, c.typed);
    QVERIFY2(rig.SaveAndRead()[6618] == c.stored, c.typed);
  }

  // The arrows stop at the ends and select the text.
  rig.TypeLaps(QStringLiteral("99"));
  // The typed 99 is selected already, being two digits, so it is deselected to show that the key
  // at the limit selects it again.
  laps->deselect();
  QTest::keyClick(laps, Qt::Key_Up);
  QCOMPARE(laps->text(), QStringLiteral("99"));
  QVERIFY(laps->hasSelectedText());
  QTest::keyClick(laps, Qt::Key_Down);
  QCOMPARE(laps->text(), QStringLiteral("98"));
  // 98 laps are stored as 97.
  QCOMPARE(rig.SaveAndRead()[6618], std::uint8_t(97));
  rig.TypeLaps(QStringLiteral("1"));
  laps->deselect();
  QTest::keyClick(laps, Qt::Key_Down);
  QCOMPARE(laps->text(), QStringLiteral("1"));
  QVERIFY(laps->hasSelectedText());
  QCOMPARE(rig.SaveAndRead()[6618], std::uint8_t(0));
}

void TestBonusTab::lapsAboveTheRangeStayUntilChanged() {
  // These bytes would mean 121 and 256 laps, both beyond the two digits of the field.
  for (const int stored : {120, 255}) {
    Block block = test::PlainSaveGame();
    block[6618] = std::uint8_t(stored);
    BonusRig rig(block);
    QCOMPARE(rig.Laps()->text(), QStringLiteral("99"));
    QVERIFY2(rig.SaveAndRead() == block, "filling wrote nothing back");
    // The step starts from the 99 on the screen, not from the stored number: it gives 98 laps,
    // stored as 97 for both bytes.
    QTest::keyClick(rig.Laps(), Qt::Key_Down);
    QCOMPARE(rig.SaveAndRead()[6618], std::uint8_t(97));
  }
}

// The first slot is filled with values that differ from an empty page, then the view moves to a
// slot without data and back. Anything the page forgets to clear shows up in the middle part.
void TestBonusTab::noDataLeavesNothingStale() {
  Block block = CombatBlock(3, {21, 23});
  block[1024] = 0;  // every game mode and league on
  // Difficulty 1 rather than 0, so that a leftover choice differs from the first option.
  block[697] = 1;
  block[6618] = 4;
  BonusRig rig(block, QStringLiteral("/unknown"));
  QCOMPARE(rig.Laps()->text(), QStringLiteral("5"));
  // Only the view changes here; the block of the first slot stays as it is, which the way back
  // relies on.
  rig.SlotTabs()->setCurrentIndex(kSaveGame2);  // no data
  // The loop takes in the unknown flags 25 to 29 too; a disabled box must also be unchecked, not
  // just greyed.
  for (int item = 0; item < 30; ++item) {
    QVERIFY(!rig.Item(item)->isChecked());
    QVERIFY(!rig.Item(item)->isEnabled());
  }
  for (int t = 0; t < 5; ++t) QVERIFY(!rig.Track(t)->isChecked() && !rig.Track(t)->isEnabled());
  for (int d = 0; d < 3; ++d) QVERIFY(!rig.Difficulty(d)->isChecked() && !rig.Difficulty(d)->isEnabled());
  QVERIFY(rig.Laps()->text().isEmpty());
  QVERIFY(!rig.Laps()->isEnabled());
  // Without data the field takes the colour of a button face, so that it does not look like an
  // empty field waiting for a number.
  QCOMPARE(rig.Laps()->palette().color(QPalette::Base), QApplication::palette().color(QPalette::Button));
  QVERIFY(!rig.Find<QLabel>(QStringLiteral("lblNumOfLaps"))->isEnabled());
  QVERIFY(!rig.Find<QLabel>(QStringLiteral("lblDifficulty"))->isEnabled());
  QVERIFY(!rig.Find<QPushButton>(QStringLiteral("cmdFixCombatTr"))->isEnabled());
  QVERIFY(!rig.Find<QAction>(QStringLiteral("mnuFixCombatTr"))->isEnabled());

  // Back on the slot with data, everything shows again.
  rig.SlotTabs()->setCurrentIndex(kSaveGame1);
  QVERIFY(rig.Difficulty(1)->isChecked());
  QCOMPARE(rig.Laps()->text(), QStringLiteral("5"));
  QCOMPARE(rig.Tracks(), QList<bool>({true, true, true, false, false}));
  QVERIFY(rig.Item(0)->isChecked());
  // The special background must go again when data returns, not only be set.
  QCOMPARE(rig.Laps()->palette().color(QPalette::Base), QApplication::palette().color(QPalette::Base));
  QVERIFY(rig.port.Messages().isEmpty());
}

void TestBonusTab::demoMarksWhatTheDemoHonours() {
  BonusRig rig(test::PlainSaveGame(), QStringLiteral("/demo /-demowarning"));
  const QColor blue(0, 0, 255);
  // The colour is read for the active state by name, so the result does not depend on whether the
  // test window is the active one.
  for (const int item : {6, 7, 14, 15, 16, 17, 20})
    QCOMPARE(rig.Item(item)->palette().color(QPalette::Active, QPalette::WindowText), blue);
  // Item 8 is the counter-check: without it, a page with every box in blue would pass.
  QVERIFY(rig.Item(8)->palette().color(QPalette::Active, QPalette::WindowText) != blue);
  QCOMPARE(rig.Difficulty(0)->palette().color(QPalette::Active, QPalette::WindowText), blue);
  QCOMPARE(rig.Find<QLabel>(QStringLiteral("lblNumOfLaps"))->palette().color(QPalette::Active, QPalette::WindowText), blue);
}

// Takes pictures of the page for people to look at and compares nothing itself.
void TestBonusTab::screenshots() {
  Block block = CombatBlock(3, {21, 23});
  // Clear bits are on, so 0x1B shows bits 7, 6, 5 and 2: Pursuit Mode, Race All Tracks, Survivor
  // Mode and one league.
  block[1024] = 0x1B;
  // Bits 4 and 5 of 0x5A hold a campaign count of 1, so Type II is checked and Masters is not.
  block[1025] = 0x5A;
  block[6618] = 4;
  block[697] = 1;
  const QString styleBefore = QApplication::style()->name();
  for (const char* style : {"Fusion", "Windows"}) {
    // The style is set before the rig is built, so the page is created and laid out under it.
    QApplication::setStyle(QString::fromLatin1(style));
    BonusRig rig(block, QStringLiteral("/dev"));
    rig.Screenshot(QStringLiteral("bonus-%1").arg(QString::fromLatin1(style).toLower()));
  }
  QApplication::setStyle(styleBefore);  // the tests after this one see the style they started with
  BonusRig demo(block, QStringLiteral("/demo /-demowarning"));
  demo.Screenshot(QStringLiteral("bonus-demo"));
  // No block is put in, so this picture shows the page as it is without data.
  TabRig empty;
  empty.TypeTabs()->setCurrentIndex(2);
  empty.Screenshot(QStringLiteral("bonus-no-data"));
}

QTEST_MAIN(TestBonusTab)
#include "test_bonus_tab.moc"
