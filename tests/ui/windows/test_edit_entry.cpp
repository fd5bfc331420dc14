// Record editing through the main window: a double click or Enter on a row opens frmEditEntry with
// the entry, its medal limits and "Allow big values"; the time fields' rules; OK stores the entry at
// its row (saved to a ".bin" file and checked byte by byte), redraws the row and mixes; Cancel,
// Escape and the close box change nothing; the name keeps what was typed, key pad picks included.
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QSignalBlocker>
#include <QtTest>
#include <functional>

#include "ModalAction.h"
#include "TabTestRig.h"
#include "records/RecordEntry.h"
#include "texts/TextLines.h"
#include "ui/fields/KeyPadWindow.h"
#include "ui/fields/PendingKeyField.h"
#include "ui/windows/CmdLnHelpWindow.h"
#include "ui/windows/EditEntryWindow.h"
#include "ui/windows/HelpWindow.h"

using namespace vt2;
using vt2::test::Activate;
using vt2::test::Block;

namespace {

// A track's table is 80 bytes, five entries of 16, and the tables start at byte 1044. Entry 4 of
// track 20 is at 1044 + 1600 + 64 = 2708.
constexpr std::size_t EntryAt(int track, int entry) { return 1044 + 80 * track + 16 * entry; }

// The fields run from minutes down to hundredths, as RecordTime takes them. The stored entry has
// them the other way round: byte 0 hundredths, byte 1 seconds, byte 2 minutes.
struct Row {
  const char* name;
  int minutes, seconds, hundredths;
};

// Writes from entry 0 on and leaves entries beyond the given rows as they were, so one row
// replaces just the first entry. A table holds five entries; a sixth row would land in the next
// track's table.
void FillTable(Block& block, int track, const std::vector<Row>& rows) {
  for (int e = 0; e < int(rows.size()); ++e)
    WriteRecordEntry(block, track, e, WorkingRecord{rows[e].name, {rows[e].minutes, rows[e].seconds, rows[e].hundredths}});
}

// Track 20: medals (bronze 22 s, silver 20 s, gold 18 s). Track 0: none. 65: survivor placings.
// Bytes 3 and 15 of every entry hold 0xEE, which no edit may touch.
Block SaveGame(const char* first = "ALICE") {
  Block block(kSaveGameSize, 0);
  // The marks go in before the tables are filled, so they also show whether WriteRecordEntry
  // leaves bytes 3 and 15 alone.
  for (int t = 0; t < 67; ++t)
    for (int e = 0; e < 5; ++e) block[EntryAt(t, e) + 3] = block[EntryAt(t, e) + 15] = 0xEE;
  // The times rise from row to row, so the table is already best first: 17.50 is gold, 19.00
  // silver, 21.00 bronze, and the last two earn no medal. `first` names the top row, which tells
  // two loaded save games apart when their times are equal.
  FillTable(block, 20, {{first, 0, 17, 50}, {"BOB", 0, 19, 0}, {"BOB", 0, 21, 0}, {"CAROL", 0, 25, 0}, {"DAN", 0, 30, 0}});
  FillTable(block, 0, {{"ALICE", 1, 2, 3}, {"BOB", 1, 5, 0}, {"BOB", 1, 6, 0}, {"BOB", 1, 7, 0}, {"BOB", 1, 8, 0}});
  // A survivor entry has its placing where other tracks have the hundredths, in byte 0, so this
  // first row is placing 12.
  FillTable(block, 65, {{"SURV", 0, 0, 12}, {"SURV", 0, 0, 0}, {"SURV", 0, 0, 0}, {"SURV", 0, 0, 0}, {"SURV", 0, 0, 0}});
  block[EntryAt(65, 0) + 1] = 0x33;  // bytes 1 and 2 of a survivor entry are kept as they are
  block[EntryAt(65, 0) + 2] = 0x44;
  return block;
}

QStringList Items(QListWidget* list) {
  QStringList items;
  for (int i = 0; i < list->count(); ++i) items << list->item(i)->text();
  return items;
}

// Finds a control by its object name. A missing one ends the whole test program through qFatal, so
// callers use the result without a null check.
template <class T>
T* In(QWidget* window, const QString& name) {
  T* found = window->findChild<T*>(name);
  if (!found) qFatal("no control %s", qPrintable(name));
  return found;
}
// Field 0 is minutes, 1 seconds and 2 hundredths. The byte behind field n of an entry is therefore
// byte 2 - n.
QLineEdit* Time(QWidget* w, int n) { return In<QLineEdit>(w, QStringLiteral("txtTime_%1").arg(n)); }
QLineEdit* Name(QWidget* w) { return In<QLineEdit>(w, QStringLiteral("txtName")); }
// Some of the texts shown are labels and some may be line edits, so the label is tried first. If
// neither exists, In stops the program.
QString Text(QWidget* w, const char* name) {
  if (auto* label = w->findChild<QLabel*>(QLatin1String(name))) return label->text();
  return In<QLineEdit>(w, QLatin1String(name))->text();
}
// Replaces the whole text key by key, so the field's own rules run after each character, unlike
// setText with the finished text. The window is activated first because focus and key input depend
// on it. Taking the focus also makes the field left behind tidy its value.
void Type(QLineEdit* edit, const QString& text) {
  Activate(edit->window());
  edit->setFocus();
  edit->selectAll();
  QTest::keyClicks(edit, text);
}
// Types characters that have no key of their own on the test's keyboard, as a keyboard layout
// that has them would.
void TypeText(QWidget* widget, const QString& text) {
  // The key code says nothing here; the character travels in the event's text. The loop goes by
  // UTF-16 unit, so a character outside the basic plane would arrive as two separate halves. The
  // strings used in these tests have none.
  for (const QChar c : text) QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

// The main window is shown and active before a test starts, since the key clicks and focus checks
// need an active window.
struct Rig : test::TabRig {
  explicit Rig(const QString& commandLine = QString()) : TabRig(commandLine) {
    window->show();
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
  }
  QListWidget* Names(int t) const { return Find<QListWidget>("lstName", t); }
  QListWidget* Times(int t) const { return Find<QListWidget>("lstTime", t); }
  // Presses Enter on row `row` of the name list of `track`; `act` works on the edit window.
  test::ModalOutcome Edit(int track, int row, const std::function<void(frmEditEntry*)>& act) {
    // Choosing the row in the name list moves the time list along with it. EditRecord needs both
    // on the same row, or it stops with a message instead of opening the window.
    QListWidget* names = Names(track);
    names->setCurrentRow(row);
    return test::RunModal<frmEditEntry>([&] { QTest::keyClick(names, Qt::Key_Return); }, act);
  }
  // The same by a double click on the row.
  test::ModalOutcome DoubleClick(int track, int row, const std::function<void(frmEditEntry*)>& act) {
    // The item's rectangle is in viewport coordinates, so the click goes to the viewport and not
    // to the list widget. The row is not selected beforehand: the double click has to do that
    // itself.
    QListWidget* names = Names(track);
    const QPoint at = names->visualItemRect(names->item(row)).center();
    return test::RunModal<frmEditEntry>([&] { QTest::mouseDClick(names->viewport(), Qt::LeftButton, {}, at); }, act);
  }
};

}  // namespace

// Qt Test runs the private slots in the order declared, with init before each one. The tests build
// their own Rig, and a fresh one per case where a stored entry or a remembered setting could carry
// over.
class TestEditEntry : public QObject {
  Q_OBJECT

