// Where the Mixed Save Game's rows come from: a tooltip on every row of its name and time lists,
// and a mark beside the names from Save Game 2 that leaves the row's text and selection alone.
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include "ModalAction.h"
#include "TabTestRig.h"
#include "records/RecordEntry.h"
#include "ui/pages/MixedRowOrigins.h"
#include "ui/windows/EditEntryWindow.h"

using vt2::RecordTime;
using vt2::WorkingRecord;
using vt2::test::Block;

namespace {

using Rig = vt2::test::TabRig;
constexpr int kTrack = 20;

void Put(Block& block, int entry, int seconds, const char* name) {
  vt2::WriteRecordEntry(block, kTrack, entry, WorkingRecord{name, RecordTime{0, seconds, 0}});
}

// Save Game 1: Anna 0:10, X 0:12; Save Game 2: Bob 0:11, X 0:12 (on another row); the Mixed Save
// Game as a kept mix leaves it: one row of each kind, and Old's from an earlier mix.
struct Saves {
  Block one = vt2::test::PlainSaveGame();
  Block two = vt2::test::PlainSaveGame();
  Block mixed = vt2::test::PlainSaveGame();
  Saves() {
    Put(one, 0, 10, "Anna");
    Put(one, 1, 12, "X");
    Put(two, 0, 11, "Bob");
    Put(two, 2, 12, "X");
    Put(mixed, 0, 10, "Anna");
    Put(mixed, 1, 11, "Bob");
    Put(mixed, 2, 12, "X");
    Put(mixed, 3, 13, "Old");
    Put(mixed, 4, 11, "Anna");  // Anna's name, but not with this time
  }
};

void ShowMixed(Rig& rig, const Saves& saves) {
  rig.Put(vt2::kSaveGame1, saves.one);
  rig.Put(vt2::kSaveGame2, saves.two);
  rig.Put(vt2::kMixedSaveGame, saves.mixed);
}

QStringList Tips(QListWidget* list) {
  QStringList tips;
  for (int r = 0; r < list->count(); ++r) tips << list->item(r)->toolTip();
  return tips;
}

QList<bool> Marks(QListWidget* list) {
  QList<bool> marks;
  for (int r = 0; r < list->count(); ++r) marks << list->item(r)->data(vt2::kFromSaveGame2Role).toBool();
  return marks;
}

}  // namespace

class TestMixedRowOrigins : public QObject {
  Q_OBJECT

 private slots:
  void everyRowSaysWhereItIsFound();
  void otherSlotsHaveNoTooltips();
  void theyHoldAfterAReloadAnEditAndAChangeElsewhere();
  void aMixSaysWhatItBroughtIn();
};

void TestMixedRowOrigins::everyRowSaysWhereItIsFound() {
  Rig rig;
  ShowMixed(rig, Saves());
  auto* names = rig.Find<QListWidget>("lstName", kTrack);
  auto* times = rig.Find<QListWidget>("lstTime", kTrack);
  struct Row {
    const char* tip;
    bool mark;
    const char* why;
  };
  const Row rows[] = {
      {"from Save Game 1", false, "Anna 0:10 is only in Save Game 1"},
      {"from Save Game 2", true, "Bob 0:11 is only in Save Game 2: the one marked row"},
      {"in both", false, "X 0:12, on different rows of the two save games"},
      {"kept from before", false, "Old is in neither: an earlier mix brought it"},
      {"kept from before", false, "Anna is in Save Game 1, but not with 0:11"},
  };
  QCOMPARE(names->count(), 5);
  for (int r = 0; r < 5; ++r) {
    QVERIFY2(names->item(r)->toolTip() == QLatin1String(rows[r].tip), rows[r].why);
    QVERIFY2(times->item(r)->toolTip() == QLatin1String(rows[r].tip), rows[r].why);
    QVERIFY2(names->item(r)->data(vt2::kFromSaveGame2Role).toBool() == rows[r].mark, rows[r].why);
  }
  // The mark changes neither the row's text nor the selection.
  QCOMPARE(names->item(1)->text(), QStringLiteral("Bob"));
  QCOMPARE(names->currentRow(), 0);
  QCOMPARE(names->selectedItems().size(), 1);

  // The mark is painted: a row from Save Game 2 looks different from the same row unmarked.
  rig.window->show();
  QVERIFY(QTest::qWaitForWindowExposed(rig.window.get()));
  const QRect row = names->visualItemRect(names->item(1));
  const QImage marked = names->viewport()->grab(row).toImage();
  names->item(1)->setData(vt2::kFromSaveGame2Role, false);
  QVERIFY2(names->viewport()->grab(row).toImage() != marked, "the mark shows");
}