 private slots:
  // The pending key is shared by the whole program and outlives a Rig, so a pick left over from
  // one test would otherwise reach the name field of the next.
  void init() { PendingKey() = kNoPendingKey; }
  void opensWithTheEntryItsLimitsAndCaption();
  void rowsThatDisagreeStopWithAMessage();
  void cancelEscapeAndCloseBoxChangeNothing();
  void timeFieldLimitsWithAndWithoutBigValues();
  void arrowsWrapWithCarryAndBorrow();
  void survivorTableChangesOnlyThePlacing();
  void survivorPlacingAboveNinetyNineShowsAsStored();
  void okStoresAtTheRowRedrawsItAndMixes();
  void namesAreStoredAsTyped();
  void keyPadPicksGoIntoTheName();
  void allowBigIsRememberedAndPresetByTheCommandLine();
  void placedWithTheKeyPadOnTheMainWindow();
  void helpKeysOpenTheHelpDocumentAndTheCharacterTable();
};

void TestEditEntry::opensWithTheEntryItsLimitsAndCaption() {
  Rig rig;
  rig.Put(kSaveGame1, SaveGame());
  QString caption;
  rig.DoubleClick(20, 0, [&](frmEditEntry* w) {
    caption = w->windowTitle();
    QCOMPARE(w->Trck, 20);
    QCOMPARE(Name(w)->text(), QStringLiteral("ALICE"));
    // The name opens fully selected, so the first key typed replaces it.
    QCOMPARE(Name(w)->selectedText(), QStringLiteral("ALICE"));
    QCOMPARE(QStringList({Time(w, 0)->text(), Time(w, 1)->text(), Time(w, 2)->text()}), QStringList({"0", "17", "50"}));
    QCOMPARE(Text(w, "txtCurrMedal"), QStringLiteral("G"));
    QCOMPARE(Text(w, "lblGoldT"), QStringLiteral("00:18:00"));
    QCOMPARE(Text(w, "lblSilverT"), QStringLiteral("00:20:00"));
    QCOMPARE(Text(w, "lblBrownT"), QStringLiteral("00:22:00"));
    QCOMPARE(Text(w, "lblGold"), QStringLiteral("Gold:"));
    QCOMPARE(Text(w, "lblBrown"), QStringLiteral("Brown:"));
    QVERIFY(!In<QCheckBox>(w, "chkAllowBig")->isChecked());
    QCOMPARE(In<QPushButton>(w, "cmdOK")->text(), QStringLiteral("&OK"));
    // Equal cache keys mean both windows show the same icon, not merely one that looks alike.
    QCOMPARE(w->windowIcon().cacheKey(), QApplication::activeModalWidget()->parentWidget()->windowIcon().cacheKey());
  });
  // The caption starts with the row counted from 1, followed by the track's name and its number.
  QCOMPARE(caption, QStringLiteral("1 on Track 20 (20)"));

  // A track without medals, opened by Enter in the time list.
  QListWidget* times = rig.Times(0);
  // The Edit helper presses Enter in the name list, so the time list is driven by hand here.
  times->setCurrentRow(1);
  times->setFocus();
  test::RunModal<frmEditEntry>([&] { QTest::keyClick(times, Qt::Key_Return); }, [&](frmEditEntry* w) {
    caption = w->windowTitle();
    QCOMPARE(Text(w, "txtCurrMedal"), QString());
    for (const char* limit : {"lblGoldT", "lblSilverT", "lblBrownT"}) QCOMPARE(Text(w, limit), QStringLiteral("--:--:--"));
    QCOMPARE(QStringList({Time(w, 0)->text(), Time(w, 1)->text(), Time(w, 2)->text()}), QStringList({"1", "5", "0"}));
  });
  QCOMPARE(caption, QStringLiteral("2 on Track 0 (0)"));
  QVERIFY(rig.port.Messages().isEmpty());
}

void TestEditEntry::rowsThatDisagreeStopWithAMessage() {
  Rig rig;
  rig.Put(kSaveGame1, SaveGame());
  rig.Names(20)->setCurrentRow(1);
  {
    // With the time list's signals blocked, its move to row 3 does not pull the name list along,
    // and the two stay on rows 3 and 1.
    QSignalBlocker block(rig.Times(20));
    rig.Times(20)->setCurrentRow(3);
  }
  // Called directly, as no edit window may open: the call has to come back with just the message.
  rig.window->EditRecord(20);
  QCOMPARE(rig.port.Messages(), QList<Message>({Message{QStringLiteral("Vt2 Save Mixer"),
                                                        QStringLiteral("ERROR! - different field selected!???"),
                                                        MsgIcon::None, MsgButtons::Ok, MsgAnswer::Ok}}));
  QVERIFY(QApplication::activeModalWidget() == nullptr);
  // No data: nothing happens at all.
  Rig empty;
  empty.window->EditRecord(20);
  QVERIFY(empty.port.Messages().isEmpty());
}

void TestEditEntry::cancelEscapeAndCloseBoxChangeNothing() {
  Rig rig;
  rig.Put(kSaveGame1, SaveGame());
  rig.Put(kSaveGame2, SaveGame("ZED"));  // both loaded: a stored edit would mix
  rig.SlotTabs()->setCurrentIndex(kSaveGame2);
  // The state to compare with is taken once, before the loop, so a change left behind by one way
  // of closing also fails the ways after it.
  const Block before = rig.SaveAndRead();
  const auto mixed = rig.window->State().slotData[kMixedSaveGame].bytes;
  const QStringList names = Items(rig.Names(20));
  const QStringList times = Items(rig.Times(20));
  const struct Way {
    const char* what;
    std::function<void(frmEditEntry*)> close;
  } ways[] = {
      {"Cancel", [](frmEditEntry* w) { In<QPushButton>(w, "cmdCancel")->click(); }},
      {"Escape", [](frmEditEntry* w) { QTest::keyClick(Time(w, 1), Qt::Key_Escape); }},
      {"close box", [](frmEditEntry* w) { test::ClickCloseBox(w); }},
  };
  for (const Way& way : ways) {
    const test::ModalOutcome edit = rig.Edit(20, 2, [&](frmEditEntry* w) {
      Type(Name(w), QStringLiteral("CHANGED"));
      Type(Time(w, 1), QStringLiteral("5"));
      way.close(w);
    });
    // Shows that the action itself closed the window. Without this check, a button or key that did
    // nothing would pass as well, since RunModal closes a window left open and nothing would have
    // been stored.
    QVERIFY2(edit.closedByAct, way.what);
    QCOMPARE(Items(rig.Names(20)), names);
    QCOMPARE(Items(rig.Times(20)), times);
    QVERIFY2(rig.window->State().slotData[kMixedSaveGame].bytes == mixed, "no mix ran");
    QCOMPARE(rig.SaveAndRead(), before);
  }
  QVERIFY(rig.port.Messages().isEmpty());
}

void TestEditEntry::timeFieldLimitsWithAndWithoutBigValues() {
  // Without big values, minutes and seconds stop at 59 while hundredths may reach 99. A lone "-"
  // stays visible because a number could still follow, and it is stored as 0; "-0" becomes "0".
  struct Case {
    bool big;
    int field;
    const char* typed;
    const char* shown;
    std::uint8_t byte;  // the BCD byte stored for the field
  } cases[] = {
      {false, 1, "60", "59", 0x59},  {true, 1, "60", "60", 0x60}, {false, 0, "75", "59", 0x59},
      {true, 0, "75", "75", 0x75},   {false, 2, "99", "99", 0x99}, {false, 1, "-0", "0", 0x00},
      {false, 1, "-", "-", 0x00},    {false, 1, "7", "7", 0x07},
  };
  for (const Case& c : cases) {
    const QString what = QStringLiteral("big %1, field %2, \"%3\"").arg(c.big).arg(c.field).arg(c.typed);
    Rig rig;
    rig.Put(kSaveGame1, SaveGame());
    QString shown;
    rig.Edit(0, 0, [&](frmEditEntry* w) {
      auto* big = In<QCheckBox>(w, "chkAllowBig");
      // A click toggles the box, so it is clicked only when its state differs from the one the
      // case wants.
      if (big->isChecked() != c.big) big->click();
      Type(Time(w, c.field), QString::fromLatin1(c.typed));
      shown = Time(w, c.field)->text();
      In<QPushButton>(w, "cmdOK")->click();
    });
    QVERIFY2(shown == QLatin1String(c.shown), qPrintable(what + ": " + shown));
    const Block saved = rig.SaveAndRead();
    // Field 1 (seconds) is byte 1 and field 0 (minutes) is byte 2. The byte is BCD: typed "75"
    // with big values is stored as 0x75, not as 75 (0x4B).
    QVERIFY2(saved[EntryAt(0, 0) + 2 - c.field] == c.byte, qPrintable(what));
  }

  // Switching big values off brings a big value back within the limit, and the medal follows.
  Rig rig;
  rig.Put(kSaveGame1, SaveGame());
  // The entry is 0:17.50 and only its seconds change at first. 80.50 is beyond the bronze limit of
  // 22 s and shows "-"; 19.50 lies between gold at 18 s and silver at 20 s and shows "S".
  rig.Edit(20, 0, [&](frmEditEntry* w) {
    auto* big = In<QCheckBox>(w, "chkAllowBig");
    big->click();
    Type(Time(w, 1), QStringLiteral("80"));
    QCOMPARE(Text(w, "txtCurrMedal"), QStringLiteral("-"));
    Type(Time(w, 1), QStringLiteral("19"));
    QCOMPARE(Text(w, "txtCurrMedal"), QStringLiteral("S"));
    Type(Time(w, 1), QStringLiteral("80"));
    big->click();
    QCOMPARE(Time(w, 1)->text(), QStringLiteral("59"));
    // Leaving a field writes its value plainly.
    Type(Time(w, 2), QStringLiteral("05"));
    // The field must really have the focus here, otherwise moving it to the minutes would not
    // count as leaving this one.
    QVERIFY(Time(w, 2)->hasFocus());
    Time(w, 0)->setFocus();
    QCOMPARE(Time(w, 2)->text(), QStringLiteral("5"));
    In<QPushButton>(w, "cmdCancel")->click();
  });
}

void TestEditEntry::arrowsWrapWithCarryAndBorrow() {
  // A carry runs from hundredths to seconds to minutes and ends there. 1:00.00 with Down on the
  // hundredths gives 99 there, borrows from seconds 0, which become 59, and so takes the minute:
  // 0:59.99.
  struct Case {
    int start[3];
    int field;
    Qt::Key key;
    int end[3];
    const char* why;
  } cases[] = {
      {{1, 59, 10}, 1, Qt::Key_Up, {2, 0, 10}, "seconds 59 up: 0 and a minute more"},
      {{59, 59, 10}, 1, Qt::Key_Up, {0, 0, 10}, "minutes 59 wrap to 0, no further carry"},
      {{1, 5, 0}, 2, Qt::Key_Down, {1, 4, 99}, "hundredths 0 down: 99 and a second less"},
      {{1, 0, 0}, 2, Qt::Key_Down, {0, 59, 99}, "seconds 0 also take a minute"},
      {{0, 0, 0}, 0, Qt::Key_Down, {59, 0, 0}, "minutes 0 down wrap to 59"},
      {{3, 30, 30}, 2, Qt::Key_Up, {3, 30, 31}, "inside the range"},
  };
  for (const Case& c : cases) {
    Rig rig;
    Block block = SaveGame();
    // Only entry 0 of track 0 is replaced; the other four rows keep the times from SaveGame.
    FillTable(block, 0, {{"X", c.start[0], c.start[1], c.start[2]}});
    rig.Put(kSaveGame1, block);
    rig.Edit(0, 0, [&](frmEditEntry* w) {
      Time(w, c.field)->setFocus();
      QTest::keyClick(Time(w, c.field), c.key);
      // The changed field is left fully selected, so a digit typed next replaces the value instead
      // of being added to it.
      QVERIFY2(Time(w, c.field)->selectedText() == Time(w, c.field)->text(), c.why);
      In<QPushButton>(w, "cmdOK")->click();
    });
    const Block saved = rig.SaveAndRead();
    const WorkingRecord entry = ReadRecordEntry(saved, 0, 0);
    // The extra parentheses are needed: the commas in the braces would otherwise split the macro's
    // arguments.
    QVERIFY2((entry.time == RecordTime{c.end[0], c.end[1], c.end[2]}), c.why);
  }
}

void TestEditEntry::survivorTableChangesOnlyThePlacing() {
  Rig rig;
  rig.Put(kSaveGame1, SaveGame());
  rig.Edit(65, 0, [&](frmEditEntry* w) {
    QCOMPARE(Time(w, 0)->text(), QStringLiteral("XX"));
    QCOMPARE(Time(w, 1)->text(), QStringLiteral("XX"));
    // The two "XX" fields are disabled and have no number to store, which is why bytes 1 and 2
    // must come out below as 0x33 and 0x44.
    QVERIFY(!Time(w, 0)->isEnabled() && !Time(w, 1)->isEnabled());
    QCOMPARE(Time(w, 2)->text(), QStringLiteral("12"));
    for (const char* limit : {"lblGoldT", "lblSilverT", "lblBrownT"}) QCOMPARE(Text(w, limit), QStringLiteral("--:--:--"));
    Type(Time(w, 2), QStringLiteral("0"));
    QTest::keyClick(Time(w, 2), Qt::Key_Down);  // wraps to 99, no borrow
    QCOMPARE(Time(w, 2)->text(), QStringLiteral("99"));
    QCOMPARE(Time(w, 1)->text(), QStringLiteral("XX"));
    // Up from 99 wraps to 0, and the second Up gives 1, the placing checked in the saved byte.
    QTest::keyClick(Time(w, 2), Qt::Key_Up);
    QTest::keyClick(Time(w, 2), Qt::Key_Up);
    QCOMPARE(Time(w, 2)->text(), QStringLiteral("1"));
    QCOMPARE(Time(w, 0)->text(), QStringLiteral("XX"));
    In<QPushButton>(w, "cmdOK")->click();
  });
  const Block saved = rig.SaveAndRead();
  QCOMPARE(saved[EntryAt(65, 0)], 1);
  QCOMPARE(saved[EntryAt(65, 0) + 1], 0x33);
  QCOMPARE(saved[EntryAt(65, 0) + 2], 0x44);
  QCOMPARE(rig.Times(65)->item(0)->text(), QStringLiteral("Track:1"));
}

void TestEditEntry::survivorPlacingAboveNinetyNineShowsAsStored() {
  Rig rig;
  Block block = SaveGame();
  // A placing is a plain byte and not BCD. 150 is 0x96, which read as BCD would show 96.
  block[EntryAt(65, 1)] = 150;
  block[EntryAt(65, 2)] = 255;
  rig.Put(kSaveGame1, block);
  QCOMPARE(rig.Times(65)->item(1)->text(), QStringLiteral("Track:150"));
  // Opened and confirmed: the placing stays as it was.
  rig.Edit(65, 1, [&](frmEditEntry* w) {
    QCOMPARE(Time(w, 2)->text(), QStringLiteral("150"));
    In<QPushButton>(w, "cmdOK")->click();
  });
  QCOMPARE(rig.SaveAndRead()[EntryAt(65, 1)], 150);
  // The arrows wrap between 0 and 99; three digits can be typed, up to what the byte holds.
  rig.Edit(65, 2, [&](frmEditEntry* w) {
    QCOMPARE(Time(w, 2)->text(), QStringLiteral("255"));
    // Up from a value above the arrows' range goes to 0, just as it does from 99.
    QTest::keyClick(Time(w, 2), Qt::Key_Up);
    QCOMPARE(Time(w, 2)->text(), QStringLiteral("0"));
    Type(Time(w, 2), QStringLiteral("203"));
    QCOMPARE(Time(w, 2)->text(), QStringLiteral("203"));
    In<QPushButton>(w, "cmdOK")->click();
  });
  QCOMPARE(rig.SaveAndRead()[EntryAt(65, 2)], 203);
  QCOMPARE(rig.Times(65)->item(2)->text(), QStringLiteral("Track:203"));
}

void TestEditEntry::okStoresAtTheRowRedrawsItAndMixes() {
  Rig rig;
  rig.Put(kSaveGame1, SaveGame());
  rig.Put(kSaveGame2, SaveGame("ZED"));
  // The last row of Save Game 2 gets the best time of all; it stays in its row.
  const test::ModalOutcome edit = rig.Edit(20, 4, [&](frmEditEntry* w) {
    Type(Name(w), QStringLiteral("FAST"));
    Type(Time(w, 1), QStringLiteral("10"));
    Type(Time(w, 2), QStringLiteral("5"));
    QCOMPARE(Text(w, "txtCurrMedal"), QStringLiteral("G"));
    QTest::keyClick(Time(w, 2), Qt::Key_Return);  // Enter works as OK
  });
  QVERIFY2(edit.closedByAct, "Enter closes the window");
  QCOMPARE(Items(rig.Names(20)), QStringList({"ZED", "BOB", "BOB", "CAROL", "FAST"}));
  QCOMPARE(rig.Times(20)->item(4)->text(), QStringLiteral("00:10:05  G"));
  // Both lists stay on the edited row after the redraw, so the next edit does not meet the message
  // about different rows.
  QCOMPARE(rig.Names(20)->currentRow(), 4);
  QCOMPARE(rig.Times(20)->currentRow(), 4);

  const Block saved = rig.SaveAndRead();
  const std::size_t at = EntryAt(20, 4);
  // 5 hundredths and 10 seconds become BCD 0x05 and 0x10. The four letters are padded with zeros
  // to the name's 11 bytes, and the 0xEE marks at bytes 3 and 15 survive.
  const std::uint8_t expected[16] = {0x05, 0x10, 0x00, 0xEE, 'F', 'A', 'S', 'T', 0, 0, 0, 0, 0, 0, 0, 0xEE};
  for (int k = 0; k < 16; ++k) QVERIFY2(saved[at + k] == expected[k], qPrintable(QStringLiteral("entry byte %1").arg(k)));
  // The whole file is compared: the save game is built anew and only this entry's 16 bytes are put
  // in, so a stray write to another row or track fails.
  Block others = SaveGame("ZED");
  std::copy(expected, expected + 16, others.begin() + at);
  QVERIFY2(saved == others, "nothing else changed");

  // Auto Mix ran: the Mixed Save Game holds both save games' times. The mix reads a table best
  // first, so the fast time in the last row stays out, as it would in the game.
  QVERIFY(rig.window->State().SlotLoaded(kMixedSaveGame));
  // ALICE and ZED both hold 17.50 at the top of their tables, and the entry from Save Game 1 comes
  // out first.
  QCOMPARE(ReadRecordEntry(rig.window->State().Block(kMixedSaveGame), 20, 0).name, std::string("ALICE"));

  // A faster first row is mixed in at the top.
  rig.Edit(20, 0, [&](frmEditEntry* w) {
    Type(Name(w), QStringLiteral("FIRST"));
    // Only the seconds are typed. The hundredths keep their 50, which makes the mixed time
    // 0:09.50.
    Type(Time(w, 1), QStringLiteral("9"));
    In<QPushButton>(w, "cmdOK")->click();
  });
  const WorkingRecord best = ReadRecordEntry(rig.window->State().Block(kMixedSaveGame), 20, 0);
  QCOMPARE(QString::fromStdString(best.name), QStringLiteral("FIRST"));
  QVERIFY((best.time == RecordTime{0, 9, 50}));
}

void TestEditEntry::namesAreStoredAsTyped() {
  // Red is a mark and does not stop OK: "]", "[" and the euro sign turn the field red and are
  // still stored, the euro as 0x80. An empty name is accepted and stored as eleven zeros.
  struct Case {
    QString typed;
    bool red;
    std::vector<std::uint8_t> bytes;  // bytes 4..14 of the entry
  } cases[] = {
      {QStringLiteral("A]B[C"), true, {'A', ']', 'B', '[', 'C', 0, 0, 0, 0, 0, 0}},
      {QString::fromUtf8("Zoë"), false, {'Z', 'o', 0xEB, 0, 0, 0, 0, 0, 0, 0, 0}},
      {QString::fromUtf8("€uro"), true, {0x80, 'u', 'r', 'o', 0, 0, 0, 0, 0, 0, 0}},
      {QString(), false, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
      {QStringLiteral("ABCDEFGHIJ"), false, {'A', 'B', 'C', 'D', 'E', 'F', 'G', 'H', 'I', 'J', 0}},
  };
  for (const Case& c : cases) {
    Rig rig;
    rig.Put(kSaveGame1, SaveGame());
    bool red = false;
    rig.Edit(20, 1, [&](frmEditEntry* w) {
      Name(w)->setFocus();
      Name(w)->selectAll();
      // The old name is deleted by key because the empty case types nothing that could replace the
      // selection.
      QTest::keyClick(Name(w), Qt::Key_Delete);
      TypeText(Name(w), c.typed);
      // Read before OK is clicked, while the window is still open.
      red = Name(w)->palette().color(QPalette::Base) == QColor(255, 0, 0);
      In<QPushButton>(w, "cmdOK")->click();
    });
    QVERIFY2(red == c.red, qPrintable(c.typed));
    const Block saved = rig.SaveAndRead();
    for (int k = 0; k < 11; ++k)
      QVERIFY2(saved[EntryAt(20, 1) + 4 + k] == c.bytes[k], qPrintable(c.typed + QStringLiteral(" byte %1").arg(k)));
    // Byte 15 follows directly on the name's last byte, so a name written one byte too long would
    // show here.
    QCOMPARE(saved[EntryAt(20, 1) + 15], 0xEE);
    QCOMPARE(rig.Names(20)->item(1)->text(), c.typed);
  }
}

void TestEditEntry::keyPadPicksGoIntoTheName() {
  Rig rig;
  rig.Put(kSaveGame1, SaveGame());
  rig.Edit(20, 3, [&](frmEditEntry* w) {
    QLineEdit* name = Name(w);
    name->setFocus();
    name->setCursorPosition(2);  // "CA|ROL"
    // F4: the key pad opens below the edit window; a left click on row 4, column 6 picks é.
    const test::ModalOutcome picked = test::RunModal<frmKeyPad>([&] { QTest::keyClick(name, Qt::Key_F4); }, [&](frmKeyPad* pad) {
      QCOMPARE(pad->geometry().top() >= w->geometry().bottom(), true);
      auto* table = pad->findChild<QWidget*>(QStringLiteral("picTable"));
      // The table's cells are 27 pixels square and the offset of 13 hits the middle of one: row 4,
      // column 6 is the point (175, 121).
      QTest::mouseClick(table, Qt::LeftButton, {}, QPoint(6 * 27 + 13, 4 * 27 + 13));
    });
    QVERIFY2(picked.closedByAct, "a pick closes the key pad");
    QCOMPARE(name->text(), QString::fromUtf8("CAéROL"));
    // The middle button: the key pad again; Escape picks nothing.
    const test::ModalOutcome cancelled = test::RunModal<frmKeyPad>([&] { QTest::mousePress(name, Qt::MiddleButton); },
                                                                   [&](frmKeyPad* pad) { QTest::keyClick(pad, Qt::Key_Escape); });
    QVERIFY2(cancelled.closedByAct, "Escape closes the key pad");
    QCOMPARE(name->text(), QString::fromUtf8("CAéROL"));
    // The window is made active again after the key pad, since the focus can only be checked in an
    // active window. The name field must have it back, so that typing goes on where it stopped.
    Activate(w);
    QCOMPARE(QApplication::focusWidget(), name);
    In<QPushButton>(w, "cmdOK")->click();
  });
  const Block saved = rig.SaveAndRead();
  const std::uint8_t expected[] = {'C', 'A', 0xE9, 'R', 'O', 'L', 0};
  // The seventh byte is the zero after the six letters, so nothing was added behind the name.
  for (int k = 0; k < 7; ++k) QCOMPARE(saved[EntryAt(20, 3) + 4 + k], expected[k]);
  QCOMPARE(PendingKey(), kNoPendingKey);
}

void TestEditEntry::allowBigIsRememberedAndPresetByTheCommandLine() {
  for (const bool preset : {false, true}) {
    Rig rig(preset ? QStringLiteral("/allowbig") : QString());
    rig.Put(kSaveGame1, SaveGame());
    // Starts as the opposite of what is expected, so the comparison fails if the edit window never
    // opens.
    bool shown = !preset;
    rig.Edit(0, 0, [&](frmEditEntry* w) {
      auto* box = In<QCheckBox>(w, "chkAllowBig");
      shown = box->isChecked();
      box->click();
      In<QPushButton>(w, "cmdCancel")->click();  // kept also when cancelled
    });
    QCOMPARE(shown, preset);
    QCOMPARE(rig.window->State().allowBig, !preset);
    // The second opening in the same Rig shows the state the click left behind, although the first
    // window was cancelled.
    rig.Edit(0, 0, [&](frmEditEntry* w) {
      shown = In<QCheckBox>(w, "chkAllowBig")->isChecked();
      w->close();
    });
    QCOMPARE(shown, !preset);
  }
}

void TestEditEntry::placedWithTheKeyPadOnTheMainWindow() {
  Rig rig;
  rig.Put(kSaveGame1, SaveGame());
  QRect edit;
  rig.Edit(20, 0, [&](frmEditEntry* w) { edit = w->frameGeometry(); });
  const QRect main = rig.window->frameGeometry();
  // The key pad's height is given in twips, 1440 to the inch; at 96 dpi that is 15 twips to a
  // pixel. The pad is not opened in this test: the edit window must leave room for it from the
  // start.
  const int keyPad = frmKeyPad::kWindowHeightTwips * rig.window->logicalDpiY() / 1440;
  QVERIFY2(std::abs(edit.center().x() - main.center().x()) <= 1, "centred across");
  // The middle of both windows taken as one block. With top 100, edit height 300 and key pad
  // height 200 the block runs from 100 to 600, and its middle is 350. The check below allows 2
  // pixels for rounding.
  const int together = (edit.top() + edit.height() + keyPad + edit.top()) / 2;
  QVERIFY2(std::abs(together - main.center().y()) <= 2, qPrintable(QStringLiteral("%1 vs %2").arg(together).arg(main.center().y())));
  const QRect screen = rig.window->screen()->availableGeometry();
  QVERIFY(screen.contains(edit));
  // The key pad sits directly below the edit window, so its height is added to the lower edge; the
  // 1 is leeway for a pixel of rounding.
  QVERIFY(edit.bottom() + keyPad <= screen.bottom() + 1);

  // Near the bottom of the screen both windows are moved up onto it.
  rig.window->move(rig.window->x(), screen.bottom() - main.height() / 3);
  rig.Edit(20, 0, [&](frmEditEntry* w) { edit = w->frameGeometry(); });
  QVERIFY(screen.contains(edit));
  QVERIFY(edit.bottom() + keyPad <= screen.bottom() + 1);
}

void TestEditEntry::helpKeysOpenTheHelpDocumentAndTheCharacterTable() {
  Rig rig;
  rig.Put(kSaveGame1, SaveGame());
  const QString ascii = QString::fromUtf8(kAsciiHelpCaption.data(), qsizetype(kAsciiHelpCaption.size()));
  // The results are carried out of the action and checked after the window has closed, because a
  // failed check inside a lambda leaves only the lambda and not the test.
  QString tableCaption;
  QString helpShown;
  bool helpOnTop = false;
  bool stayed = false;
  rig.Edit(20, 0, [&](frmEditEntry* w) {
    // F2 in a field: the character table over the edit window.
    tableCaption = test::RunModal<frmCmdLnHlp>([&] { QTest::keyClick(Name(w), Qt::Key_F2); },
                                               [](frmCmdLnHlp* help) { help->reject(); }).title;
    // F1: the help window, as the main window's Help shows it, usable over the edit window.
    Activate(w);
    // Unlike F2, this key does not wait for the window it opens: keyClick returns with the help
    // still showing, so it is looked up afterwards instead of through RunModal.
    QTest::keyClick(Time(w, 1), Qt::Key_F1);
    if (auto* help = rig.window->findChild<frmHelp*>(QStringLiteral("frmHelp")); help != nullptr && help->isVisible()) {
      helpShown = help->DocumentPath();
      // The edit window is modal and blocks input to the windows behind it. The help takes input
      // only if it is the active modal window itself.
      helpOnTop = QApplication::activeModalWidget() == help;
      help->close();
    }
    stayed = w->isVisible();
    QCOMPARE(Name(w)->text(), QStringLiteral("ALICE"));  // neither key typed anything
  });
  QCOMPARE(tableCaption, ascii);
  QCOMPARE(helpShown, rig.window->HelpDocumentPath());
  QVERIFY2(helpOnTop, "the help can be used while the edit window waits");
  QVERIFY2(rig.opened.isEmpty(), "no outside program opens the help");
  QVERIFY2(stayed, "the edit window stays open under the help");
}

// Supplies main with a QApplication. The moc file is included after it because the Q_OBJECT class
// is declared in this source file and not in a header.
QTEST_MAIN(TestEditEntry)
#include "test_edit_entry.moc"