void TestMixedRowOrigins::otherSlotsHaveNoTooltips() {
  Rig rig;
  ShowMixed(rig, Saves());
  for (int slot : {vt2::kSaveGame1, vt2::kSaveGame2}) {
    rig.SlotTabs()->setCurrentIndex(slot);
    QCOMPARE(Tips(rig.Find<QListWidget>("lstName", kTrack)), QStringList(5, QString()));
    QCOMPARE(Tips(rig.Find<QListWidget>("lstTime", kTrack)), QStringList(5, QString()));
    QCOMPARE(Marks(rig.Find<QListWidget>("lstName", kTrack)), QList<bool>(5, false));
  }
}

void TestMixedRowOrigins::theyHoldAfterAReloadAnEditAndAChangeElsewhere() {
  Rig rig;
  Saves saves;
  ShowMixed(rig, saves);
  // Save Game 2 loaded again without Bob's time: Bob's row is kept from before now.
  Block two = vt2::test::PlainSaveGame();
  Put(two, 0, 13, "Old");
  rig.Put(vt2::kSaveGame2, two);
  rig.SlotTabs()->setCurrentIndex(vt2::kMixedSaveGame);
  auto* names = rig.Find<QListWidget>("lstName", kTrack);
  QCOMPARE(Tips(names), (QStringList{"from Save Game 1", "kept from before", "from Save Game 1", "from Save Game 2",
                                     "kept from before"}));
  QCOMPARE(Marks(names), (QList<bool>{false, false, false, true, false}));

  // Row 4 edited in the record editor to X 0:12, which Save Game 1 holds.
  names->setCurrentRow(4);
  const auto edited = vt2::test::RunModal<vt2::frmEditEntry>([&] { rig.window->EditRecord(kTrack); },
                                                             [](vt2::frmEditEntry* editor) {
    editor->findChild<QLineEdit*>(QStringLiteral("txtName"))->setText(QStringLiteral("X"));
    editor->findChild<QLineEdit*>(QStringLiteral("txtTime_1"))->setText(QStringLiteral("12"));
    editor->findChild<QPushButton*>(QStringLiteral("cmdOK"))->click();
  });
  QVERIFY(edited.closedByAct);
  QCOMPARE(names->item(4)->text(), QStringLiteral("X"));
  QCOMPARE(names->item(4)->toolTip(), QStringLiteral("from Save Game 1"));
  QCOMPARE(rig.Find<QListWidget>("lstTime", kTrack)->item(4)->toolTip(), QStringLiteral("from Save Game 1"));

  // Row 3 (Old 0:13, from Save Game 2) changed under the page to Anna 0:10, as a change made on
  // another page would: the rows are rewritten in place, the selected row stays, and the row's
  // origin follows.
  vt2::WriteRecordEntry(rig.window->State().Block(vt2::kMixedSaveGame), kTrack, 3,
                        WorkingRecord{"Anna", RecordTime{0, 10, 0}});
  rig.window->State().BlockChanged(vt2::kMixedSaveGame);
  QCOMPARE(names->item(3)->text(), QStringLiteral("Anna"));
  QCOMPARE(names->currentRow(), 4);
  QCOMPARE(Tips(names), (QStringList{"from Save Game 1", "kept from before", "from Save Game 1", "from Save Game 1",
                                     "from Save Game 1"}));
  QCOMPARE(Marks(names), (QList<bool>(5, false)));
}

void TestMixedRowOrigins::aMixSaysWhatItBroughtIn() {
  Rig rig;
  Block one = vt2::test::PlainSaveGame();
  Block two = vt2::test::PlainSaveGame();
  for (Block* block : {&one, &two})
    for (int e = 2; e < 5; ++e) Put(*block, e, 50 + e, "Z");  // slower than the rows above them
  Put(one, 0, 10, "Anna");
  Put(one, 1, 12, "X");
  Put(two, 0, 11, "Bob");
  Put(two, 1, 12, "X");
  rig.Put(vt2::kSaveGame1, one);
  rig.Put(vt2::kSaveGame2, two);
  rig.SlotTabs()->setCurrentIndex(vt2::kMixedSaveGame);
  rig.Find<QPushButton>(QStringLiteral("cmdLoadData"))->click();
  QCOMPARE(rig.port.reports, QStringList{QStringLiteral("Mix: 1 entry from Save Game 2 on 1 track")});
  QCOMPARE(rig.Find<QLabel>(QStringLiteral("lblStatus"))->text(), QStringLiteral("Mix: 1 entry from Save Game 2 on 1 track"));
  QCOMPARE(rig.Find<QListWidget>("lstName", kTrack)->item(1)->toolTip(), QStringLiteral("from Save Game 2"));
}

QTEST_MAIN(TestMixedRowOrigins)
#include "test_mixed_row_origins.moc"
